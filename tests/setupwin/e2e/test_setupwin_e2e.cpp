// The "MIDI Setup" window over a running JACK server, with the simulated
// instrument as its own process behind real JACK MIDI ports: the port search
// finds it by its name without help and the window reports it on line; the
// window lists its ports and selects them; when the instrument goes away the
// window notices it at the next probe, selects nothing and blinks; when it
// comes back the window connects it again by name and is on line again. A
// server that does not answer is told as such.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "EditorHarness.h"
#include "JackServer.h"
#include "Patience.h"
#include "core/OnLineStatus.h"
#include "model/ModelAccess.h"
#include "setupwin/MidiSetupWindow.h"
#include "midi/MidiAccess.h"
#include "midi/MidiClient.h"
#include "midi/MidiService.h"
#include "model/ProgramFields.h"
#include "model/R12Module.h"
#include "app/R12Services.h"

namespace {

constexpr int Patience = Patient(8000);     // ms for anything that crosses the server
constexpr int ClientGone = Patient(10000);  // ms until the server has dropped a stopped client
const QString SimName = QStringLiteral("Rodazed 12 Sim");

class SetupWindowEndToEnd : public EditorTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            Start(EditorHarness::Builder().WithEditBuffer(QByteArray(1024, 0)).WithSetupWindow().Patience(Patience)));
        QObject::connect(&MidiService::instance(), &MidiService::sysexReceived, services, [](const QByteArray& m) {
            received() << m.left(4).toHex() + "/" + QByteArray::number(m.size());
        });
    }
    // MIDI started over JACK.
    void startMidi() { harness->StartMidiOverJack(); }

    static bool onLine() {
        const auto shown = [] { return MidiSetupWindow::Instance(MidiService::instance())->StatC->text() == MidiConnection::OnLineText(); };
        if (QTest::qWaitFor(shown, Patience)) return true;
        // One lost answer on a busy machine: probe once more, as a musician
        // would press "Poll" again.
        MidiAccess::Poll();
        return QTest::qWaitFor(shown, Patience);
    }
    static QByteArrayList& received() {
        static QByteArrayList r;
        return r;
    }
    static bool isSim(const QString& name) { return name.startsWith(SimName); }
    // What the editor is connected to and what the server lists, for a failure.
    static std::string connections() {
        MidiLayer* layer = MidiClient::Layer();
        return QStringLiteral("status \"%1\"; in \"%2\" out \"%3\"; sources [%4]; destinations [%5]")
            .arg(MidiService::instance().Connection().Status().text, MidiClient::currentSource().name,
                 MidiClient::currentDest().name, layer ? layer->Sources().join(u',') : QString(),
                 layer ? layer->Destinations().join(u',') : QString())
            .toStdString() + " received " + received().join(' ').toStdString();
    }
    static QString selectedName(PortListView* list) {
        const int row = list->SelectedRow();
        return row < 0 ? QString() : list->PortName.value(row);
    }
    static bool listed(PortListView* list) {
        for (int r = 0; r < list->count(); ++r)
            if (isSim(list->PortName.value(r))) return true;
        return false;
    }
};

