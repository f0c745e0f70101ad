#include "app/R12Services.h"

#include "app/BrowserLinks.h"
#include "app/LibraryRoot.h"
#include "app/MidiOpening.h"
#include "app/RenameLinks.h"
#include "app/ToolRegistry.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <algorithm>

#include "arp/ArpTemplateLibrary.h"
#include "core/PreferencesFolder.h"
#include "core/Declarations.h"
#include "core/KeptFiles.h"
#include "core/Seams.h"
#include "midi/TouchSliderState.h"
#include "midi/KeyPianoState.h"
#include "midi/MIDIIndicator.h"
#include "midi/MidiAccess.h"
#include "midi/MidiClient.h"
#include "midi/MidiLog.h"
#include "midi/MidiService.h"
#include "midi/PlatformMidiLoad.h"
#include "model/ModelAccess.h"
#include "model/GlobalParams.h"
#include "model/ModelState.h"
#include "model/ModelEvents.h"
#include "model/ModelSenders.h"
#include "model/CurrentProgram.h"
#include "transfer/BankTransfer.h"
#include "transfer/Transfers.h"
#include "protocol/FileServices.h"
#include "files/ProgramFiles.h"
#include "files/DialogFiles.h"
#include "files/FilesState.h"
#include "model/BankNames.h"
#include "protocol/MidiLink.h"
#include "commands/CommandService.h"
#include "commands/ProgramCommands.h"
#include "protocol/ParameterPath.h"
#include "protocol/ProtocolSeams.h"
#include "protocol/ProtocolService.h"
#include "protocol/ProtocolState.h"
#include "protocol/ReceivedChanges.h"
#include "protocol/SysexProtocol.h"
#include "files/KeptDataFiles.h"
#include "generator/GeneratorRoot.h"
#include "protocol/SysexExchange.h"
#include "protocol/ProgramSends.h"
#include "model/ProgramClipboard.h"
#include "phantom/PhantomCommands.h"

// The transfer windows' way out: whole messages over the MIDI layer, ready
// while an instrument destination is open.
class R12Services::TransferPort final : public Sends::SendPort {
public:
    bool Ready() const override {
        const MidiLayer* layer = MidiClient::Layer();
        return layer && !layer->Gone() && layer->DestinationOpen();
    }
    bool Send(const QByteArray& message) override { return MidiAccess::Send_sysex(true, message); }
    quint64 Taken() const override { return MidiService::instance().Sends().Taken(); }
    void WhenOut(quint64 mark, MidiOut::OutNews then) override {
        MidiService::instance().Sends().WhenOut(mark, std::move(then));
    }
    void GiveUp(const QString& why, const QList<TakenSpan>& which) override {
        MidiService::instance().Sends().GiveUpWaiting(why, which);
    }
    void Hold(bool hold) override { MidiService::instance().Sends().HoldSends(hold); }
    bool SendAlone(const QByteArray& block, qsizetype& sentBytes) override {
        return MidiService::instance().Sends().SendAsHolder(
            [&] { return MidiAccess::Send_sysex(true, block, &sentBytes); });
    }
};

// The file loaders' OS update opens its tool window.
class R12Services::OsUpdateHook final : public FileHooks::OSUpdateWindow {
public:
    explicit OsUpdateHook(ToolWindows& tools) : m_tools(tools) {}
    void ShowOSUpdate() override { m_tools.Open(Tool::OsUpdate); }

private:
    ToolWindows& m_tools;
};

// The panels' messages over the MIDI layer: the touch sliders' controllers
// and the global settings' NRPN, with the editor following the instrument's
// MIDI channel global.
class R12Services::PanelSenders final : public Model::SliderSender, public Model::GlobalSender {
public:
    explicit PanelSenders(MidiService& midi) : m_midi(midi) {}
    void Slide(int slider, qint64 position, qint64 pressure) override {
        if (slider == 1) TouchSliderState::Set_Slider_1(position, pressure, true);
        if (slider == 2) TouchSliderState::Set_Slider_2(position, pressure, true);
    }
    bool Send(qint64 nrpn, qint64 value) override {
        // Numbers beyond int are out of every range: the service refuses them.
        const auto narrow = [](qint64 v) { return int(std::clamp<qint64>(v, -1, 1 << 20)); };
        return m_midi.Sends().SendNRPN(narrow(nrpn), narrow(value));
    }
    void FollowChannel(qint64 value) override {
        EditorChannel::set_MIDI_cH(value == 0 ? 0 : value - 1);
        // The chooser lists "All Channels" and channels 1-16; for a value
        // beyond them it shows the channel the editor now sends on.
        emit m_midi.globalChannelShown(value >= 0 && value <= 16 ? value : m_midi.State().MIDI_CH + 1);
    }

private:
    MidiService& m_midi;
};

