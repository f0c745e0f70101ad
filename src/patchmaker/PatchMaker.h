#pragma once
// The "Patch Maker" window (819 x 540): two columns of rows, one per layer
// of the edit buffer. A row names a store program and one of its layers;
// whenever its choice changes, its whole layer (row 0, which also moves
// every row of the column to its program) or its parameter group is copied
// into the column's layer of the edit buffer, and the whole edit buffer goes
// to the instrument 200 ms after the last change (once for all changes made
// meanwhile; at once when the window closes before). A status line says what
// the row under the pointer does; two knobs set the voice volume of each
// layer; "WRITE" opens the write-program window and "ADD TO LIBRARY" appends
// the edit buffer to its own category of the program library. A click on the
// display opens the rename window for the edit buffer.
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <array>
#include <functional>

#include "core/CoreState.h"
#include "core/ServiceTimer.h"
#include "model/CategoryNames.h"

class EditBuffer;
class PatchRowChooser;
class InstrumentDisplay;
class ProgramStore;
class CommandButton;
class SingleControlCanvas;
class ToolWindows;
namespace Popup {
class PopupMenu;
}
namespace Model {
class NoteSender;
class ParameterEdits;
}
namespace R12Module {
class ParamTable;
}

class PatchMaker : public QWidget {
    Q_OBJECT
public:
    // What the window works with: the rows choose store programs (from the
    // pop-up menus), the edit buffer takes and sends them, the table holds the
    // knobs' values, "ADD TO LIBRARY" hands the buffer and its category to
    // addToLibrary, "WRITE" opens the write window and the display the
    // rename window. The computer keyboard's notes end when it loses the
    // front or closes (none: nothing ends).
    struct Parts {
        ProgramStore& store;
        EditBuffer& edit;
        const R12Module::ParamTable& params;
        Popup::PopupMenu* popups;
        std::function<void(const QByteArray& program, int category)> addToLibrary;
        ToolWindows& tools;
        Model::ParameterEdits& edits;
        const Core::State::Preferences& prefs;
        const CategoryLabels& categories;  // the display's category name
        Model::NoteSender* notes = nullptr;
    };
    explicit PatchMaker(Parts parts, QWidget* parent = nullptr);
    ~PatchMaker() override;

    // Rows 0-14 and 16 of each column (15 stays empty).
    std::array<PatchRowChooser*, 17> GroupPrgA{};
    std::array<PatchRowChooser*, 17> GroupPrgB{};
    QLabel* StatH = nullptr;
    std::array<CommandButton*, 3> ButF{};
    InstrumentDisplay* OLED = nullptr;
    std::array<SingleControlCanvas*, 2> VL{};
    ServiceTimer TimerSend;
    QString Stat_Caption;
    QImage Stat_P;

    // Shows the text in the status line.
    void Stat(const QString& text);
    // A row's choice changed: target layer 0 (A) or 1 (B).
    void RowChanged(PatchRowChooser& row, int target);
    // The edit buffer to the instrument (and shown).
    void SendNow();
    // The buttons by index: 0 "CLOSE", 1 "WRITE", 2 "ADD TO LIBRARY".
    void Button(int index);
    // Display and knobs from the edit buffer, as at each activation.
    void Refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void makeColumn(int target);
    Parts m_parts;
};
