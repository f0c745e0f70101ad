#pragma once
// The X/Y pad: one drag over a 170 x 170 square drives up to four program
// parameters at once, the horizontal position those assigned to A-X and B-X,
// the vertical position those of A-Y and B-Y. Each value goes through the
// parameter path (edit buffer, instrument), held to its parameter's range.
// The assignments are generator rows; named, they form the presets of the
// pad's own PadPresets, shown and switched by the "Presets" button (menu
// or wheel) and assigned by the four buttons (the generator's parameter
// menu or the wheel). "Layer A-B Sync" is the pads' shared layer sync;
// "Timed reset" paces the value steps to one each 100 ms while dragging.
//
// Embedded by the "X-Y Pad" window and the genetics and morpher views; they
// load and save the current preset as a 100-byte pad record.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "core/ServiceTimer.h"
#include "generator/PadPresets.h"

class LedToggle;
class ModelEvents;
class CommandButton;
namespace Model {
class ParameterEdits;
}
namespace R12Module {
class ParamTable;
}

class PadControl : public QWidget {
    Q_OBJECT
public:
    // What a pad reaches: the parameters' ranges, the parameter path (none:
    // the pad sends nothing), the model's notices, and the pads' shared
    // layer sync (set by "Layer A-B Sync"; read by the "X-Y Pad" window when
    // it comes to the front), and the application's pop-up menus of its
    // presets and parameters (installed at the start; none: dismissed).
    struct Parts {
        const R12Module::ParamTable& params;
        Model::ParameterEdits* edits;
        ModelEvents& events;
        std::function<void(bool)> setLayerSync;
        std::function<bool()> layerSync;
        Popup::PopupMenu* const& popups;
    };

    explicit PadControl(const Parts& parts, QWidget* parent = nullptr);
    ~PadControl() override;

    // The pad square, drawn and dragged over.
    class Square : public QWidget {
    public:
        explicit Square(PadControl& pad);

    protected:
        void paintEvent(QPaintEvent* event) override;
        void mousePressEvent(QMouseEvent* event) override;
        void mouseMoveEvent(QMouseEvent* event) override;
        void mouseReleaseEvent(QMouseEvent* event) override;

    private:
        PadControl& m_pad;
    };

    PadPresets& PadPC() { return *m_presets; }
    Square* P_A_D = nullptr;
    CommandButton* Presets = nullptr;
    CommandButton* Pad_X_assign_A = nullptr;
    CommandButton* Pad_X_assign_B = nullptr;
    CommandButton* Pad_Y_assign_A = nullptr;
    CommandButton* Pad_Y_assign_B = nullptr;
    LedToggle* ParSync = nullptr;
    LedToggle* ResetB = nullptr;
    ServiceTimer TimePar;

    bool Pad_ON = false;
    qint64 XXX = 0, YYY = 0;
    qint64 Pad_X = 0, Pad_Y = 0;
    qint64 Pad_ValueX = 0, Pad_ValueY = 0;
    qint64 m_Pad_ValueX = 0, m_Pad_ValueY = 0;

    // Shows preset n (nothing for n < 0); sends nothing.
    void Set_Preset(qint64 n);
    void SetMousePad(const QString& name, qint64 xa, qint64 xb, qint64 ya, qint64 yb);
    // Adds the record's preset and shows it (a short record adds nothing and
    // the last preset is shown).
    void LoadPad(const QByteArray& record);
    QByteArray SavePad() const { return m_presets->Pad_Collect(); }
    // "NONE" or the row's description with its number.
    QString Get_ParDescription(qint64 row) const;

    void Set_PadX_A(qint64 row);
    void Set_PadX_B(qint64 row);
    void Set_PadY_A(qint64 row);
    void Set_PadY_B(qint64 row);

    // One value step for a pad position (0-170 each).
    void Pad_Drag(qint64 x, qint64 y);
    // The value of a parameter whose Max is max at pad position p (0-170).
    static qint64 AxisValue(qint64 p, qint64 max);

    // The mouse on the square (pad coordinates).
    void PadPress();
    void PadMove(int x, int y);
    void PadRelease(int x, int y);
    // A chosen row for an assignment button (0 A-X, 1 B-X, 2 A-Y, 3 B-Y):
    // A-X and A-Y set both layers.
    void Assign(int button, qint64 row);
    // The wheel over a button (0-3 the assignments, 4 the presets) with a
    // vertical delta (negative: back); no vertical part does nothing.
    void Wheel(int button, int verticalDelta);

signals:
    void Pad_Mouse_Up(int x, int y);
    // The record SavePad gives may have changed (a preset shown, a button
    // assigned).
    void recordChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void send(qint64 position, qint64 value);
    // Stores the row for an assignment button (0-3) and shows it there.
    void setAssignment(int button, qint64 row);
    CommandButton* assignButton(int button) const;

    Parts m_parts;
    std::unique_ptr<PadPresets> m_presets;
};