// The tools that asked for the instrument's edit buffer: the phantom banks
// take it into their selected slot; a write asked for opens the write dialog
// (which shows the edit buffer just stored).
class R12Services::EditBufferTargets final : public ProtocolSeams::EditBufferTools {
public:
    EditBufferTargets(PhantomCommands& phantom, LibraryRoot& library, ToolWindows& tools)
        : m_phantom(phantom), m_library(library), m_tools(tools) {}
    void ToCopy(const ProgramImage& program) override { m_library.TakeEditBuffer(program); }
    void ToPhantom(const ProgramImage& program) override { m_phantom.TakeCurrent(program); }
    void ToWrite(const ProgramImage&) override { m_tools.Open(Tool::WriteProgram); }

private:
    PhantomCommands& m_phantom;
    LibraryRoot& m_library;
    ToolWindows& m_tools;
};

R12Services::R12Services()
    : m_protocolState(std::make_unique<Protocol::State>()),
      m_previousProtocol(Protocol::Attached()),
      m_filesState(std::make_unique<Files::State>()),
      m_previousFiles(Files::Attached()),
      m_state(std::make_unique<Model::State>()),
      m_previousState(Model::Attached()),
      m_generators(std::make_unique<GeneratorRoot>(
          m_state->Store(), m_state->Params(), Core::Current().LoadFlag,
          KeptFiles::Folder(KeptFiles::Run(), PreferencesFolder::PanelStateFolder()))),
      m_midi(std::make_unique<MidiService>()),
      m_previousMidi(MidiService::Current()),
      m_protocol(std::make_unique<ProtocolService>()),
      m_transfer(std::make_unique<BankTransfer>(m_state->Current(), *m_protocol, m_protocolState->Messages)),
      m_transferPort(std::make_unique<TransferPort>()),
      m_transfers(std::make_unique<Transfer::Transfers>(*m_transferPort, m_state->Store(), *m_transfer,
                                                                 m_protocolState->Messages)),
      m_library(std::make_unique<LibraryRoot>(m_state->Store(), m_state->CategoryLabels(), *m_transfers)),
      m_senders(std::make_unique<SysexProtocol::Senders>()),
      m_edits(std::make_unique<ParameterPaths::ParameterPath>(m_state->Edit(), m_state->Params(), m_state->Run,
                                                              Core::Current().LoadFlag, m_midi->Sends(), m_midi->OnLine(),
                                                              m_state->Popups)),
      m_panelSenders(std::make_unique<PanelSenders>(*m_midi)),
      m_arpTemplates(std::make_unique<ArpTemplateLibrary>(KeptFiles::Run(), PreferencesFolder::Path())),
      m_tools(std::make_unique<ToolRegistry>()),
      m_programs(std::make_unique<ProgramCommands>(ProgramCommands::Parts{
          *m_tools, m_state->Store(), m_state->Edit(), m_state->Current(), m_protocol.get(), &m_state->Popups})),
      m_commands(std::make_unique<CommandService>(CommandService::Parts{
          m_state->Edit(), m_state->Clips(), m_state->Current(), *m_tools, *m_programs,
          [this](qint64 type) { m_transfer->SetType(type); }})),
      m_phantom(std::make_unique<PhantomRoot>(*m_state, m_library->Library().Clip(), *m_generators, *m_protocolState,
                                              *m_tools, *m_transfers, *m_commands,
                                              // The voice editor's page 0, then the main window.
                                              [this] {
                                                  m_commands->Dispatch(1000);
                                                  m_tools->Open(Tool::MainWindow);
                                              })),
      m_editTargets(std::make_unique<EditBufferTargets>(m_phantom->BankCommands(), *m_library, *m_tools)),
      m_renameLinks(std::make_unique<RenameLinks>(m_library->Library(), m_phantom->Banks(), m_phantom->Snaps(),
                                                  m_transfers->Renames())),
      m_browser(MakeBrowserParts(*m_state, *m_protocol)) {
    // The MIDI service is this root's child as a QObject too (its owner
    // stays m_midi): what reaches the running service reaches its root.
    m_midi->setParent(this);
    Model::Attach(m_state.get());
    MidiService::Attach(m_midi.get());
    Protocol::Attach(m_protocolState.get());
    Files::Attach(m_filesState.get());
    m_transfers->SetWindows(m_tools.get());
    m_osUpdate = std::make_unique<OsUpdateHook>(*m_tools);
    installSeams();
    MidiService& midi = *m_midi;
    connect(&midi, &MidiService::sysexReceived, this, [](const QByteArray& m) { SysexExchange::MIDIExclRec(m); });
    connect(&midi, &MidiService::parameterChangesReceived, this, &ReceivedChanges::ApplyParameterChanges);
    connect(&midi, &MidiService::bankSelected, this, &ReceivedChanges::SetBank);
    connect(&midi, &MidiService::programChanged, this, &ReceivedChanges::SetProgram);
    connect(&midi, &MidiService::programChoiceReceived, this, &ReceivedChanges::ApplyProgramChoice);
    connect(&midi, &MidiService::globalsRequested, this,
            [] { SysexExchange::Dump_Request(14, CurrentProgram::Bank(), CurrentProgram::Program()); });
    wireMidiMessages();
    // The instrument's going ends the transfers going.
    connect(&midi.Connection(), &MidiConnection::instrumentGone, m_transfers.get(),
            &Transfer::Transfers::InstrumentGone);
    // What the port refused comes from any sender (an activation's request,
    // a timer's): told in a box that waits for nothing.
    connect(&midi.Sends(), &MidiSender::sendRefused, this, &R12Services::post);
    connect(&m_state->Events(), &ModelEvents::userMessage, this, &R12Services::tell);
    // What the "MIDI Setup" window's status line shows of the instrument's
    // answers.
    connect(m_protocol.get(), &ProtocolService::globalsAnswered, this, [&midi] {
        if (midi.Connection().SetupWindowOpen()) midi.Connection().SetOnLine();
    });
    connect(m_protocol.get(), &ProtocolService::deviceAnswered, &midi.Connection(), &MidiConnection::SetStatusText);
    sendUnsentEditsOnReturn();
    // A write that waited in vain for the edit buffer opens its window all the same.
    connect(m_protocol.get(), &ProtocolService::writeRequestUnanswered, this, [this] {
        if (m_tools) m_tools->Open(Tool::WriteProgram);
    });
    connect(m_transfers.get(), &Transfer::Transfers::bankChanged, m_protocol.get(), &ProtocolService::bankChanged);
}

