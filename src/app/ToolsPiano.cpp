#include "app/ToolsPiano.h"

#include <QPointer>
#include <memory>

#include "app/PianoServices.h"
#include "app/R12Services.h"
#include "app/ToolRegistry.h"
#include "app/ToolsShell.h"
#include "arp/ArpEdit.h"
#include "arp/Arp_Lib_Win.h"
#include "library/P_BANK.h"
#include "loader/PstLoader.h"
#include "loader/PstSaver.h"
#include "mainwin/EditX.h"
#include "midi/KeyPiano.h"
#include "midi/KeyPianoState.h"
#include "midi/MidiService.h"
#include "model/ModelState.h"
#include "model/NoteSender.h"
#include "patchmaker/PatchMaker.h"
#include "phantom/PhanSnd.h"
#include "phantom/SnapWindow.h"
#include "piano/MousePad.h"
#include "piano/SplitW.h"
#include "piano/StatWin.h"
#include "piano/VPiano.h"
#include "transfer/writesnd.h"

namespace App {

void RegisterPianoWindows(ToolRegistry& tools, R12Services& services, PianoServices& piano) {
    Model::State& state = services.State();
    KeyPiano& keys = piano.Piano();
    MidiService& midi = services.Midi();
    // The status window of the velocity and octave keys: made when needed,
    // gone a second after the last of them.
    auto status = std::make_shared<QPointer<StatWin>>();
    Model::NoteSender& notes = piano.Notes();
    QObject::connect(&keys, &KeyPiano::statusShown, &keys, [status, &notes](const QString& text) {
        if (!*status) *status = new StatWin(notes);
        (*status)->ShowText(text);
    });
    QObject::connect(&keys, &KeyPiano::destroyed, [status] {
        if (*status) delete status->data();
    });
    // Keys typed in the arpeggiator, phantom and snapshot windows play as in
    // the main window (the key state sees their releases wherever they go).
    tools.WhenMade([&keys](Tool, QWidget& window) {
        const auto play = [&keys](const QString& key) { keys.PlayNoteON(key); };
        if (auto* w = qobject_cast<ArpEdit*>(&window)) QObject::connect(w, &ArpEdit::computerKey, &keys, play);
        if (auto* w = qobject_cast<Arp_Lib_Win*>(&window)) QObject::connect(w, &Arp_Lib_Win::computerKey, &keys, play);
        if (auto* w = qobject_cast<PhanSnd*>(&window)) QObject::connect(w, &PhanSnd::computerKey, &keys, play);
        if (auto* w = qobject_cast<SnapWindow*>(&window)) QObject::connect(w, &SnapWindow::computerKey, &keys, play);
        if (auto* w = qobject_cast<P_BANK*>(&window)) QObject::connect(w, &P_BANK::computerKey, &keys, play);
        if (auto* w = qobject_cast<writesnd*>(&window)) QObject::connect(w, &writesnd::computerKey, &keys, play);
        if (auto* w = qobject_cast<PstLoader*>(&window)) QObject::connect(w, &PstLoader::computerKey, &keys, play);
        if (auto* w = qobject_cast<PstSaver*>(&window)) QObject::connect(w, &PstSaver::computerKey, &keys, play);
    });
    // Made once and kept: its close box only hides it, and its keys follow
    // the notes of the computer keyboard and the MIDI inputs from then on.
    tools.Register(Tool::VPiano, [&notes, &keys, &midi]() -> QWidget* {
        auto* window = new VPiano(notes);
        auto show = [window](int note, bool on) {
            if (on)
                window->NoteON(note);
            else
                window->NoteOFF(note);
        };
        QObject::connect(&keys, &KeyPiano::noteShown, window, show);
        QObject::connect(&midi, &MidiService::instrumentNote, window, show);
        QObject::connect(&midi, &MidiService::keyboardNote, window, show);
        Key_Piano_Module::VPiano_Win() = true;
        CentreOnScreen(*window);
        return window;
    });
    // Made once, centred, and kept: its close box saves its pad and hides it.
    tools.Register(Tool::XYPad, [&state, &tools, &notes]() -> QWidget* {
        auto* pad = new MousePad(state, tools, &notes);
        CentreOnScreen(*pad);
        return pad;
    });
    // A new window at each opening after "CLOSE": every row at U1 P1, layer A.
    tools.Register(Tool::PatchMaker, [&state, &tools, &notes]() -> QWidget* { return new PatchMaker(state, tools, &notes); });
}

void RegisterSplitPoint(ToolRegistry& tools, EditX& window, Model::State& state, Model::NoteSender& notes) {
    tools.Register(
        Tool::SplitPoint, [&state, &notes]() -> QWidget* { return new SplitW(state, &notes); },
        [&window](QWidget& split, const ToolRequest& request) {
            split.move(window.geometry().topLeft() + QPoint(200, 70));
            if (auto* w = qobject_cast<SplitW*>(&split)) w->ParamX = request.kind;
        });
    QObject::connect(&window, &EditX::splitWindowCloseWanted, &window,
                     [&tools] { tools.Close(Tool::SplitPoint); });
}

}  // namespace App
