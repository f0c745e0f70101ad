#pragma once
// Which of the main window's views is shown, and the routines a change of
// view runs, in order. The window carries the routines out; this keeps the
// order and the rules testable without a window.
#include <vector>

namespace ViewSwitch {

enum View : int {
    NoView = 0,       // before the main window opens
    Banks = 1,        // the browser pane
    Voice = 2,        // the edit surface
    Morpher = 3,
    Genetics = 4,
    GlobalSettings = 5,
};

enum class Routine {
    HideVoice,
    HideBank,
    HideGenerator,
    HideMorpher,
    HideGlobal,
    ShowVoice,
    ShowBank,
    ShowGenerator,
    ShowMorpher,
    ShowGlobal,
};

// The view shown (Display_Type): 0 until the first change.
class State {
public:
    int Display_Type() const { return m_view; }
    // The routines that show `view`: none when it is shown already or is no
    // view (outside 1-5). Otherwise the view is recorded and the hide routine
    // of every other view runs (voice, banks, genetics, morpher, then the
    // global settings panel), also for views already hidden, then the one
    // show routine of the new view.
    std::vector<Routine> OrganizeEdit(int view);
    void Reset() { m_view = NoView; }

private:
    int m_view = NoView;
};

// Hide routines that ask the instrument for its edit buffer (banks, genetics,
// morpher): one request each.
bool RequestsEditBuffer(Routine routine);

}  // namespace ViewSwitch
