// The on-line test with its 500 ms count, the probe and the set-up window's
// status line, and the activity lamps.
#include <utility>

#include "MidiFixture.h"
#include "protocol/ProtocolService.h"

namespace {

class OnLine : public MidiTest {
protected:
    QStringList shown;  // what the status canvas showed at each repaint
    void SetUp() override {
        MidiTest::SetUp();
        QObject::connect(&services->Midi(), &MidiService::onLineStatusShown, services.get(),
                         [this] { shown << OnLineCheck::StatusText(); });
    }
};

TEST_F(OnLine, AnAnswerWithinTheCountShowsOnLine) {
    OnLineCheck::OnLine_test();
    ManualClock::Advance(100);
    OnLineCheck::SetOnLine();
    ManualClock::Advance(399);
    EXPECT_TRUE(shown.isEmpty());
    ManualClock::Advance(1);
    EXPECT_EQ(shown, QStringList{"ON-LINE"});
    EXPECT_EQ(OnLineCheck::StatusShown(), "ON-LINE");
}

TEST_F(OnLine, NoAnswerShowsOffLine) {
    OnLineCheck::SetOnLine();  // an old answer does not count
    OnLineCheck::OnLine_test();
    ManualClock::Advance(500);
    EXPECT_EQ(shown, QStringList{"OFF-LINE"});
}

TEST_F(OnLine, ASecondTestRestartsTheCountAndClearsEarlierAnswers) {
    OnLineCheck::OnLine_test();
    ManualClock::Advance(200);
    OnLineCheck::SetOnLine();
    ManualClock::Advance(100);
    OnLineCheck::OnLine_test();
    ManualClock::Advance(400);
    EXPECT_TRUE(shown.isEmpty());  // 700 ms after the first test: nothing yet
    ManualClock::Advance(100);
    EXPECT_EQ(shown, QStringList{"OFF-LINE"});
}

TEST_F(OnLine, ALateAnswerShowsAtTheNextRepaint) {
    OnLineCheck::OnLine_test();
    ManualClock::Advance(600);
    OnLineCheck::SetOnLine();
    EXPECT_EQ(shown, QStringList{"OFF-LINE"});
    EXPECT_EQ(OnLineCheck::StatusText(), "ON-LINE");
}

TEST_F(OnLine, ProbeGoesOffLineAsksForTheGlobalsAndTheAnswerComesBack) {
    QList<qint64> requests;
    ScriptedSetupWindow window;
    QObject::connect(&MidiService::instance(), &MidiService::globalsRequested, services.get(), [&] { requests << 14; });
    services->Midi().SetSetupWindow(&window);
    auto& service = MidiService::instance();
    service.Connection().SetupWindowOpened(QStringLiteral("Important: first text"));

    MidiAccess::Poll();
    EXPECT_EQ(requests, QList<qint64>{14});
    EXPECT_EQ(window.ensured, 1);
    EXPECT_EQ(service.Connection().Status().text, "Not Connected");
    EXPECT_EQ(service.Connection().Status().rgb, 0xFF5959u);
    EXPECT_TRUE(service.Connection().Status().bold);
    EXPECT_TRUE(service.TimerConn.IsRunning());

    ManualClock::Advance(100);
    service.Connection().SetOnLine();  // the global dump arrived
    OnLineCheck::SetOnLine();
    EXPECT_EQ(service.Connection().Status().text, "VOD:  Rodazed 12 ON-LINE");
    EXPECT_EQ(service.Connection().Status().rgb, 0xFFFFFFu);
    EXPECT_FALSE(service.Connection().Status().bold);
    EXPECT_FALSE(service.TimerConn.IsRunning());
    ManualClock::Advance(400);  // 500 ms after the probe
    EXPECT_EQ(shown, QStringList{"ON-LINE"});
}

TEST_F(OnLine, ADeviceInquiryTextEndsTheBlinking) {
    auto& service = MidiService::instance();
    MidiAccess::Poll();
    ManualClock::Advance(500);
    EXPECT_FALSE(service.Connection().Status().visible);
    service.Connection().SetStatusText(QStringLiteral("Connected - Device Unknown"));
    ManualClock::Advance(500);
    EXPECT_TRUE(service.Connection().Status().visible);
    EXPECT_FALSE(service.Connection().Status().bold);
    EXPECT_EQ(service.Connection().Status().rgb, 0xFFFFFFu);
    EXPECT_FALSE(service.TimerConn.IsRunning());
}

TEST_F(OnLine, ANewWindowsFirstTickStopsItsConnectionTimer) {
    auto& service = MidiService::instance();
    service.Connection().SetupWindowOpened(QStringLiteral("Important: first text"));
    EXPECT_EQ(MidiAccess::Win_MIDI_IO(), 1);
    ManualClock::Advance(500);
    EXPECT_FALSE(service.TimerConn.IsRunning());
    service.Connection().SetupWindowClosed();
    EXPECT_EQ(MidiAccess::Win_MIDI_IO(), 0);
}

TEST_F(OnLine, WhileOffLineAChangedEndpointListRunsTheDeviceDisplay) {
    start({"A:a"}, {"B:b"});
    ScriptedSetupWindow window;
    services->Midi().SetSetupWindow(&window);
    MidiAccess::Poll();
    ManualClock::Advance(500);
    EXPECT_EQ(window.displays, 0);
    layer->sources << "Rodazed 12:Rodazed 12 MIDI 1";
    ManualClock::Advance(500);
    EXPECT_EQ(window.displays, 1);
}

TEST_F(OnLine, WithoutAWindowTheTablesAreRefreshedAndTheInstrumentProbed) {
    start({}, {});
    int requests = 0;
    QObject::connect(&MidiService::instance(), &MidiService::globalsRequested, services.get(), [&] { ++requests; });
    MidiAccess::Poll();
    layer->sources << "Rodazed 12:Rodazed 12 MIDI 1";
    ManualClock::Advance(500);
    EXPECT_EQ(MidiAccess::MIDIPORT_IN_COUNT(), 1);
    EXPECT_EQ(requests, 2);
    // The missing window is no silent success: it is reported.
    EXPECT_TRUE(Seams::WasMissing("MIDI Setup window"));
}

// "Poll" over a system that gives turns (a JACK server): when the count runs
// out and the system took no turn since the probe, or only the one that was
// under way when it stopped, the line says that it does not answer, and the
// connection timer probes again once it takes turns again; a system that
// took turns meanwhile answered, and the line blinks "Not Connected".
struct TurnsCase {
    const char* name;
    quint64 turnsDuringTheCount;
    bool answers;
};
class PollOverTurns : public OnLine, public ::testing::WithParamInterface<TurnsCase> {};

TEST_P(PollOverTurns, SaysTheSystemDoesNotAnswerOnlyWhenItTookNoTurn) {
    MemoryMidiLayer& memory = connected();
    const MidiConnection& connection = MidiService::instance().Connection();
    int requests = 0;
    QObject::connect(&MidiService::instance(), &MidiService::globalsRequested, services.get(), [&] { ++requests; });
    memory.turns = 1000;
    MidiAccess::Poll();
    *memory.turns += GetParam().turnsDuringTheCount;
    ManualClock::Advance(OnLineStatus::CountMs);
    EXPECT_EQ(connection.Status().text == MidiConnection::NoAnswerText(), !GetParam().answers)
        << connection.Status().text.toStdString();
    if (GetParam().answers) return;
    requests = 0;
    ManualClock::Advance(3000);
    EXPECT_EQ(requests, 0) << "probed while the system took no turn";
    EXPECT_EQ(connection.Status().text, MidiConnection::NoAnswerText());
    *memory.turns += 2;
    ManualClock::Advance(1000);
    EXPECT_EQ(requests, 1) << "not probed again once the system took turns";
}

INSTANTIATE_TEST_SUITE_P(OnLine, PollOverTurns,
                         ::testing::Values(TurnsCase{"NoTurn", 0, false}, TurnsCase{"TheTurnUnderWayAtTheStopEndsLate", 1, false},
                                           TurnsCase{"TurnsTaken", 2, true}),
                         [](const ::testing::TestParamInfo<TurnsCase>& info) { return std::string(info.param.name); });

// The lamp over a system that gives turns (a JACK server): when it takes
// none, or only the one under way at its stop, the lamp shows "OFF-LINE"
// within a second, once, and nothing is probed while it stands; once it takes
// turns again an instrument that was on line is probed, and its answer shows
// "ON-LINE" within a second. So too when a probe was made while it stood (the
// instrument's ports connected again meanwhile) and still counts: its request
// could not leave, and the probe is made anew. A system that gives no turns,
// no client open, or a lamp off line already: the lamp stays as it was and
// nothing is probed.
struct StandStillCase {
    const char* name;
    bool givesTurns;
    bool clientOpen;
    bool answers;          // the instrument answers whenever the system takes turns
    int lateTurnMs;        // the turn under way at the stop ends this long after it (0: none)
    const char* whileStill;  // the lamp a second into the stop
    int probeBeforeBackMs;   // a probe made this long before the turns come back (0: none)
    int probesBack;          // probes from then on
};
void PrintTo(const StandStillCase& c, std::ostream* os) { *os << c.name; }
class StandingSystem : public OnLine {
protected:
    bool still = false;
    // The clock steps on; the system takes a turn every 10 ms unless it
    // stands still (but for the late turn, `lateTurnMs` into the stop).
    void run(int ms, int lateTurnMs = 0) {
        for (int t = 10; t <= ms; t += 10) {
            if (layer->turns && (!still || t == lateTurnMs)) ++*layer->turns;
            ManualClock::Advance(10);
        }
    }
};
class LampOverTurns : public StandingSystem, public ::testing::WithParamInterface<StandStillCase> {};

TEST_P(LampOverTurns, ShowsOffLineWhileTheSystemTakesNoTurnAndComesBackWhenItDoes) {
    const StandStillCase& c = GetParam();
    const QString port = QStringLiteral("Rodazed 12:Rodazed 12 MIDI 1");
    if (c.clientOpen)
        connected();
    else
        start({port}, {port}, false);
    if (c.givesTurns) layer->turns = 1000;
    int requests = 0;
    QObject::connect(&MidiService::instance(), &MidiService::globalsRequested, services.get(), [&] {
        ++requests;
        if (c.answers && !still) OnLineCheck::SetOnLine();
    });
    MidiAccess::Poll();
    run(OnLineStatus::CountMs + 100);  // the stop falls 100 ms after a look of the port watch
    const QString before = c.clientOpen && c.answers ? "ON-LINE" : "OFF-LINE";
    ASSERT_EQ(OnLineCheck::StatusShown(), before);
    shown.clear();
    requests = 0;

    still = true;
    run(1000, c.lateTurnMs);
    EXPECT_EQ(OnLineCheck::StatusShown(), QString::fromLatin1(c.whileStill)) << "a second into the stop";
    run(3000);
    EXPECT_EQ(OnLineCheck::StatusShown(), QString::fromLatin1(c.whileStill));
    EXPECT_LE(shown.size(), 1) << "shown again and again: " << shown.join(' ').toStdString();
    EXPECT_EQ(requests, 0) << "probed while the system took no turn";
    if (c.probeBeforeBackMs > 0) {
        MidiAccess::Poll();
        run(c.probeBeforeBackMs);
    }

    still = false;
    run(1000);
    EXPECT_EQ(requests, c.probesBack);
    EXPECT_EQ(OnLineCheck::StatusShown(), before) << "a second after the turns came back";
}

INSTANTIATE_TEST_SUITE_P(
    OnLine, LampOverTurns,
    ::testing::Values(StandStillCase{"TurnsStop", true, true, true, 0, "OFF-LINE", 0, 1},
                      StandStillCase{"TheTurnUnderWayEndsBeforeTheLampCouldTell", true, true, true, 700, "OFF-LINE", 0, 1},
                      StandStillCase{"TheTurnUnderWayEndsAfterTheLampWentOff", true, true, true, 950, "OFF-LINE", 0, 1},
                      StandStillCase{"AProbeMadeWhileItStandsIsMadeAnew", true, true, true, 0, "OFF-LINE", 100, 2},
                      StandStillCase{"OffLineAlready", true, true, false, 0, "OFF-LINE", 0, 0},
                      StandStillCase{"NoClientOpen", true, false, false, 0, "OFF-LINE", 0, 0},
                      StandStillCase{"ASystemThatGivesNoTurns", false, true, true, 0, "ON-LINE", 0, 0}),
    [](const ::testing::TestParamInfo<StandStillCase>& info) { return std::string(info.param.name); });

// The instrument's ports go (the lamp "OFF-LINE"), the system stands still,
// and the ports come back while it stands: the set-up window (made hidden by
// the first probe) connects them and probes. The probe's request waits for
// the turns and leaves with them, and the instrument answers it then, which
// puts the window's line on line. However long the system stood after that
// probe, within its count or long after it, the probe is made anew once the
// system takes turns again, and the lamp shows "ON-LINE" a second later.
struct HeldProbeCase {
    const char* name;
    int stoodAfterTheProbeMs;
};
void PrintTo(const HeldProbeCase& c, std::ostream* os) { *os << c.name; }
class ProbeWhileItStands : public StandingSystem, public ::testing::WithParamInterface<HeldProbeCase> {};

TEST_P(ProbeWhileItStands, IsMadeAnewOnceItTakesTurnsHoweverLongItStood) {
    const QString instrument = QStringLiteral("Rodazed 12:Rodazed 12 MIDI 1");
    ScriptedSetupWindow window;
    services->Midi().SetSetupWindow(&window);
    // The window's device display connects the remembered ports by name and
    // probes.
    window.display = [] {
        MidiClient::ReconnectRemembered(false);
        MidiAccess::Poll();
    };
    MidiConnection& connection = MidiService::instance().Connection();
    connection.SetupWindowOpened(QStringLiteral("-"));
    connected();
    layer->turns = 1000;
    // The instrument answers each request once it leaves, with its global
    // parameters.
    int requests = 0;
    bool held = false;
    const auto answer = [] {
        OnLineCheck::SetOnLine();
        emit ProtocolService::Current()->globalsAnswered();
    };
    QObject::connect(&MidiService::instance(), &MidiService::globalsRequested, services.get(), [&] {
        ++requests;
        if (still)
            held = true;
        else
            answer();
    });
    MidiAccess::Poll();
    run(OnLineStatus::CountMs + 100);
    ASSERT_EQ(OnLineCheck::StatusShown(), "ON-LINE");

    layer->DropPort(instrument);
    ASSERT_EQ(OnLineCheck::StatusShown(), "OFF-LINE");
    still = true;
    run(1000);
    requests = 0;
    layer->RestorePort(instrument);
    ASSERT_EQ(requests, 1) << "the ports that came back were not probed";
    ASSERT_EQ(layer->DestinationName(), instrument);
    run(GetParam().stoodAfterTheProbeMs);

    still = false;
    run(10);
    if (std::exchange(held, false)) answer();
    EXPECT_EQ(connection.Status().text, MidiConnection::OnLineText());
    run(1000);
    EXPECT_EQ(requests, 2) << "the probe made while the system stood was not made anew";
    EXPECT_EQ(OnLineCheck::StatusShown(), "ON-LINE")
        << "a second after the turns came back; answered: " << OnLineCheck::ON_LINE();
}

INSTANTIATE_TEST_SUITE_P(OnLine, ProbeWhileItStands,
                         ::testing::Values(HeldProbeCase{"WithinItsCount", 100},
                                           HeldProbeCase{"LongerThanItsCount", 3000}),
                         [](const ::testing::TestParamInfo<HeldProbeCase>& info) {
                             return std::string(info.param.name);
                         });

// --- lamps ---------------------------------------------------------------------

TEST_F(MidiTest, ALampLightsAtOnceAndGoesOutHalfASecondAfterTheLastTrigger) {
    auto& lamps = MIDIIndicator::M_INDI();
    QList<int> changes;
    QObject::connect(&lamps, &MIDIIndicator::lampChanged, services.get(), [&](int lamp) { changes << lamp; });
    lamps.Trigger_OUT();
    EXPECT_TRUE(lamps.M_OUT);
    EXPECT_EQ(lamps.Color(MIDIIndicator::OUT), MIDIIndicator::OutColor);
    for (int i = 0; i < 10; ++i) {  // a stream 100 ms apart
        ManualClock::Advance(100);
        lamps.Trigger_OUT();
    }
    ManualClock::Advance(499);
    EXPECT_TRUE(lamps.M_OUT);
    ManualClock::Advance(1);
    EXPECT_FALSE(lamps.M_OUT);
    EXPECT_EQ(lamps.Color(MIDIIndicator::OUT), MIDIIndicator::OffColor);
    EXPECT_EQ(changes, (QList<int>{MIDIIndicator::OUT, MIDIIndicator::OUT}));  // on, off: no repaint per trigger
}

TEST_F(MidiTest, LampsAreIndependent) {
    auto& lamps = MIDIIndicator::M_INDI();
    lamps.Trigger_IN();
    ManualClock::Advance(300);
    lamps.Trigger_KBD();
    EXPECT_EQ(lamps.Color(MIDIIndicator::KBD), MIDIIndicator::InKbdColor);
    ManualClock::Advance(200);
    EXPECT_FALSE(lamps.M_IN);
    EXPECT_TRUE(lamps.M_KBD);
    EXPECT_FALSE(lamps.M_OUT);
}

}  // namespace

