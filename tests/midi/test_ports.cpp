// The client, its ports and endpoints: start-up by remembered names, the port
// search (again for an instrument switched on later), activation, enumeration
// after devices change, the port file and shutdown; and the display names of
// the RtMidi layer.
#include "MidiFixture.h"
#include "model/ModelState.h"
#include "model/ModelEvents.h"
#include "protocol/ProtocolService.h"

#include "core/PreferencesFolder.h"
#include "midi/RtMidiLayer.h"

namespace {

const QString Instrument = QStringLiteral("Rodazed 12:Rodazed 12 MIDI 1");

void writePortFile(const QStringList& lines) { ASSERT_TRUE(PreferencesFolder::WriteSettingsLines(PreferencesFolder::MidiPortFile, lines)); }
QStringList portFile() { return PreferencesFolder::ReadSettingsLines(PreferencesFolder::MidiPortFile); }

TEST_F(MidiTest, FirstStartConnectsNothingThenTheSearchFindsTheInstrument) {
    QList<qint64> requests;
    QObject::connect(&MidiService::instance(), &MidiService::globalsRequested, services.get(), [&] { requests << 14; });
    start({"Other:Synth", "RODAZED 12:first", "Rodazed 12:second"}, {"Other:Synth", "rodazed 12:out A", "Rodazed 12:out B"});
    EXPECT_EQ(MidiAccess::MIDI_IN_NUMBER(), -1);
    EXPECT_EQ(MidiAccess::MIDI_OUT_NUMBER(), -1);
    EXPECT_EQ(MidiAccess::MIDI_KBD_NUMBER(), -1);
    EXPECT_FALSE(layer->DestinationOpen());
    EXPECT_TRUE(MidiService::instance().SearchForIF.IsRunning());

    ManualClock::Advance(999);
    EXPECT_FALSE(layer->DestinationOpen());
    ManualClock::Advance(1);
    EXPECT_EQ(layer->SourceName(MidiInput::Instrument), "Rodazed 12:second");  // the last matching source
    EXPECT_EQ(layer->DestinationName(), "rodazed 12:out A");                   // the first matching destination
    EXPECT_EQ(MidiAccess::MIDI_IN_NUMBER(), 2);
    EXPECT_EQ(MidiAccess::MIDI_OUT_NUMBER(), 1);
    EXPECT_EQ(MidiAccess::MIDI_OUT_STRING(), "rodazed 12:out A");
    EXPECT_EQ(requests, QList<qint64>{14});
    EXPECT_FALSE(MidiService::instance().SearchForIF.IsRunning());
}

// Nothing remembered and no instrument at start: the search by name runs
// again when the devices change while no output is connected, so an
// instrument switched on later is found (the port watch hears of it); once
// an output is connected a further device is left alone.
TEST_F(MidiTest, AnInstrumentSwitchedOnAfterAFirstStartIsFoundByName) {
    int requests = 0;
    QObject::connect(&MidiService::instance(), &MidiService::globalsRequested, services.get(), [&] { ++requests; });
    start({"Other:Synth"}, {"Other:Synth"});
    ManualClock::Advance(1000);
    ASSERT_FALSE(layer->DestinationOpen());
    layer->tellsPorts = false;
    layer->PlugIn(Instrument);
    EXPECT_FALSE(layer->DestinationOpen()) << "not heard of before the port watch looks";
    ManualClock::Advance(500);
    EXPECT_EQ(layer->SourceName(MidiInput::Instrument), Instrument);
    EXPECT_EQ(layer->DestinationName(), Instrument);
    EXPECT_EQ(MidiAccess::MIDI_OUT_STRING(), Instrument);
    EXPECT_EQ(requests, 1);

    layer->tellsPorts = true;
    layer->PlugIn("Rodazed 12:second");
    EXPECT_EQ(layer->SourceName(MidiInput::Instrument), Instrument);
    EXPECT_EQ(layer->DestinationName(), Instrument);
    EXPECT_EQ(requests, 1);
}

TEST_F(MidiTest, SearchMatchesOnlyTheTenCharacterPrefix) {
    for (const auto& [name, match] : std::vector<std::pair<QString, bool>>{
             {"Rodazed 12:x", true}, {"RODAZED 12", true}, {"rodazed 12 Sim:in", true},
             {"Rodazed12:x", false}, {"Rodazed 1", false}, {"", false}, {"My Rodazed 12", false}})
        EXPECT_EQ(MidiConnection::MatchesInstrument(name), match) << name.toStdString();
}

TEST_F(MidiTest, AMatchingSourceWithoutDestinationConnectsWithoutProbe) {
    int requests = 0;
    QObject::connect(&MidiService::instance(), &MidiService::globalsRequested, services.get(), [&] { ++requests; });
    start({Instrument}, {"Other:Synth"});
    ManualClock::Advance(1000);
    EXPECT_EQ(layer->SourceName(MidiInput::Instrument), Instrument);
    EXPECT_FALSE(layer->DestinationOpen());
    EXPECT_EQ(requests, 0);
}

TEST_F(MidiTest, RememberedNamesAreConnectedAtStartLastOfEqualNames) {
    writePortFile({"0", "0", "0", "Dup:port", "Dup:port", "Out:port", "on", "off", "on", "on"});
    start({"Dup:port", "Keys:k", "Dup:port"}, {"X:x", "Out:port"});
    EXPECT_EQ(MidiAccess::MIDI_IN_NUMBER(), 2);
    EXPECT_EQ(MidiAccess::MIDI_KBD_NUMBER(), 2);  // both inputs on the same source
    EXPECT_EQ(MidiAccess::MIDI_OUT_NUMBER(), 1);
    EXPECT_EQ(MidiClient::currentSource().occurrence, 1);
    EXPECT_EQ(layer->DestinationName(), "Out:port");
    EXPECT_TRUE(layer->SourceOpen(MidiInput::Keyboard));
    EXPECT_TRUE(MidiAccess::ClockOn());
    EXPECT_FALSE(MidiAccess::RealTmCnt());
    EXPECT_TRUE(MidiAccess::VsysexOn());
    EXPECT_TRUE(services->Midi().State().XP_ON);
}

TEST_F(MidiTest, AnAbsentRememberedPortStaysRemembered) {
    writePortFile({"3", "4", "5", "Gone:in", "", "Gone:out", "off", "on", "off", "off"});
    start({"Other:in"}, {"Other:out"});
    EXPECT_EQ(MidiAccess::MIDI_IN_NUMBER(), -1);
    EXPECT_EQ(MidiAccess::MIDI_OUT_NUMBER(), -1);
    EXPECT_TRUE(MidiService::instance().SearchForIF.IsRunning());
    MidiClient::Stop();
    const QStringList l = portFile();
    EXPECT_EQ(l.mid(0, 10), (QStringList{"-1", "-1", "-1", "Gone:in", "", "Gone:out", "off", "on", "off", "off"}));
}

TEST_F(MidiTest, ActivationWithMinusOneDisconnectsAndForgets) {
    connected();
    services->Midi().State().MIDI_OUT_NUMBER = -1;
    MidiClient::ConnectOutput();
    EXPECT_FALSE(layer->DestinationOpen());
    EXPECT_TRUE(MidiAccess::MIDI_OUT_STRING().isEmpty());
    MidiClient::Stop();
    EXPECT_EQ(portFile()[5], "");
}

TEST_F(MidiTest, ANumberPastTheTableLeavesThePortUnconnected) {
    connected();
    services->Midi().State().MIDI_OUT_NUMBER = 7;
    MidiClient::ConnectOutput();
    EXPECT_FALSE(layer->DestinationOpen());
    EXPECT_EQ(MidiAccess::MIDI_OUT_STRING(), Instrument);  // remembered as before
}

TEST_F(MidiTest, AFailedOpenRecordsNothingAsConnected) {
    start({"A:a"}, {"B:b"});
    layer->destinations = QStringList{"C:c"};  // gone between the enumeration and the open
    services->Midi().State().MIDI_OUT_NUMBER = 0;
    MidiClient::ConnectOutput();
    EXPECT_FALSE(layer->DestinationOpen());
    EXPECT_TRUE(MidiClient::currentDest().IsNone());
    EXPECT_TRUE(MidiAccess::MIDI_OUT_STRING().isEmpty());
}

TEST_F(MidiTest, AfterDevicesChangeTheNumbersFollowTheConnectedEndpoints) {
    start({"A:a", Instrument}, {Instrument});
    ManualClock::Advance(1000);
    ASSERT_EQ(MidiAccess::MIDI_IN_NUMBER(), 1);
    layer->sources.prepend("New:n");
    layer->destinations = QStringList{"New:n", "B:b", Instrument};
    MidiClient::ListDevices();
    EXPECT_EQ(MidiAccess::MIDIPORT_IN_COUNT(), 3);
    EXPECT_EQ(MidiAccess::MIDIPORT_IN_NAME()[3], Instrument);
    EXPECT_EQ(MidiAccess::MIDI_IN_NUMBER(), 2);
    EXPECT_EQ(MidiAccess::MIDI_OUT_NUMBER(), 2);
    // Reconnecting by number now takes the same endpoint again.
    MidiClient::ConnectInput();
    EXPECT_EQ(layer->SourceName(MidiInput::Instrument), Instrument);

    layer->destinations.removeLast();  // the instrument unplugged
    MidiClient::ListDevices();
    EXPECT_EQ(MidiAccess::MIDI_OUT_NUMBER(), -1);
}

TEST_F(MidiTest, StartResetsTheNrpnReceiver) {
    services->Midi().State().PAR_MSB = 3;
    services->Midi().State().PAR_LSB = 7;
    start({}, {});
    EXPECT_EQ(MidiAccess::PAR_MSB(), 255);
    EXPECT_EQ(MidiAccess::PAR_LSB(), 255);
}

TEST_F(MidiTest, NoMidiSystemIsReportedAndStartUpGoesOn) {
    // In a box that waits for nothing: the tries go on behind it.
    QStringList messages, boxes;
    QObject::connect(services.get(), &R12Services::userMessage, [&](const QString& m) { messages << m; });
    QObject::connect(services.get(), &R12Services::notice, [&](const QString& m) { boxes << m; });
    start({}, {}, false);
    EXPECT_EQ(boxes, QStringList{"Couldn't create a MIDI Client..."});
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(MidiAccess::MIDIPORT_IN_COUNT(), 0);
    // The set-up window's status line says so, also after a probe.
    MidiService& service = MidiService::instance();
    service.Connection().SetupWindowOpened(QStringLiteral("-"));
    EXPECT_EQ(service.Connection().Status().text, MidiConnection::NoMidiSystemText());
    MidiAccess::Poll();
    ManualClock::Advance(500);  // the window's tick leaves it as it is, steady
    EXPECT_EQ(service.Connection().Status().text, MidiConnection::NoMidiSystemText());
    EXPECT_TRUE(service.Connection().Status().visible);
    EXPECT_EQ(service.Connection().Status().rgb, MidiConnection::OffLineColor);
    service.Connection().SetupWindowClosed();
    EXPECT_TRUE(MidiService::instance().SearchForIF.IsRunning());
    ManualClock::Advance(1000);
    EXPECT_FALSE(MidiAccess::Send_CC(0xB0, 1, 1));
    MidiClient::Stop();
    EXPECT_EQ(portFile().size() >= 10, true);
}

// No MIDI system at start, one a moment later (a JACK server started after
// the editor): the client is tried every second, with no word more than the
// start's, and once it opens the instrument is found by its name, connected
// and probed, as after a system that came back; then the tries stop.
TEST_F(MidiTest, AMidiSystemThatComesAfterTheStartIsTakenUp) {
    QStringList messages, withdrawn;
    QObject::connect(services.get(), &R12Services::userMessage, [&](const QString& m) { messages << m; });
    QObject::connect(services.get(), &R12Services::notice, [&](const QString& m) { messages << m; });
    QObject::connect(services.get(), &R12Services::noticeWithdrawn, [&](const QString& m) { withdrawn << m; });
    int requests = 0;
    QObject::connect(&MidiService::instance(), &MidiService::globalsRequested, services.get(), [&] { ++requests; });
    MemoryMidiLayer& memory = start({"Other:Synth", Instrument}, {"Other:Synth", Instrument}, false);
    MidiConnection& connection = MidiService::instance().Connection();

    ManualClock::Advance(3000);
    EXPECT_EQ(memory.Reopens(), 3);
    EXPECT_EQ(connection.SystemState(), MidiConnection::System::Unavailable);
    EXPECT_EQ(requests, 0);

    EXPECT_TRUE(withdrawn.isEmpty());
    memory.systemBack = true;
    ManualClock::Advance(1000);
    EXPECT_EQ(connection.SystemState(), MidiConnection::System::Open);
    // The start's box is no longer true: it goes by itself.
    EXPECT_EQ(withdrawn, QStringList{"Couldn't create a MIDI Client..."});
    ManualClock::Advance(1000);  // the search by name, as at start
    EXPECT_EQ(memory.SourceName(MidiInput::Instrument), Instrument);
    EXPECT_EQ(memory.DestinationName(), Instrument);
    EXPECT_EQ(MidiAccess::MIDI_OUT_STRING(), Instrument);
    EXPECT_GE(requests, 1);
    EXPECT_TRUE(MidiAccess::Send_CC(0xB0, 1, 2));

    ManualClock::Advance(5000);
    EXPECT_EQ(memory.Reopens(), 4);
    EXPECT_EQ(messages, QStringList{"Couldn't create a MIDI Client..."});
}

// Records the order of the shutdown steps (and outlives nothing it should not).
class LoggingLayer : public MemoryMidiLayer {
public:
    explicit LoggingLayer(QStringList* log) : m_log(log) {}
    ~LoggingLayer() override { *m_log << "destroyed"; }
    void CloseSource(MidiInput input) override {
        *m_log << (input == MidiInput::Instrument ? "close in" : "close kbd");
        MemoryMidiLayer::CloseSource(input);
    }
    void CloseDestination() override {
        *m_log << (portFile().isEmpty() ? "close out" : "close out after the port file");
        MemoryMidiLayer::CloseDestination();
    }
    void Shutdown() noexcept override {
        *m_log << "shutdown";
        MemoryMidiLayer::Shutdown();
    }

private:
    QStringList* m_log;
};

TEST_F(MidiTest, ShutdownWritesThePortFileThenDisconnectsThenCloses) {
    QStringList log;
    auto l = std::make_unique<LoggingLayer>(&log);
    l->sources = QStringList{Instrument, "Keys:Keyboard"};
    l->destinations = QStringList{Instrument};
    services->StartMidi(std::move(l));
    ManualClock::Advance(1000);
    services->Midi().State().MIDI_KBD_NUMBER = 1;
    MidiClient::ConnectKeyboard();
    services->Midi().State().ClockOn = true;
    log.clear();

    MidiClient::Stop();
    EXPECT_EQ(log, (QStringList{"close out after the port file", "close in", "close kbd", "shutdown"}));
    EXPECT_EQ(MidiClient::Layer(), nullptr);
    // A client that closes aside is waited for when the service goes, after
    // the quit's saves.
    services->Midi().ResetForTests();
    EXPECT_EQ(log.last(), "destroyed");
    EXPECT_EQ(portFile().mid(0, 10),
              (QStringList{"0", "0", "1", Instrument, "Keys:Keyboard", Instrument, "on", "on", "off", "off"}));
    // Twice, and without any client: still quiet.
    EXPECT_NO_THROW(MidiClient::Stop());
}

TEST_F(MidiTest, ThePortFileIsCheckedAsItIsRead) {
    writePortFile({"12abc", "-7", "99999999", QStringLiteral("Bad\tname\x01"), QString(2000, u'x'), "", "ON", "", "yes", ""});
    MidiClient::ReadPortFile();
    EXPECT_EQ(MidiAccess::MIDI_IN_NUMBER(), 0);
    EXPECT_EQ(MidiAccess::MIDI_OUT_NUMBER(), -1);
    EXPECT_EQ(MidiAccess::MIDI_KBD_NUMBER(), -1);
    EXPECT_EQ(MidiAccess::MIDI_IN_STRING(), "Bad name");
    EXPECT_TRUE(MidiAccess::MIDI_KBD_STRING().isEmpty());
    EXPECT_FALSE(MidiAccess::ClockOn());   // only "on" switches it on
    EXPECT_TRUE(MidiAccess::RealTmCnt());  // only "off" switches it off
    EXPECT_FALSE(MidiAccess::VsysexOn());
    PreferencesFolder::MidiPortSettings untouched;
    EXPECT_TRUE(PreferencesFolder::ReadWrite_MIDI("X", untouched));
}

TEST_F(MidiTest, AMissingOrShortPortFileChangesNothing) {
    services->Midi().State().MIDI_IN_NUMBER = 2;
    services->Midi().State().MIDI_OUT_STRING = "Kept:out";
    services->Midi().State().RealTmCnt = false;
    MidiClient::ReadPortFile();
    writePortFile({"3", "4", "5"});
    MidiClient::ReadPortFile();
    EXPECT_EQ(MidiAccess::MIDI_IN_NUMBER(), 2);
    EXPECT_EQ(MidiAccess::MIDI_OUT_STRING(), "Kept:out");
    EXPECT_FALSE(MidiAccess::RealTmCnt());
}

// --- RtMidi names --------------------------------------------------------------

TEST(RtMidiNames, DisplayNamesAreStable) {
    struct Case {
        const char* raw;
        const char* api;
        const char* display;
    };
    for (const Case& c : {Case{"Rodazed 12:Rodazed 12 MIDI 1 20:0", "ALSA", "Rodazed 12:Rodazed 12 MIDI 1"},
                          Case{"Midi Through:Midi Through Port-0 14:0", "ALSA", "Midi Through:Midi Through Port-0"},
                          Case{"Rodazed 12 Sim:Rodazed 12 Sim", "JACK", "Rodazed 12 Sim:Rodazed 12 Sim"},
                          Case{"Rodazed 12 1", "WinMM", "Rodazed 12"},
                          Case{"Rodazed 12", "CoreMIDI", "Rodazed 12"},
                          Case{"Bad\nname\r\n 20:1", "ALSA", "Bad name"}})
        EXPECT_EQ(RtMidiLayer::DisplayName(QString::fromLatin1(c.raw), QString::fromLatin1(c.api)),
                  QString::fromLatin1(c.display))
            << c.raw;
}

TEST(RtMidiNames, OwnPortsAreKnownByTheClientName) {
    EXPECT_TRUE(RtMidiLayer::IsOwnPort("CoreMIDI:outport", "CoreMIDI"));
    EXPECT_TRUE(RtMidiLayer::IsOwnPort("CoreMIDI-01:inport", "CoreMIDI"));
    EXPECT_FALSE(RtMidiLayer::IsOwnPort("CoreMIDIx:inport", "CoreMIDI"));
    EXPECT_FALSE(RtMidiLayer::IsOwnPort("CoreMIDI-x:inport", "CoreMIDI"));
    EXPECT_FALSE(RtMidiLayer::IsOwnPort("Rodazed 12 Sim:Rodazed 12 Sim", "CoreMIDI"));
    EXPECT_FALSE(RtMidiLayer::IsOwnPort("CoreMIDI", "CoreMIDI"));
}

}  // namespace

