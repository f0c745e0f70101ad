#pragma once
// The editor's composition root: the one object that owns the services of the
// whole run and joins the layers. It owns the MIDI service with its timers,
// the MIDI lamps, the protocol's service with the tool-request watchdog, the
// model's events, the model's senders over the protocol, the registry of the
// tool windows, the command dispatcher's target, the parameter path and
// the panels' senders (touch sliders, global settings); it hands the
// protocol the MIDI service's sender as its output (core/MidiOut) with the service's
// on-line status, hands every message the MIDI layer sorted out to the
// protocol, shows the instrument's answers in the "MIDI Setup" window's
// status line, and gathers every message for the user into userMessage (or
// notice, while received MIDI is handled, and for what the port refused). Lower layers reach the objects it
// owns through one anchor per library (Model::Attach, MidiService::Attach,
// Protocol::Attach, Files::Attach), set while it exists.
//
// Created once at start-up (and by tests); destroying it stops every timer,
// shuts MIDI down without writing anything, and empties every seam.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "app/QuitSequence.h"
#include "app/PhantomRoot.h"
#include "core/LogLimit.h"

class ArpTemplateLibrary;
class CommandService;
class ProgramCommands;
struct BrowserParts;
class GeneratorRoot;
class LibraryRoot;
class MidiOpening;
class RenameLinks;
class BankTransfer;
namespace Transfer {
class Transfers;
}
class PhantomBanks;
class PhantomCommands;
class ProgramClipboard;
class SnapCommands;
class SnapShots;
class ToolRegistry;
namespace Model {
class State;
}
namespace Protocol {
struct State;
}
namespace Files {
struct State;
}
namespace FileHooks {
class SnapshotList;
}
class MidiLayer;
class MidiService;
class MIDIIndicator;
class ModelEvents;
class ProtocolService;
namespace SysexProtocol {
class Senders;
}
namespace ModelSenders {
class ProgramSenders;
}
namespace ParameterPaths {
class ParameterPath;
}
class R12Services : public QObject {
    Q_OBJECT
public:
    R12Services();
    ~R12Services() override;
    R12Services(const R12Services&) = delete;
    R12Services& operator=(const R12Services&) = delete;

    // The reception of whole banks (the "Receive" window drives it).
    BankTransfer& Transfer() { return *m_transfer; }
    // What the bank-writing windows share: the way out to the instrument,
    // the staging banks, the interval settings (the transfer windows).
    Transfer::Transfers& Transfers() { return *m_transfers; }
    // The program model of the run: store, edit buffer, clipboards,
    // parameter table, playlists (attached for the facades reached by name,
    // ModelAccess and R12Module's tables, while this root exists).
    Model::State& State() { return *m_state; }
    GeneratorRoot& Generators() { return *m_generators; }
    // The MIDI service with the MIDI state of the run (attached for the
    // facades while this root exists) and its lamps.
    MidiService& Midi();
    MIDIIndicator& Lamps();
    ProtocolService& Protocol();
    ModelEvents& Model();
    // The tool windows: the start registers what opens each; the commands
    // reach it through the protocol's service (ProtocolService::Windows).
    ToolRegistry& Tools() { return *m_tools; }
    // Every command of the menus, buttons and row menus, over the tools.
    CommandService& Commands() { return *m_commands; }
    // What the browser pane uses (the main window's parts hand it on).
    const BrowserParts& Browser() const { return *m_browser; }
    // The arpeggiator templates of the run (the file code's template seam).
    ArpTemplateLibrary& ArpTemplates() { return *m_arpTemplates; }
    // The program library with its drag broker and bank write queue.
    LibraryRoot& Library() { return *m_library; }
    // The program clipboard the program lists share (the library's), the
    // phantom banks with their commands, the snapshots with theirs.
    ProgramClipboard& Clipboard();
    // The senders of whole programs (edit buffer, store slots).
    ModelSenders::ProgramSenders& Senders();
    PhantomBanks& Phantom() { return m_phantom->Banks(); }
    PhantomCommands& PhantomActs() { return m_phantom->BankCommands(); }
    SnapShots& Snaps() { return m_phantom->Snaps(); }
    SnapCommands& SnapActs() { return m_phantom->SnapActs(); }
    // The quit of this run: confirmed once, its question open at most once.
    QuitSequence& Quit() { return m_quit; }