// What MIDI tells the user: in a box that waits for its OK, or, when the
// start could open no client, in one that waits for nothing and goes by
// itself once a client is open; sends given up in one that waits for
// nothing. Nothing from the moment the quit was confirmed: no box opens
// during a quit.
void R12Services::wireMidiMessages() {
    connect(m_midi.get(), &MidiService::userMessage, this, [this](const QString& text) {
        if (!m_quit.Quited()) return tell(text);
        qCWarning(lcMidi).noquote() << "not told, the editor is quitting:" << text;
    });
    // Sends given up, told by those who sent them, once for each give-up.
    connect(&m_midi->Sends(), &MidiSender::notSent, this, [this](const QString& text) {
        if (!m_quit.Quited()) post(text);
    });
    connect(&m_midi->Connection(), &MidiConnection::noClientBox, this, [this](bool standing) {
        if (!standing) return emit noticeWithdrawn(MidiConnection::NoClientText());
        if (!m_quit.Quited()) post(MidiConnection::NoClientText());
    });
}

void R12Services::sendUnsentEditsOnReturn() {
    // The instrument shown on line (again): a program on screen with changes
    // it has not received goes to its edit buffer, and the status line says
    // so once the dump left.
    MidiService& midi = *m_midi;
    connect(&midi.OnLine(), &OnLineStatus::shown, this, [&midi] {
        if (!midi.OnLine().IsOnLine()) return;
        const quint64 mark = midi.Sends().Taken();
        if (!ProgramSends::Send_Unsent_Edit()) return;
        midi.Sends().WhenOut(mark, [&midi](const SendOutcome& outcome) {
            if (!outcome.Left()) return QString();  // the edit buffer's send tells it
            midi.Connection().SetOnLine(ProgramSends::UnsentEditSentText);
            qCInfo(lcMidi).noquote() << ProgramSends::UnsentEditSentText;
            return QString();
        });
    });
}

void R12Services::installSeams() {
    m_protocolState->Service = m_protocol.get();
    m_protocolState->Reception = m_transfer.get();
    m_protocol->SetMidi(&m_midi->Sends(), &m_midi->OnLine());
    m_state->Senders = m_senders.get();
    m_library->Drags().UseKids(&m_generators->Target());
    m_state->Edits = m_edits.get();
    m_state->Sliders = m_panelSenders.get();
    m_state->Globals = m_panelSenders.get();
    m_protocolState->Arp = m_arpTemplates.get();
    m_protocolState->OSUpdate = m_osUpdate.get();
    m_protocolState->Loader = m_transfers.get();
    m_protocolState->Snapshots = &m_phantom->SnapshotFile();
    m_protocol->SetEditBufferTools(m_editTargets.get());
    m_programs->SetLibrary(&m_library->Programs());
    m_renameLinks->Install();
}

