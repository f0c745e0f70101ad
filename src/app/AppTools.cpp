/*
 * Fills the ToolRegistry with the functions that make, show, refill or close the tool windows. A
 * plain entry has a maker that returns the window, and some add a second function that applies the
 * ToolRequest to it; the main window, its views and the MIDI setup are registered as
 * ToolRegistry::Shown, with functions to show them and to tell whether they are visible. The
 * functions capture services, state and registry by reference and run after registration has
 * returned, so those objects must outlive the entries. Signal connections tie the windows to the
 * piano keys, the MIDI notes and the transfers.
 */
#include "app/AppTools.h"

#include "app/R12Services.h"
#include "app/ToolRegistry.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QUrl>
#include <memory>

#include "arp/ArpEdit.h"
#include "arp/ArpTools.h"
#include "arp/Arp_Lib_Win.h"
#include "library/AddToWin.h"
#include "library/P_BANK.h"
#include "library/ProgSearch.h"
#include "files/Files_Module.h"
#include "files/VOD_FileL_Module.h"
#include "loader/PstLoader.h"
#include "loader/PstSaver.h"
#include "app/PianoServices.h"
#include "app/R12Services.h"
#include "mainwin/EditX.h"
#include "mainwin/MainCommands.h"
#include "mainwin/ViewSwitch.h"
#include "midi/KeyPiano.h"
#include "midi/KeyPianoState.h"
#include "midi/MidiService.h"
#include "model/Declaration_Module.h"
#include "model/EditBuffer.h"
#include "model/ModelState.h"
#include "model/ProgramStore.h"
#include "model/SnapShots.h"
#include "model/NoteSender.h"
#include "patchmaker/PatchMaker.h"
#include "phantom/PhanSnd.h"
#include "phantom/SnapWindow.h"
#include "piano/MousePad.h"
#include "piano/SplitW.h"
#include "piano/StatWin.h"
#include "piano/VPiano.h"
#include "protocol/BankTransfer.h"
#include "protocol/ProtocolSeams.h"
#include "protocol/ProtocolState.h"
#include "protocol/Transfers.h"
#include "setupwin/MIDI_IO.h"
#include "shellwin/About.h"
#include "shellwin/PrefWin.h"
#include "transfer/OsUpdateWindow.h"
#include "transfer/QueueTransmitWindow.h"
#include "transfer/ReceiveWindow.h"
#include "transfer/SendWindow.h"
#include "transfer/TransmitWindow.h"
#include "transfer/renwin.h"
#include "transfer/writesnd.h"

