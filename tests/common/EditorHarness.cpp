/*
 * Builds a running editor for a test and takes it down again. The builder's calls only note what
 * is wanted; Build() makes the harness and hands the notes to build(), whose steps run in one
 * order, the first failure ending them. Tests and steps reach the editor through Services(), which
 * gives the harness' own root or, when it has none, the running editor's. What must be undone
 * collects in one list, which the destructor empties from the back before the root and the
 * simulator go.
 */
#include "EditorHarness.h"

#include <QSignalSpy>
#include <QTest>

#include "EditorSide.h"
#include "RunningRoot.h"
#include "SimInstrument.h"
#include "app/LibraryRoot.h"
#include "app/R12Services.h"
#include "core/PreferencesFolder.h"
#include "core/R12Sysex.h"
#include "midi/JackMidiLayer.h"
#include "midi/MidiAccess.h"
#include "midi/RtMidiLayer.h"
#include "midi/MidiService.h"
#include "midi/OnLineCheck.h"
#include "model/EditBuffer.h"
#include "library/ProgramLibrary.h"
#include "model/ModelState.h"
#include "model/ProgramStore.h"
#include "model/R12Module.h"
#include "protocol/FileServices.h"
#include "protocol/ProtocolService.h"
#include "protocol/SysexExchange.h"

using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

std::string NameOf(E2eLayer layer) { return layer == E2eLayer::RtMidi ? "OverRtMidi" : "OverJack"; }

// The number runs on across banks, so no two slots share a name. With 99 programs a bank, bank 1
// slot 5 gives n = 104: the name "E2E 104", made with 9104.
QByteArray EditorHarness::StoreProgram(int bank, int slot) {
    const int n = bank * SimInstrument::Programs + slot;
    return SimInstrument::makeImage(9000 + n, "E2E " + QByteArray::number(n));
}

EditorHarness::Builder& EditorHarness::Builder::WithParameterTable() {
    m_parameterTable = true;
    return *this;
}
EditorHarness::Builder& EditorHarness::Builder::WithEditBuffer() {
    m_initEdit = true;
    return *this;
}
// May be combined with the call without an image: fillModel() initialises first and loads this
// afterwards, so the image is what stays.
EditorHarness::Builder& EditorHarness::Builder::WithEditBuffer(const QByteArray& image) {
    m_editImage = image;
    return *this;
}
EditorHarness::Builder& EditorHarness::Builder::WithStoreFilled(SlotImage image) {
    m_store = std::move(image);
    return *this;
}
EditorHarness::Builder& EditorHarness::Builder::WithLibrary(const QList<QByteArray>& images, int category) {
    m_library = images;
    m_libraryCategory = category;
    return *this;
}
EditorHarness::Builder& EditorHarness::Builder::WithMessages(MessageBoxService* boxes) {
    m_messages = boxes;
    return *this;
}
EditorHarness::Builder& EditorHarness::Builder::WithDialogs(FileDialogService* dialogs) {
    m_dialogs = dialogs;
    return *this;
}
EditorHarness::Builder& EditorHarness::Builder::WithSimulator(const QStringList& options) {
    m_simulator = true;
    m_simOptions = options;
    return *this;
}
// Waits for an answer even without WithSimulator(); something else must then bring the editor on
// line, or the build fails once the patience is used up.
EditorHarness::Builder& EditorHarness::Builder::OnLine() {
    m_onLine = true;
    return *this;
}
EditorHarness::Builder& EditorHarness::Builder::Patience(int ms) {
    m_patience = ms;
    return *this;
}
EditorHarness::Builder& EditorHarness::Builder::Over(E2eLayer layer) {
    m_over = layer;
    return *this;
}

// Returns a harness even when a step failed: the result is in Started(), and the destructor undoes
// the steps that did run. The constructor is private, so make_unique could not call it.
std::unique_ptr<EditorHarness> EditorHarness::Builder::Build() {
    std::unique_ptr<EditorHarness> harness(new EditorHarness(m_patience));
    // Set before build(), which may start MIDI and reads the layer then.
    harness->m_over = m_over;
    harness->m_started = harness->build(*this);
    return harness;
}

AssertionResult EditorHarness::build(Builder& b) {
    if (!m_prefs.isValid()) return AssertionFailure() << "no preferences folder";
    PreferencesFolder::SetFolderPreference(m_prefs.path() + QLatin1Char('/'));
    // The table outlives the harness, whose end does not unload it, so a later harness in the same
    // process finds it loaded.
    if (b.m_parameterTable && !R12Module::IsLoaded()) R12Module::Load_R12_Parameters();
    if (b.m_simulator)
        if (AssertionResult started = StartSimulator(b.m_simOptions); !started) return started;
    // The whole editor makes its own root, so m_root stays null on this path, and its step puts
    // the boxes and dialogs in place itself.
    if (b.m_wholeEditor) {
        if (AssertionResult started = b.m_wholeEditor(*this); !started) return started;
    } else {
        R12Services::ResetForTests();
        m_root = std::make_unique<R12Services>();
        if (b.m_messages)
            Keep(SeamScope<MessageBoxService>(FileServices::Messages, FileServices::SetMessages, b.m_messages));
        if (b.m_dialogs)
            Keep(SeamScope<FileDialogService>(FileServices::Dialogs, FileServices::SetDialogs, b.m_dialogs));
    }
    if (AssertionResult filled = fillModel(b); !filled) return filled;
    for (const Step& step : b.m_tools)
        if (AssertionResult done = step(*this); !done) return done;
    // The whole editor is left out here: its layer went into its start steps, and a second start
    // would put another layer on the same service.
    if (b.m_simulator && !m_wholeEditor) StartMidiOverJack();
    if (b.m_mainWindow)
        if (AssertionResult shown = b.m_mainWindow(*this); !shown) return shown;
    // Set only by the whole editor's step. It comes before the wait below, since that start opens
    // its MIDI here.
    if (m_finishStart) m_finishStart();
    if (b.m_simulator)
        if (AssertionResult connected = WaitConnected(); !connected) return connected;
    if (b.m_onLine)
        if (AssertionResult on = WaitOnLine(); !on) return on;
    return AssertionSuccess();
}

