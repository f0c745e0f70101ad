#pragma once
// The parameter filter panel of a generator view: the grid of the
// generator's rows with their exclusion marks, the group switches, the layer
// switches, "Reset All", "Add to Lib" and "Write". The panel shows and edits
// a GenFilterState; the state tells the host of the user's changes.
#include <QTableView>
#include <QWidget>
#include <functional>
#include <map>

class EditBuffer;
class GenFilterState;
class ToolWindows;
class LedToggle;
class CommandButton;

class GeneratorFilterPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 323, Height = 568;
    static constexpr int GridLeft = 148, GridTop = 79, GridWidth = 176;
    // The width its views give it: as far as its grid reaches, so that the
    // grid shows whole, the ring of the focus round it too.
    static constexpr int ViewWidth = GridLeft + GridWidth;

    GeneratorFilterPanel(GenFilterState& state, QWidget* parent = nullptr);

    GenFilterState& State() { return m_state; }
    QTableView* PPGrid = nullptr;
    std::map<int, LedToggle*> EXCLF;
    LedToggle* INCLAY[2]{};
    CommandButton* ResetBut = nullptr;
    CommandButton* BUT_ADD = nullptr;
    CommandButton* BUT_WRITE = nullptr;

    // "Add to Lib" and "Write" (the edit buffer to the library, the write
    // window); nothing while not set.
    std::function<void()> AddToLib;
    std::function<void()> Write;
    // Both through the editor's tool windows: "Add to Lib" opens "Add To
    // Librarian:" for a copy of the edit buffer, "Write" the write window.
    void UseTools(ToolWindows& tools, const EditBuffer& edit);

    // The panel's opening: switches placed and the grid filled (the state
    // raises OpenMe).
    void Open();
    // Switches from the state (after its settings file was read).
    void LoadPref();
    void ResizeMe(int height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showSwitches();

    GenFilterState& m_state;
};
