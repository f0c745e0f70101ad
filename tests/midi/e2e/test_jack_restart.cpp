// End to end: the JACK server goes away under a running editor (killed, as a
// crash would) and comes back. The lamp turns "OFF-LINE" at once and the
// status line says so, once; the editor opens its client again on its own
// and, with the instrument back, is "ON-LINE" again with a program dump
// arriving. The test runs a server of its own (run_e2e.sh only takes the
// lock), since it stops and starts it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "SimProcess.h"
#include "app/R12Services.h"
#include "core/App_Module.h"
#include "midi/JackMidiLayer.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MidiService.h"
#include "midi/On_line_module.h"
#include "model/Declaration_Module.h"
#include "model/QOR_PROGRAM.h"
#include "model/R12Module.h"
#include "protocol/VOD_MIDI_Module.h"

namespace {

constexpr int Patience = 10000;
const QByteArray ServerName = "r12-e2e-restart";

// A JACK server with the dummy driver, started and stopped by the test.
class JackServer {
public:
    ~JackServer() { Stop(); }
    bool Start() {
        m_process.setProgram(QStringLiteral("jackd"));
        m_process.setArguments({"-n", QString::fromLatin1(ServerName), "--no-realtime", "-S", "-t", "500", "-d",
                                "dummy", "-r", "48000", "-p", "256"});
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start();
        if (!m_process.waitForStarted(5000)) return false;
        return QTest::qWaitFor([] { return QProcess::execute(QStringLiteral("jack_lsp"), {}) == 0; }, Patience);
    }
    // As a crash: no goodbye to its clients.
    void Kill() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    void Stop() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) Kill();
    }
    QByteArray Log() { return m_process.readAll(); }

private:
    QProcess m_process;
};

class JackRestart : public ::testing::Test {
protected:
    void SetUp() override {
        // This process's clients and every child's use the test's server.
        qputenv("JACK_DEFAULT_SERVER", ServerName);
        qputenv("JACK_NO_START_SERVER", "1");
        App_Module::SetFolderPreference(prefs.path() + QLatin1Char('/'));
        R12Module::Load_R12_Parameters();
        Declaration_Module::EVL_EDIT = std::make_shared<QOR_PROGRAM>();
        Declaration_Module::EVL_EDIT->SetData(QByteArray(1024, 0));
        services = std::make_unique<R12Services>();
        QObject::connect(&MidiService::instance(), &MidiService::sysexReceived, services.get(),
                         [this](const QByteArray& m) { received << m; });
        QObject::connect(&MidiService::instance(), &MidiService::statusLineChanged, services.get(),
                         [this] { statusTexts << MidiService::instance().Status().text; });
    }
    void TearDown() override {
        services->Shutdown();
        services.reset();
        R12Services::ResetForTests();
        App_Module::SetFolderPreference(QString());
    }
    bool waitForMessage(quint8 command, int size) {
        return QTest::qWaitFor(
            [&] {
                for (const QByteArray& m : received)
                    if (m.size() == size && quint8(m[3]) == command) return true;
                return false;
            },
            Patience);
    }

    QTemporaryDir prefs;
    std::unique_ptr<R12Services> services;
    QList<QByteArray> received;
    QStringList statusTexts;
};

}  // namespace

TEST_F(JackRestart, TheServerGoingAwayIsShownAtOnceAndTheEditorComesBackByItself) {
    JackServer server;
    ASSERT_TRUE(server.Start()) << server.Log().constData();
    auto sim = std::make_unique<SimProcess>(Patience);
    ASSERT_TRUE(sim->WaitReady()) << sim->Seen().constData();
    services->StartMidi(std::make_unique<JackMidiLayer>(QStringLiteral("CoreMIDI")));
    ASSERT_TRUE(QTest::qWaitFor([] { return On_line_module::StatusShown() == "ON-LINE"; }, Patience));

    // Killed: the lamp goes off at once, not at the next send, and the
    // status line says why.
    statusTexts.clear();
    server.Kill();
    EXPECT_TRUE(QTest::qWaitFor([] { return On_line_module::StatusShown() == "OFF-LINE"; }, 3000));
    EXPECT_FALSE(On_line_module::ON_LINE);
    EXPECT_EQ(statusTexts.count(MidiService::SystemGoneText()), 1);
    sim->Stop();
    sim.reset();
    QTest::qWait(2500);  // the editor tries meanwhile, and says nothing more
    EXPECT_EQ(statusTexts.count(MidiService::SystemGoneText()), 1);
    EXPECT_EQ(statusTexts.size(), 1) << statusTexts.join(" | ").toStdString();

    // Back, with the instrument: the editor opens its client by itself,
    // finds the instrument by name and is on line again.
    ASSERT_TRUE(server.Start()) << server.Log().constData();
    sim = std::make_unique<SimProcess>(Patience);
    ASSERT_TRUE(sim->WaitReady()) << sim->Seen().constData();
    ASSERT_TRUE(QTest::qWaitFor([] { return On_line_module::ON_LINE; }, 2 * Patience));
    EXPECT_TRUE(QTest::qWaitFor([] { return On_line_module::StatusShown() == "ON-LINE"; }, Patience));
    EXPECT_FALSE(MidiService::instance().SystemIsGone());
    received.clear();
    ASSERT_TRUE(VOD_MIDI_Module::Dump_Request(5, 1, 2));
    EXPECT_TRUE(waitForMessage(0x02, 1178));
}
