#include "app/ToolsPiano.h"

#include <QPointer>
#include <algorithm>
#include <iterator>
#include <memory>

#include "app/PianoServices.h"
#include "app/R12Services.h"
#include "app/ToolRegistry.h"
#include "app/ToolsShell.h"
#include "core/PreferencesFolder.h"
#include "core/KeptFiles.h"
#include "mainwin/EditorWindow.h"
#include "midi/KeyPiano.h"
#include "midi/KeyPianoState.h"
#include "midi/MidiService.h"
#include "app/LibraryRoot.h"
#include "model/ModelState.h"
#include "model/NoteSender.h"
#include "model/ParamMenus.h"
#include "patchmaker/PatchMaker.h"
#include "generator/XYPadWindow.h"
#include "piano/SplitPointWindow.h"
#include "piano/KeyStatusWindow.h"
#include "piano/PianoWindow.h"

namespace App {

namespace {
// The tool windows whose typed keys the computer keyboard plays, as the main
// window's; the transfer windows, the rename, the search, "Add To
// Librarian:", "Split Point", "Preferences" and About keep theirs.
constexpr Tool PlayingTools[] = {Tool::BankManager,  Tool::Snapshots,  Tool::PhantomBanks, Tool::WriteProgram,
                                 Tool::BankLoader,   Tool::SysexSaver, Tool::ArpEditorA,   Tool::ArpEditorB,
                                 Tool::ArpTemplates, Tool::PatchMaker, Tool::PianoWindow,       Tool::XYPad};
}  // namespace

PatchMaker::Parts PatchMakerParts(Model::State& state, ProgramLibrary& library, ToolWindows& tools,
                                  Model::NoteSender* notes) {
    const auto add = [&library](const QByteArray& program, int category) { library.AddItem(program, category); };
    return {state.Store(), state.Edit(), state.Params(), state.Popups, add, tools, *state.Edits, Core::Current().Prefs, state.CategoryLabels(), notes};
}

void RegisterPianoWindows(ToolRegistry& tools, R12Services& services, PianoServices& piano) {
    Model::State& state = services.State();
    KeyPiano& keys = piano.Piano();
    MidiService& midi = services.Midi();
    Model::NoteSender& notes = piano.Notes();
    // The status window of the velocity and octave keys: made when needed,
    // gone a second after the last of them; keys typed in it play on.
    auto status = std::make_shared<QPointer<KeyStatusWindow>>();
    QObject::connect(&keys, &KeyPiano::statusShown, &keys, [status, &piano](const QString& text) {
        if (!*status) {
            *status = new KeyStatusWindow;
            piano.PlayKeysTypedIn(**status);
        }
        (*status)->ShowText(text);
    });
    QObject::connect(&keys, &KeyPiano::destroyed, [status] {
        if (*status) delete status->data();
    });
    // Keys typed in these windows play as in the main window (the key state
    // sees their releases wherever they go).
    tools.WhenMade([&piano](Tool tool, QWidget& window) {
        if (std::find(std::begin(PlayingTools), std::end(PlayingTools), tool) != std::end(PlayingTools))
            piano.PlayKeysTypedIn(window);
    });
    // Made once and kept: its close box only hides it, and its keys follow
    // the notes of the computer keyboard and the MIDI inputs from then on.
    tools.Register(Tool::PianoWindow, [&notes, &keys, &midi]() -> QWidget* {
        auto* window = new PianoWindow(notes);
        auto show = [window](int note, bool on) {
            if (on)
                window->NoteON(note);
            else
                window->NoteOFF(note);
        };
        QObject::connect(&keys, &KeyPiano::noteShown, window, show);
        QObject::connect(&midi, &MidiService::instrumentNote, window, show);
        QObject::connect(&midi, &MidiService::keyboardNote, window, show);
        PianoState::VPiano_Win() = true;
        CentreOnScreen(*window);
        return window;
    });
    // Made once, centred, and kept: its close box saves its pad and hides it.
    tools.Register(Tool::XYPad, [&state, &tools, &notes]() -> QWidget* {
        const PadControl::Parts parts{state.Params(), state.Edits, state.Events(), R12Module::set_PAD_SYNC,
                                      [&state] { return state.Run.PadSync; }, state.Popups};
        auto* pad = new XYPadWindow(parts, state.Edit(), tools,
                                 KeptFiles::Folder(KeptFiles::Run(), PreferencesFolder::PanelStateFolder()), &notes);
        CentreOnScreen(*pad);
        return pad;
    });
    // A new window at each opening after "CLOSE": every row at U1 P1, layer A.
    tools.Register(Tool::PatchMaker,
                   [&state, &services, &tools, &notes]() -> QWidget* {
                       return new PatchMaker(PatchMakerParts(state, services.Library().Library(), tools, &notes));
                   });
}

void RegisterSplitPoint(ToolRegistry& tools, EditorWindow& window, Model::State& state, Model::NoteSender& notes) {
    tools.Register(
        Tool::SplitPoint, [&state, &notes]() -> QWidget* { return new SplitPointWindow(state.Edits, &notes); },
        [&window](QWidget& split, const ToolRequest& request) {
            split.move(window.geometry().topLeft() + QPoint(200, 70));
            if (auto* w = qobject_cast<SplitPointWindow*>(&split)) w->ParamX = request.kind;
        });
    QObject::connect(&window, &EditorWindow::splitWindowCloseWanted, &window,
                     [&tools] { tools.Close(Tool::SplitPoint); });
}

}  // namespace App