namespace App {

namespace {
// The tools that are the main window or one of its views.
constexpr Tool MainWindowTools[] = {Tool::MainWindow,  Tool::VoiceEditor,  Tool::BanksView,
                                    Tool::GlobalView,  Tool::GeneticsView, Tool::MorpherView};

// Wraps one page of the main window as a tool. Showing it switches the page through OrganizeEdit,
// and it counts as shown only while the window is visible and Display_Type equals which: with the
// voice page displayed, the banks entry reports false although the window is open. The last
// function is left empty, as a page is no window of its own that could be hidden.
ToolRegistry::Shown view(EditX& window, int which) {
    return {[&window, which] { window.OrganizeEdit(which); },
            [&window, which] { return window.isVisible() && window.Display_Type() == which; },
            {}};
}
}  // namespace

void RegisterToolWindows(ToolRegistry& tools) {
    // Each keeps its one instance and destroys itself when closed.
    tools.Register(Tool::Preferences, [] { return PrefWin::Instance(); });
    tools.Register(Tool::About, [] { return About::Instance(); });
    // Made hidden at the start and only hidden by its close box.
    tools.Register(Tool::MidiSetup,
                   ToolRegistry::Shown{[] { MIDI_IO::Instance()->ShowWindow(); },
                                       [] {
                                           // Existing can give null, and a missing window counts
                                           // as not shown. Only the show function goes through
                                           // Instance.
                                           const MIDI_IO* w = MIDI_IO::Existing();
                                           return w && w->isVisible();
                                       },
                                       [] {
                                           if (MIDI_IO* w = MIDI_IO::Existing()) w->hide();
                                       }});
}

void RegisterArpWindows(ToolRegistry& tools, Model::State& state, ArpTemplModule& templates) {
    for (qint64 layer : {0, 1}) {
        // 1 - layer is the opposite editor: layer 0 gives 1, and layer 1 gives 0. Both layer and
        // other are captured by value, because the loop's variables are gone when the maker runs.
        const Tool other = ArpTools::EditorOf(1 - layer);
        tools.Register(ArpTools::EditorOf(layer), [&tools, &state, layer, other]() -> QWidget* {
            // One editor at a time.
            tools.Close(other);
            // The constructor gets only the state; ShowMe chooses the layer before the registry
            // receives the window.
            auto* window = new ArpEdit(state);
            window->ShowMe(layer);
            return window;
        });
    }
    tools.Register(Tool::ArpTemplates, [&state, &templates]() -> QWidget* { return new Arp_Lib_Win(state, templates); });}

void RegisterTransferWindows(ToolRegistry& tools, R12Services& services, AskLater ask) {
    // A reference to the object that services holds, so the functions below that capture it stay
    // bound to that object after this call ends. The parameter ask is copied into them instead,
    // since it ends with the call.
    Transfer::Transfers& transfers = services.Transfers();
    tools.Register(Tool::Transmit, [&transfers] { return new TransmitWindow(transfers); });
    tools.Register(Tool::TransmitQueue, [&transfers] { return new QueueTransmitWindow(transfers); });
    tools.Register(Tool::SendWindow, [&transfers] { return new SendWindow(transfers); });
    tools.Register(
        Tool::ReceiveWindow,
        [&services, ask] {
            auto* w = new ReceiveWindow(services.Transfer(), services.Transfers(),
                                        [ask](QWidget& asker, const QString& q, std::function<void(bool)> answer) {
                                            // ask may be an empty function. The question is then
                                            // answered with false at once, so the window still
                                            // gets its answer.
                                            if (ask)
                                                ask(asker, q, std::move(answer), true);
                                            else
                                                answer(false);
                                        });
            // The bank transfer reports to the open window.
            Protocol::Current().Receiver = w;
            // Runs when the window is destroyed. Receiver is cleared only if it still points at
            // this window, so a newer one that has taken its place stays installed, and nothing is
            // done when no protocol state is attached.
            QObject::connect(w, &QObject::destroyed, [w] {
                Protocol::State* state = Protocol::Attached();
                if (state && state->Receiver == static_cast<ProtocolSeams::ReceiveWindow*>(w))
                    state->Receiver = nullptr;
            });
            return w;
        },
        [](QWidget& window, const ToolRequest& request) { static_cast<ReceiveWindow&>(window).ShowMe(request.kind); });
    tools.Register(Tool::WriteProgram, [&services] { return new writesnd(services.State()); });
    // The rename: the place comes with the request (RenameKind; without a
    // kind a bank program when a bank is named, else the edit buffer).
    tools.Register(
        Tool::Rename, [&services] { return new renwin(services.State(), services.Transfers().Renames()); },
        [&services](QWidget& window, const ToolRequest& r) {
            auto& w = static_cast<renwin&>(window);
            Model::State& state = services.State();
            // A kind of 0 means that none was given. Kind 0 with bank 3 becomes Bank, kind 0 with
            // bank -1 becomes EditBuffer, and a nonzero kind is used whatever the bank is.
            const qint64 kind = r.kind ? r.kind : r.bank >= 0 ? RenameKind::Bank : RenameKind::EditBuffer;
            // A case without its program makes no call on the window: the store has none at that
            // bank and place, a snapshot request carries no subject, or the kind is unknown. The
            // window then keeps what it showed.
            switch (kind) {
            case RenameKind::Bank:
                if (const auto p = state.Store().Program(r.bank, r.program))
                    w.Set_Rename(*p, r.bank, r.program, QStringLiteral("BN"));
                break;
            case RenameKind::Library: w.Set_RenameLib(r.bank, r.program, QStringLiteral("LL")); break;
            case RenameKind::Phantom: w.Set_RenamePhan(r.program); break;
            case RenameKind::Snapshot:
                if (r.subject) w.Set_Rename(*r.subject, 0, r.program, QStringLiteral("SN"));
                break;
            case RenameKind::EditBuffer:
                w.Set_Rename(state.Edit().Program(), 0, 0, QStringLiteral("ED"));
                break;
            default: break;
            }
        });
    // The "Bank Loader" lists what the file loaders staged.
    tools.Register(
        Tool::BankLoader,
        [&services] {
            return new PstLoader(services.Transfers(), services.State(),
                                 [](const QString& message) { FileServices::Tell(message); });
        },
        [&transfers](QWidget& window, const ToolRequest&) {
            // TakeLoad may give nothing, for example when no load is staged; the window is then
            // opened or raised without being refilled.
            if (const auto load = transfers.TakeLoad()) static_cast<PstLoader&>(window).ShowLoad(*load);
        });
    tools.Register(Tool::SysexSaver, [&services] {
        return new PstSaver(
            services.State(), [](const QString& message) { FileServices::Tell(message); },
            [](const QByteArray& bytes, bool& chosen) {
                // F_SAVE must run first, because chosen is read from the file name that is set
                // once it has returned. The two results are separate: written false with chosen
                // true means that a name was there but the save did not succeed.
                const bool written = Files_Module::F_SAVE(151, QString(), 0, bytes);
                chosen = !VOD_FileL_Module::FILEMANFileName().isEmpty();
                return written;
            });
    });
    tools.Register(Tool::OsUpdate, [&transfers, ask] {
        // The same bridge as for the receive window, but with the other pair of buttons; here too
        // an empty ask answers false.
        return new OsUpdateWindow(transfers, [ask](QWidget& asker, const QString& q, std::function<void(bool)> answer) {
            if (ask)
                ask(asker, q, std::move(answer), false);
            else
                answer(false);
        });
    });
}

void RegisterModelWindows(ToolRegistry& tools, Model::State& state) {
    tools.Register(Tool::LibrarySearch, [&state] { return new ProgSearch(state.Store()); });
    // Made anew at each opening after OK or Cancel; a further opening while
    // it is open refills it.
    tools.Register(
        Tool::AddToLibrarian, [&state, &tools] { return new AddToWin(state, tools); },
        [&state](QWidget& window, const ToolRequest& request) {
            // Falls back to the edit buffer's program as it is at the moment of the request, not
            // as it was at registration.
            static_cast<AddToWin&>(window).AddToLib(request.subject ? *request.subject : state.Edit().Program());
        });
}

// The functions hold the window by reference, so UnregisterMainWindow must run before the window
// is destroyed.
void RegisterMainWindow(ToolRegistry& tools, EditX& window) {
    tools.Register(Tool::MainWindow, ToolRegistry::Shown{[&window] {
                                                             window.show();
                                                             window.raise();
                                                             window.activateWindow();
                                                         },
                                                         [&window] { return window.isVisible(); },
                                                         {}});
    const std::pair<Tool, int> views[] = {{Tool::VoiceEditor, ViewSwitch::Voice},
                                          {Tool::BanksView, ViewSwitch::Banks},
                                          {Tool::GlobalView, ViewSwitch::GlobalSettings},
                                          {Tool::GeneticsView, ViewSwitch::Genetics},
                                          {Tool::MorpherView, ViewSwitch::Morpher}};
    // HasView is asked once, during this call. A page the window lacks is unregistered, which also
    // drops an entry left from an earlier call, so its commands do not lead to a page that is not
    // there.
    for (const auto& [tool, which] : views)
        if (window.HasView(which))
            tools.Register(tool, view(window, which));
        else
            tools.Unregister(tool);
}

void RegisterPhantomWindows(ToolRegistry& tools, R12Services& services) {
    // Discarded by its close box and made anew at the next opening.
    tools.Register(Tool::PhantomBanks,
                   [&services] { return new PhanSnd(services.PhantomActs(), nullptr, &services.State().DragP()); });
    // Only hidden by its close box; a snapshot asked for is added first.
    tools.Register(
        Tool::Snapshots, [&services] { return new SnapWindow(services.Snaps(), services.SnapActs()); },
        [&services](QWidget&, const ToolRequest& request) {
            // Add copies or takes the subject before the list is used; a request without one opens
            // the window with the snapshots as they stand.
            if (request.subject) services.Snaps().Add(*request.subject);
        });
}

void UnregisterMainWindow(ToolRegistry& tools) {
    for (Tool tool : MainWindowTools) tools.Unregister(tool);
    // The split window's entry goes too, because its request function reads the main window's
    // position.
    tools.Unregister(Tool::SplitPoint);
}

namespace {
// Centred on the main screen (a window's first showing).
void centre(QWidget& window) {
    // CenterWithSize gets only the two sizes, so the corner of the available area is added
    // afterwards: on a screen whose usable area starts at (0, 30), the window moves 30 pixels
    // further down. Without a screen the window stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(Declaration_Module::CenterWithSize(window.size(), screen->availableSize())
                        .translated(screen->availableGeometry().topLeft())
                        .topLeft());
}
}  // namespace