TEST_F(SetupWindowEndToEnd, FindsTheInstrumentByNameAndFollowsItAwayAndBack) {
    ASSERT_TRUE(harness->StartSimulator());

    startMidi();
    MidiLayer* layer = MidiClient::Layer();
    ASSERT_TRUE(layer && layer->IsOpen());
    ASSERT_EQ(layer->ApiName(), "JACK");
    MidiSetupWindow* w = MidiSetupWindow::Existing(MidiService::instance());
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());

    // No help from the user: one second after start the search connects the
    // instrument by its name and the answer to the probe puts it on line.
    ASSERT_TRUE(onLine()) << connections();
    EXPECT_TRUE(isSim(MidiAccess::MIDI_IN_STRING()));
    EXPECT_TRUE(isSim(MidiAccess::MIDI_OUT_STRING()));

    // Shown, the window lists the instrument's ports and selects them.
    w->ShowWindow();
    if (!QTest::qWaitForWindowActive(w, 1000)) w->Event_Activate();
    EXPECT_TRUE(isSim(selectedName(w->cbi))) << selectedName(w->cbi).toStdString();
    EXPECT_TRUE(isSim(selectedName(w->Cbo))) << selectedName(w->Cbo).toStdString();
    ASSERT_TRUE(onLine()) << connections();
    QDir().mkpath(QStringLiteral(R12_SHOT_DIR));
    EXPECT_TRUE(w->grab().save(QStringLiteral(R12_SHOT_DIR "/e2e_jack_online.png")));

    // The instrument goes away. The next probe ("Poll") finds no answer;
    // the window sees the ports vanish, selects nothing and closes its
    // ports, and the status line says they went.
    harness->StopSimulator();
    QTest::mouseClick(w->Gtt, Qt::LeftButton);
    EXPECT_EQ(MidiService::instance().Connection().Status().text, MidiConnection::NotConnectedText());
    // (The stopped instrument closed its client; the server drops its ports.)
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listed(w->cbi) && !listed(w->Cbo); }, ClientGone))
        << connections();
    EXPECT_EQ(w->cbi->SelectedRow(), -1);
    EXPECT_EQ(w->Cbo->SelectedRow(), -1);
    EXPECT_EQ(MidiAccess::MIDI_IN_NUMBER(), -1);
    EXPECT_EQ(MidiAccess::MIDI_OUT_NUMBER(), -1);
    EXPECT_FALSE(layer->DestinationOpen());
    EXPECT_EQ(MidiService::instance().Connection().Status().text, MidiConnection::InstrumentGoneText());
    EXPECT_TRUE(isSim(MidiAccess::MIDI_OUT_STRING()));  // still remembered

    // It comes back: connected again by name, and on line.
    ASSERT_TRUE(harness->StartSimulator());
    ASSERT_TRUE(onLine()) << connections();
    EXPECT_TRUE(isSim(selectedName(w->cbi)));
    EXPECT_TRUE(isSim(selectedName(w->Cbo)));
    EXPECT_TRUE(layer->SourceOpen(MidiInput::Instrument));
    EXPECT_TRUE(layer->DestinationOpen());
    EXPECT_TRUE(w->StatC->isVisible());
}

// "Poll" while the JACK server does not answer (stopped): the status line
// says so, steadily, rather than blinking "Not Connected"; once the server
// answers again the window probes by itself and is on line.
TEST_F(SetupWindowEndToEnd, PollTellsThatTheServerDoesNotAnswer) {
    const auto ownServer = onOwnServer();
    JackServer server;
    ASSERT_TRUE(server.Start()) << server.Log().constData();
    ASSERT_TRUE(harness->StartSimulator());
    startMidi();
    MidiSetupWindow* w = MidiSetupWindow::Existing(MidiService::instance());
    ASSERT_NE(w, nullptr);
    w->ShowWindow();
    ASSERT_TRUE(onLine()) << connections();

    server.Pause();
    QTest::mouseClick(w->Gtt, Qt::LeftButton);
    const auto tells = [w] { return w->StatC->isVisible() && w->StatC->text() == MidiConnection::NoAnswerText(); };
    EXPECT_TRUE(QTest::qWaitFor(tells, Patience)) << connections();
    EXPECT_FALSE(QTest::qWaitFor([&] { return !tells(); }, 3 * OnLineStatus::CountMs)) << "it did not stay";
    EXPECT_TRUE(server.Paused()) << "told only once the server answered again";

    server.Resume();
    EXPECT_TRUE(QTest::qWaitFor([w] { return w->StatC->text() == MidiConnection::OnLineText(); }, Patience))
        << connections();
    harness.reset();  // before its server goes
}

}  // namespace
