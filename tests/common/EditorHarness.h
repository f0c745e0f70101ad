#pragma once
// The editor as the end-to-end and window tests need it, made by a small
// builder: always a preferences folder of the test's own and the composition
// root (R12Services); on demand the parameter table, the edit buffer, a
// filled store, library programs, the simulated instrument as its own
// process with the editor's MIDI over JACK (tests/midi/e2e/run_e2e.sh gives
// the run a server), the main window as the start makes it, the tool windows
// of the start, test objects in the seams, or the whole editor through its
// start steps.
//
//   harness = EditorHarness::Builder().WithStoreFilled().WithSimulator().WithMainWindow().Build();
//   ASSERT_TRUE(harness->Started());
//
// The steps run in a fixed order whatever the order of the calls: the
// simulator, the root, the model (edit buffer, store, library), the seams,
// the tool windows, MIDI, the main window, the rest of the whole editor's
// start, the wait for the instrument; the first that fails ends the build
// (Started() says which). Everything a step installed, and every scope a
// test hands to Keep(), is undone when the harness goes, last first, before
// the root; then the simulator stops and the preferences folder goes. The main window and the tool windows come
// with EditorHarnessApp.cpp (library r12_test_harness_app).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Patience.h"
#include "SeamScope.h"
#include "SimProcess.h"
#include "midi/MidiLayer.h"

class EditorWindow;
class FileDialogService;
class MessageBoxService;
class ProgramStore;
class QWidget;
class R12Services;
namespace Model {
class State;
}

// The layer the editor's MIDI runs over on the tests' JACK server: the
// editor's JACK layer, or the RtMidi layer (the one a desktop with the ALSA
// sequencer runs) over RtMidi's JACK back end.
enum class E2eLayer { Jack, RtMidi };
// "OverJack", "OverRtMidi": for the names of parameterised tests.
std::string NameOf(E2eLayer layer);
// A test over each layer: INSTANTIATE_TEST_SUITE_P(Layers, Fixture, EachLayer(), LayerName).
inline auto EachLayer() { return testing::Values(E2eLayer::Jack, E2eLayer::RtMidi); }
inline std::string LayerName(const testing::TestParamInfo<E2eLayer>& info) { return NameOf(info.param); }

class EditorHarness {
public:
    using Step = std::function<testing::AssertionResult(EditorHarness&)>;
    // The questions of the transfer windows (App::AskLater): returns what
    // ends the question unanswered (may be empty).
    using EndQuestion = std::function<void()>;
    using AskLater = std::function<EndQuestion(QWidget&, const QString&, std::function<void(bool)>, bool)>;
    // The program a store slot is filled with (empty: left as it is).
    using SlotImage = std::function<QByteArray(int bank, int slot)>;
    // The default fill: "E2E <n>" with n = bank * 99 + slot.
    static QByteArray StoreProgram(int bank, int slot);

    class Builder {
    public:
        Builder& WithParameterTable();
        // Initialised, as the start does; or holding the image.
        Builder& WithEditBuffer();
        Builder& WithEditBuffer(const QByteArray& image);
        Builder& WithStoreFilled(SlotImage image = StoreProgram);
        Builder& WithLibrary(const QList<QByteArray>& images, int category);
        Builder& WithMessages(MessageBoxService* boxes);
        Builder& WithDialogs(FileDialogService* dialogs);
        // The instrument started (with the simulator's options), MIDI over
        // JACK, and the editor connected to its ports; OnLine(): and on line.
        Builder& WithSimulator(const QStringList& options = {});
        Builder& OnLine();
        // Milliseconds for anything that crosses the server (8 s).
        Builder& Patience(int ms);
        // The layer MIDI starts over (the JACK layer unless told).
        Builder& Over(E2eLayer layer);

        // EditorHarnessApp.cpp:
        // The main window as the start makes it (the knobs' pictures, the
        // panels over the root, the objects over it in the seams, registered
        // with its views), shown.
        Builder& WithMainWindow();
        Builder& WithTransferWindows(AskLater ask = {});
        Builder& WithArpWindows();
        Builder& WithPhantomWindows();
        Builder& WithBankManager();
        // The hidden "MIDI Setup" window's hooks, before MIDI starts.
        Builder& WithSetupWindow();
        // The whole editor through its start steps instead of a root of the
        // harness' own, over the layer (JACK with WithSimulator); the boxes
        // and dialogs given stand in for the real ones from the start. What
        // the start leaves for after the main window's first frame (MIDI,
        // the kept library and phantom banks) is done before the build ends,
        // after the main window when there is one.
        Builder& WithWholeEditor(std::unique_ptr<MidiLayer> layer = nullptr);