// The composition root owns every timer of the services; shutting down
// stops them all, and destroying the root leaves no service behind.
TEST_F(MidiTest, ShutdownStopsEveryTimerAndTheRootTakesItsServicesAlong) {
    connected();
    MidiService& midi = services->Midi();
    MIDIIndicator& lamps = services->Lamps();
    ServiceTimer& watchdog = services->Protocol().Watchdog;
    QList<ServiceTimer*> timers{&midi.TimerNote, &midi.PArMIDITimer, &midi.SliderCCITimer,
                                &midi.SearchForIF, &midi.TimerConn, &midi.OnLine().Count(), &watchdog};
    for (ServiceTimer* t : timers) t->SetMode(ServiceTimer::Repeating);
    lamps.Trigger_IN();
    lamps.Trigger_OUT();

    services->Shutdown();
    for (ServiceTimer* t : timers) EXPECT_FALSE(t->IsRunning()) << t->Period();
    ManualClock::Advance(1000);
    EXPECT_TRUE(lamps.M_IN);  // its count was stopped: the lamp never went out
    EXPECT_EQ(MidiClient::Layer(), nullptr);

    const Model::State* rootState = &services->State();
    services.reset();
    EXPECT_EQ(MidiService::Current(), nullptr);
    EXPECT_EQ(MIDIIndicator::Current(), nullptr);
    EXPECT_EQ(ProtocolService::Current(), nullptr);
    EXPECT_NE(Model::Attached(), rootState);
}

// A message for the user with nobody to show it is reported, not dropped.
TEST_F(MidiTest, AMessageWithNobodyToShowItIsReported) {
    ModelAccess::ShowMessage(QStringLiteral("Check connection."));
    EXPECT_TRUE(Seams::WasMissing("user messages"));

    Seams::ResetForTests();
    QStringList messages;
    QObject::connect(services.get(), &R12Services::userMessage, [&](const QString& m) { messages << m; });
    ModelAccess::ShowMessage(QStringLiteral("Check connection."));
    EXPECT_EQ(messages, QStringList{"Check connection."});
    EXPECT_FALSE(Seams::WasMissing("user messages"));
}