void RegisterPianoWindows(ToolRegistry& tools, R12Services& services, PianoServices& piano) {
    Model::State& state = services.State();
    KeyPiano& keys = piano.Piano();
    MidiService& midi = services.Midi();
    // The status window of the velocity and octave keys: made when needed,
    // gone a second after the last of them.
    auto status = std::make_shared<QPointer<StatWin>>();
    Model::NoteSender& notes = piano.Notes();
    // This function and the one below share a single QPointer through the shared_ptr. It turns
    // null by itself when the status window is deleted, so the next text makes a new window
    // instead of reaching a dead one.
    QObject::connect(&keys, &KeyPiano::statusShown, &keys, [status, &notes](const QString& text) {
        if (!*status) *status = new StatWin(notes);
        (*status)->ShowText(text);
    });
    // Deletes a status window still open when the keys go; the shared_ptr keeps the QPointer alive
    // until then.
    QObject::connect(&keys, &KeyPiano::destroyed, [status] {
        if (*status) delete status->data();
    });
    // Keys typed in the arpeggiator, phantom and snapshot windows play as in
    // the main window (the key state sees their releases wherever they go).
    tools.WhenMade([&keys](Tool, QWidget& window) {
        // The keys are the context of the connections below, so these end when either the window
        // or the KeyPiano is destroyed.
        const auto play = [&keys](const QString& key) { keys.PlayNoteON(key); };
        // qobject_cast gives null for a window of another class, so each made window is connected
        // only where its class matches. A new tool window whose typed keys should play needs a
        // line of its own here.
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
        // One handler for three sources: the computer keys, the instrument and the MIDI keyboard.
        // It captures the window pointer, and the window is also the context of each connection,
        // so no note reaches it after its destruction.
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
        // Centred only here in the maker, so a window that is kept and shown again is not moved
        // back by this code.
        centre(*window);
        return window;
    });
    // Made once, centred, and kept: its close box saves its pad and hides it.
    tools.Register(Tool::XYPad, [&state, &tools, &notes]() -> QWidget* {
        // The pad gets the registry as well as the state and the note sender, so all three must
        // live as long as the pad.
        auto* pad = new MousePad(state, tools, &notes);
        centre(*pad);
        return pad;
    });
    // A new window at each opening after "CLOSE": every row at U1 P1, layer A.
    tools.Register(Tool::PatchMaker, [&state, &tools, &notes]() -> QWidget* { return new PatchMaker(state, tools, &notes); });
}