    // Starts MIDI over a layer (MidiClient::Start; none: the user is told
    // there is no MIDI client). Tests hand in an in-memory layer.
    void StartMidi(std::unique_ptr<MidiLayer> layer);
    // Makes the platform's MIDI layer (client name "CoreMIDI") on a thread of
    // its own (MidiOpening), as opening its client may wait on the MIDI
    // system; `made` gets it on the main thread, on a later turn of the event
    // loop.
    void OpenPlatformMidiAside(std::function<void(std::unique_ptr<MidiLayer>)> made);
    // The quit: a platform's layer still being made is not waited for; its
    // thread closes it once made, and `made` is never told.
    void LeaveMidiOpening();
    // The quit sequence's MIDI step: every timer stopped, the port file
    // written, the ports and the client closed (MidiClient::Stop; a client
    // that closes aside is waited for, a bounded time, when the root goes).
    void Shutdown();
    // Stops every timer the services own.
    void StopTimers();

    // Puts the state of every layer (module variables, seams, the services'
    // timers and status) back to its start-up state: the one reset of tests.
    // The attached model state and MIDI service are reset in place
    // (Model::State::Reset, MidiService::ResetForTests).
    static void ResetForTests();

signals:
    // Something the user must be told (one message box): a failure of a lower
    // layer or a message of the program model. With nothing connected the
    // message goes to the log and the empty seam is reported.
    void userMessage(const QString& text);
    // The same for what is to be told while received MIDI is handled (a
    // short dump listed, a refused device) and for a message the port
    // refused: shown without waiting for the user, so that nothing holds up
    // the reception or the sender. With nothing connected it goes to the log.
    void notice(const QString& text);
    // A notice that is no longer true goes by itself (the start's "no MIDI
    // client" once a client is open).
    void noticeWithdrawn(const QString& text);

private:
    void tell(const QString& text);
    void post(const QString& text);
    void installSeams();
    void sendUnsentEditsOnReturn();
    void wireMidiMessages();

    class TransferPort;
    class OsUpdateHook;
    class PanelSenders;
    class EditBufferTargets;
    // The states of the protocol, the file code and the commands (attached
    // for their facades while this root exists); made first, gone last.
    std::unique_ptr<Protocol::State> m_protocolState;
    Protocol::State* m_previousProtocol = nullptr;
    std::unique_ptr<Files::State> m_filesState;
    Files::State* m_previousFiles = nullptr;
    std::unique_ptr<Model::State> m_state;
    Model::State* m_previousState = nullptr;
    std::unique_ptr<GeneratorRoot> m_generators;
    std::unique_ptr<MidiService> m_midi;
    MidiService* m_previousMidi = nullptr;
    std::unique_ptr<ProtocolService> m_protocol;
    std::unique_ptr<BankTransfer> m_transfer;
    std::unique_ptr<TransferPort> m_transferPort;
    std::unique_ptr<Transfer::Transfers> m_transfers;
    std::unique_ptr<LibraryRoot> m_library;
    std::unique_ptr<OsUpdateHook> m_osUpdate;
    std::unique_ptr<SysexProtocol::Senders> m_senders;
    std::unique_ptr<ParameterPaths::ParameterPath> m_edits;
    std::unique_ptr<PanelSenders> m_panelSenders;
    std::unique_ptr<ArpTemplateLibrary> m_arpTemplates;
    std::unique_ptr<ToolRegistry> m_tools;
    std::unique_ptr<ProgramCommands> m_programs;
    std::unique_ptr<CommandService> m_commands;
    std::unique_ptr<PhantomRoot> m_phantom;
    QuitSequence m_quit;
    std::unique_ptr<EditBufferTargets> m_editTargets;
    std::unique_ptr<RenameLinks> m_renameLinks;
    std::unique_ptr<BrowserParts> m_browser;
    LogLimit m_noticeLog;
    std::unique_ptr<MidiOpening> m_midiOpening;
};