AssertionResult EditorHarness::fillModel(const Builder& b) {
    Model::State& state = State();
    if (b.m_initEdit) state.Edit().Initialize();
    if (b.m_editImage) {
        const std::optional<ProgramImage> image = ProgramImage::From(*b.m_editImage);
        if (!image) return AssertionFailure() << "an edit buffer image of " << b.m_editImage->size() << " bytes";
        state.Edit().Load(*image);
    }
    // Visits every slot of every bank; a slot whose image comes back empty is not touched.
    if (b.m_store)
        for (int bank = 0; bank < SimInstrument::Banks; ++bank)
            for (int slot = 0; slot < SimInstrument::Programs; ++slot)
                if (const QByteArray image = b.m_store(bank, slot); !image.isEmpty())
                    state.Store().Put(bank, slot, image);
    ProgramLibrary& library = Services().Library().Library();
    for (const QByteArray& image : b.m_library) library.AddItem(image, b.m_libraryCategory);
    // Without library programs the current category is left as it was.
    if (!b.m_library.isEmpty()) library.SetCurrentCat(b.m_libraryCategory);
    return AssertionSuccess();
}

EditorHarness::EditorHarness(int patienceMs) : m_patience(patienceMs) {}

EditorHarness::~EditorHarness() {
    while (!m_undo.empty()) {
        // Taken off the list before it runs, so an undo that adds another one does not disturb it;
        // the loop then runs the new one too.
        const std::function<void()> undo = std::move(m_undo.back());
        m_undo.pop_back();
        undo();
    }
    // Only a root of the harness' own is shut down here, and only once StartMidiOverJack() ran;
    // the whole editor ends through its own undo steps. The simulator goes after the root, so the
    // editor's side closes first.
    if (m_root && m_midiStarted) m_root->Shutdown();
    m_root.reset();
    m_sim.reset();
    R12Services::ResetForTests();
    PreferencesFolder::ForgetUnreadableStateFiles();
    // The preference is cleared while the folder still exists: m_prefs is a member, and removes it
    // only after this body.
    PreferencesFolder::SetFolderPreference(QString());
}

R12Services& EditorHarness::Services() {
    if (m_root) return *m_root;
    // The whole editor's root.
    return RunningServices();
}
Model::State& EditorHarness::State() { return Services().State(); }
ProgramStore& EditorHarness::Store() { return State().Store(); }

AssertionResult EditorHarness::StartSimulator(const QStringList& options) {
    // Restarted in place, so a pointer a test took from Sim() stays good.
    if (m_sim)
        m_sim->Restart(options);
    else
        m_sim = std::make_unique<SimProcess>(m_patience, options);
    if (!m_sim->WaitReady()) return AssertionFailure() << "the simulator is not ready: " << m_sim->Seen().constData();
    return AssertionSuccess();
}

void EditorHarness::StopSimulator() {
    // The object is kept, so HasSim() stays true and StartSimulator() can start it again.
    if (m_sim) m_sim->Stop();
}

void EditorHarness::KillSimulator() {
    if (m_sim) m_sim->Kill();
}

std::unique_ptr<MidiLayer> EditorHarness::LayerOver(E2eLayer layer) {
    const QString client = QStringLiteral("CoreMIDI");
    if (layer == E2eLayer::RtMidi) return std::make_unique<RtMidiLayer>(client, RtMidiLayer::Api::Jack);
    return std::make_unique<JackMidiLayer>(client);
}

void EditorHarness::StartMidiOverJack() {
    Services().StartMidi(LayerOver(m_over));
    // Tells the destructor to shut the root down before deleting it.
    m_midiStarted = true;
}

AssertionResult EditorHarness::WaitConnected() {
    // Events are handled while waiting, and the wait ends as soon as the condition holds; the
    // patience is only its upper limit.
    if (QTest::qWaitFor(EditorSide::ConnectedToSim, m_patience)) return AssertionSuccess();
    return AssertionFailure() << "not connected to the simulator: in \"" << MidiAccess::MIDI_IN_STRING().toStdString()
                              << "\", out \"" << MidiAccess::MIDI_OUT_STRING().toStdString() << '"';
}

AssertionResult EditorHarness::WaitOnLine() {
    if (QTest::qWaitFor([] { return OnLineCheck::ON_LINE(); }, m_patience)) return AssertionSuccess();
    // Only the last 400 bytes of the simulator's output go into the message.
    return AssertionFailure() << "the instrument never answered: "
                              << (m_sim ? m_sim->Read().right(400).constData() : "no simulator");
}

AssertionResult EditorHarness::RoundTrip() {
    ProtocolService* protocol = ProtocolService::Current();
    if (!protocol) return AssertionFailure() << "no protocol service";
    // Listens before the request is sent, so an answer cannot come in unnoticed between the two.
    QSignalSpy answered(protocol, &ProtocolService::globalsAnswered);
    if (!SysexExchange::SendSysex(R12Sysex::BuildRequest(R12Sysex::Command::GlobalRequest)))
        return AssertionFailure() << "the request for the global parameters was refused";
    if (!QTest::qWaitFor([&] { return !answered.isEmpty(); }, m_patience))
        return AssertionFailure() << "no answer to the request for the global parameters";
    if (m_sim) m_sim->Read();
    return AssertionSuccess();
}