void RegisterSplitPoint(ToolRegistry& tools, EditX& window, Model::State& state, Model::NoteSender& notes) {
    tools.Register(
        Tool::SplitPoint, [&state, &notes]() -> QWidget* { return new SplitW(state, &notes); },
        [&window](QWidget& split, const ToolRequest& request) {
            // Applied at each request, not only when the window is made, so it follows the main
            // window: with that at (100, 50), the split window goes to (300, 120).
            split.move(window.geometry().topLeft() + QPoint(200, 70));
            if (auto* w = qobject_cast<SplitW*>(&split)) w->ParamX = request.kind;
        });
    // The connection belongs to the main window and ends with it; the registry is held by
    // reference and must still exist whenever the signal comes.
    QObject::connect(&window, &EditX::splitWindowCloseWanted, &window,
                     [&tools] { tools.Close(Tool::SplitPoint); });
}

void RegisterBankManager(ToolRegistry& tools, R12Services& services) {
    // Made once and kept: its close box only hides it.
    tools.Register(Tool::BankManager, [&tools, &services]() -> QWidget* {
        // P_BANK reaches transfers and help only through these functions, which look up the
        // services at the time of the click.
        P_BANK::Links links;
        // Banks run from 0 to 7; another number is dropped without a message and opens no window.
        links.transmitBank = [&services](qint64 bank) {
            // The bank staged from the store, written back into the same
            // bank by the "Transmit" window once the user starts it.
            if (bank < 0 || bank > 7) return;
            Transfer::Transfers& transfers = services.Transfers();
            transfers.ShowAndSend(
                Transfer::BankRuns::Write_Bank(transfers.Staging(), services.State().Store(), bank, bank, false));
        };
        // The queue is passed by value and moved on, so it has one owner at a time; the result of
        // ShowSendQueue goes back to the caller.
        links.sendQueue = [&services](Sends::SendQueue queue) {
            return services.Transfers().ShowSendQueue(std::move(queue));
        };
        links.helpOnLine = [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(MainCommands::HelpAddress))); };
        // links is moved into the window and must not be used after this line.
        auto* window = new P_BANK(services.State(), tools, std::move(links));
        centre(*window);
        return window;
    });
}

}  // namespace App
