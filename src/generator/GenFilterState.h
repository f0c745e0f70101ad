#pragma once
// The exclusions of one generator view as the filter panel shows them: a
// table model of the generator's rows (number, exclusion mark, caption), the
// 24 group switches and the two layer switches. The generator object holds
// the state; this keeps the marks and switches in step with it and tells the
// host of every change the user makes with exactly one Changed.
//
// Changes the program makes itself (Reset All's switches, a group switch's
// rows, restoring from the settings file) raise no Changed of their own.
#include <QAbstractTableModel>
#include <QString>
#include <array>

#include "core/CoreState.h"

class ProgramGenerator;

class GenFilterState : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NumberColumn = 0, MarkColumn = 1, CaptionColumn = 2, ColumnCount = 3 };

    // A group switch: its index, the panel group of the rows it governs and
    // the label shown beside it.
    struct Switch {
        int index;
        int group;
        QLatin1StringView label;
    };
    static constexpr int SwitchCount = 24;
    static constexpr int HighestSwitch = 120;  // indices 0-120 are walked; missing ones passed over
    static const std::array<Switch, SwitchCount>& Switches();
    // The switch of that index; nullptr where there is none.
    static const Switch* FindSwitch(int index);

    // loading: on while the editor loads values itself (row marks are then
    // ignored); held while "Reset All" sets the switches.
    GenFilterState(ProgramGenerator& generator, Core::State::Loading& loading, QObject* parent = nullptr);
    ProgramGenerator& Generator() { return m_gen; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The opening: every row listed, both layers included, then OpenMe.
    void Open();
    bool Excluded(int row) const;
    bool SwitchOn(int index) const;
    bool LayerOn(int layer) const;

    // What the user does: a row's mark set or cleared (its check box); a
    // click on a row's number or caption, which flips the row; a group
    // switch or a layer switch flipped; "Reset All". Each raises Changed
    // once; a row mark while the loading flag is on, or outside the rows, changes
    // nothing.
    void MarkRow(int row, bool excluded);
    void FlipRow(int row);
    void ClickSwitch(int index);
    void ClickLayer(int layer);
    void ResetAll();

    // Marks and switches from the generator's blocks after its settings file
    // was read: no Changed.
    void LoadPref();

signals:
    void OpenMe();
    void Changed();
    // The switches' states changed (a repaint is due).
    void switchesChanged();

private:
    void rowsChanged(int first, int last);
    void excludeGroup(int index, int group, bool on);

    ProgramGenerator& m_gen;
    Core::State::Loading& m_loading;
};