        std::unique_ptr<EditorHarness> Build();

    private:
        friend class EditorHarness;
        bool m_parameterTable = false;
        bool m_initEdit = false;
        std::optional<QByteArray> m_editImage;
        SlotImage m_store;
        QList<QByteArray> m_library;
        int m_libraryCategory = 0;
        MessageBoxService* m_messages = nullptr;
        FileDialogService* m_dialogs = nullptr;
        std::vector<Step> m_tools;
        bool m_simulator = false;
        QStringList m_simOptions;
        bool m_onLine = false;
        int m_patience = Patient(8000);
        E2eLayer m_over = E2eLayer::Jack;
        Step m_mainWindow;
        Step m_wholeEditor;
        std::unique_ptr<MidiLayer> m_layer;  // the whole editor's
    };

    ~EditorHarness();
    EditorHarness(const EditorHarness&) = delete;
    EditorHarness& operator=(const EditorHarness&) = delete;

    // Whether every step of the build succeeded; the first failure if not.
    const testing::AssertionResult& Started() const { return m_started; }

    R12Services& Services();
    Model::State& State();
    ProgramStore& Store();
    // The main window (WithMainWindow), else null.
    EditorWindow* MainWindow() const { return m_mainWindow; }
    SimProcess& Sim() { return *m_sim; }
    bool HasSim() const { return m_sim != nullptr; }

    // The simulator started (again: the same object, its lines forgotten)
    // with its options, and READY; stopped (SIGTERM); killed (SIGKILL).
    testing::AssertionResult StartSimulator(const QStringList& options = {});
    void StopSimulator();
    void KillSimulator();
    // The editor's MIDI started over JACK, on the layer the builder chose.
    void StartMidiOverJack();
    // A layer of the editor's client over the tests' JACK server.
    static std::unique_ptr<MidiLayer> LayerOver(E2eLayer layer);
    // The editor's ports are the simulator's; and the instrument answered.
    testing::AssertionResult WaitConnected();
    testing::AssertionResult WaitOnLine();
    // A round trip to the instrument: asked for its global parameters, their
    // answer came back. Everything the editor handed to its port before has
    // then reached the instrument, and everything the instrument answered
    // before has been taken in; the simulator's lines for them are read.
    // (Exact unless the editor probes the port itself meanwhile, which it
    // does only when the ports change.)
    testing::AssertionResult RoundTrip();

    // A scope that ends with the harness, before the root.
    template <class T>
    void Keep(SeamScope<T>&& scope) {
        auto kept = std::make_shared<SeamScope<T>>(std::move(scope));
        m_undo.push_back([kept]() mutable { kept.reset(); });
    }
    // Anything undone with the harness, before the root (last first).
    void OnTeardown(std::function<void()> undo) { m_undo.push_back(std::move(undo)); }
    // Set by the main window's step.
    void SetMainWindow(EditorWindow* window) { m_mainWindow = window; }

private:
    explicit EditorHarness(int patienceMs);
    testing::AssertionResult build(Builder& b);
    testing::AssertionResult fillModel(const Builder& b);

    int m_patience;
    E2eLayer m_over = E2eLayer::Jack;
    QTemporaryDir m_prefs;
    std::unique_ptr<R12Services> m_root;
    bool m_wholeEditor = false;
    std::function<void()> m_finishStart;  // the whole editor's
    bool m_midiStarted = false;
    std::unique_ptr<SimProcess> m_sim;
    EditorWindow* m_mainWindow = nullptr;
    std::vector<std::function<void()>> m_undo;
    testing::AssertionResult m_started = testing::AssertionFailure() << "not built";
};

// A fixture over the harness: what it built at hand. Start() in SetUp (run
// it as ASSERT_NO_FATAL_FAILURE(Start(...)) elsewhere); the harness goes in
// TearDown.
class EditorTest : public ::testing::Test {
protected:
    void Start(EditorHarness::Builder& builder) {
        harness = builder.Build();
        ASSERT_TRUE(harness->Started());
        services = &harness->Services();
        sim = harness->HasSim() ? &harness->Sim() : nullptr;
        window = harness->MainWindow();
    }
    void Start(EditorHarness::Builder&& builder) { Start(builder); }
    void TearDown() override { harness.reset(); }

    std::unique_ptr<EditorHarness> harness;
    R12Services* services = nullptr;
    SimProcess* sim = nullptr;
    EditorWindow* window = nullptr;
};