// The MIDI system goes away under a connected editor (the JACK server
// stopped): the lamp turns "OFF-LINE" at once, the status line says so once,
// the client is opened again every second and on "Poll", and once it opens
// the remembered ports are connected by name and the instrument probed.
TEST_F(OnLine, TheMidiSystemGoingAwayIsShownAtOnceAndTheClientComesBack) {
    ScriptedSetupWindow window;
    services->Midi().SetSetupWindow(&window);
    int requests = 0;
    QObject::connect(&MidiService::instance(), &MidiService::globalsRequested, services.get(), [&] { ++requests; });
    MemoryMidiLayer& memory = connected();
    OnLineCheck::SetOnLine();
    OnLineCheck::TimerONLINE_Action();
    ASSERT_EQ(OnLineCheck::StatusShown(), "ON-LINE");
    shown.clear();
    requests = 0;
    int statusChanges = 0;
    QObject::connect(&MidiService::instance().Connection(), &MidiConnection::statusLineChanged, services.get(), [&] { ++statusChanges; });

    memory.LoseSystem();
    EXPECT_EQ(shown, QStringList{"OFF-LINE"});  // at once, no count
    EXPECT_EQ(OnLineCheck::StatusShown(), "OFF-LINE");
    EXPECT_EQ(MidiService::instance().Connection().Status().text, MidiConnection::SystemGoneText());
    EXPECT_EQ(statusChanges, 1);
    EXPECT_TRUE(MidiClient::currentDest().IsNone());
    EXPECT_EQ(MidiAccess::MIDI_OUT_STRING(), "Rodazed 12:Rodazed 12 MIDI 1");  // still remembered

    // Away for a while: a try every second, and "Poll" tries too; the status
    // line is told once.
    ManualClock::Advance(3000);
    EXPECT_EQ(memory.Reopens(), 3);
    MidiAccess::Poll();
    EXPECT_EQ(memory.Reopens(), 4);
    EXPECT_EQ(statusChanges, 1);
    EXPECT_EQ(requests, 0);
    EXPECT_FALSE(MidiAccess::Send_CC(0xB0, 1, 2));

    // Back: the remembered ports by name, the probe, and the retries stop.
    memory.systemBack = true;
    ManualClock::Advance(1000);
    EXPECT_EQ(memory.Reopens(), 5);
    EXPECT_EQ(memory.SourceName(MidiInput::Instrument), "Rodazed 12:Rodazed 12 MIDI 1");
    EXPECT_EQ(memory.SourceName(MidiInput::Keyboard), "Keys:Keyboard");
    EXPECT_EQ(memory.DestinationName(), "Rodazed 12:Rodazed 12 MIDI 1");
    EXPECT_GE(requests, 1);
    EXPECT_FALSE(MidiService::instance().Connection().SystemIsGone());
    ManualClock::Advance(5000);
    EXPECT_EQ(memory.Reopens(), 5);
    EXPECT_TRUE(MidiAccess::Send_CC(0xB0, 1, 2));
}