R12Services::~R12Services() {
    // A layer still being made is waited for, and closed.
    m_midiOpening.reset();
    // The windows made for tools go first, while the services they use exist.
    m_protocol->SetEditBufferTools(nullptr);
    m_transfers->SetWindows(nullptr);
    m_tools.reset();
    StopTimers();
    // MIDI stops with its owner: the layer is closed without writing anything.
    m_midi->DropLayer();
    m_protocol->SetMidi(nullptr, nullptr);
    if (MidiService::Current() == m_midi.get()) MidiService::Attach(m_previousMidi);
    // The seams the windows installed (in the states of this root) point at
    // windows of this run: the states go with the root.
    if (Files::Attached() == m_filesState.get()) Files::Attach(m_previousFiles);
    m_protocolState->Reception = nullptr;
    if (Protocol::Attached() == m_protocolState.get()) Protocol::Attach(m_previousProtocol);
    if (Model::Attached() == m_state.get()) Model::Attach(m_previousState);
}

ProgramClipboard& R12Services::Clipboard() { return m_library->Library().Clip(); }
ModelSenders::ProgramSenders& R12Services::Senders() { return *m_senders; }
MidiService& R12Services::Midi() { return *m_midi; }
MIDIIndicator& R12Services::Lamps() { return m_midi->Lamps(); }
ProtocolService& R12Services::Protocol() { return *m_protocol; }
ModelEvents& R12Services::Model() { return m_state->Events(); }

void R12Services::OpenPlatformMidiAside(std::function<void(std::unique_ptr<MidiLayer>)> made) {
    // A process's first listing of the system's ports is slow in the JACK
    // library (up to a tenth of a second on a busy machine): the layer lists
    // them as it is made, on that thread too.
    m_midiOpening = std::make_unique<MidiOpening>(
        [] {
            qCInfo(lcMidi) << "opening the MIDI client";
            return LoadPlatformMidi(QCoreApplication::applicationDirPath());
        },
        std::move(made));
}

void R12Services::LeaveMidiOpening() {
    if (m_midiOpening) m_midiOpening->Abandon();
}

void R12Services::StartMidi(std::unique_ptr<MidiLayer> layer) {
    MidiClient::Start(std::move(layer));
}

void R12Services::Shutdown() {
    StopTimers();
    MidiClient::Stop();
}

void R12Services::StopTimers() {
    m_midi->StopTimers();
    m_protocol->Watchdog.SetMode(ServiceTimer::Off);
}

void R12Services::post(const QString& text) {
    if (isSignalConnected(QMetaMethod::fromSignal(&R12Services::notice))) {
        emit notice(text);
        return;
    }
    if (m_noticeLog.Allow()) qCWarning(lcSeams).noquote() << "notice not shown:" << text;
}

void R12Services::tell(const QString& text) {
    // Nothing on the road of received MIDI may wait for the user.
    if (m_midi->Receiving()) return post(text);
    if (isSignalConnected(QMetaMethod::fromSignal(&R12Services::userMessage))) {
        emit userMessage(text);
        return;
    }
    Seams::Missing("user messages");
    qCWarning(lcSeams).noquote() << "message not shown:" << text;
}

void R12Services::ResetForTests() {
    // core
    Declarations::LoadingNow = false;
    Seams::ResetForTests();
    // model: the attached state as new (the root's, or a test's own)
    if (Model::State* state = Model::Attached()) state->Reset();
    // protocol, files: the attached states as new (the root's, or
    // a test's own); the protocol keeps its service
    if (Protocol::State* protocol = Protocol::Attached()) protocol->Reset();
    if (Files::State* files = Files::Attached()) files->Reset();
    // MIDI: the attached service's state, layer, lamps and on-line status as
    // new (the root's, or a test's own)
    MidiService* midi = MidiService::Current();
    if (midi) midi->ResetForTests();
    // The root of the attached service, when a root attached it.
    R12Services* root = midi ? qobject_cast<R12Services*>(midi->parent()) : nullptr;
    if (root) root->m_transfer->SetType(0);
    if (ProtocolService* protocol = ProtocolService::Current()) protocol->Watchdog.SetMode(ServiceTimer::Off);
    // A root that exists keeps what it installed, its templates emptied.
    if (root) {
        root->m_arpTemplates->ResetForTests();
        root->m_generators->Reset();
        root->m_library->Reset();
        root->installSeams();
    }
}
