// The port choice without widgets: the lists and their selections after each
// enumeration, following endpoints by name, the connection of chosen ports,
// the keyboard rules, and the connection timer's watch of the endpoints.
#include "setupwin/MidiPortChoice.h"

#include <optional>

#include "SetupFixture.h"

using namespace setupwin_test;

namespace {

const QString Thru = QStringLiteral("Thru:Out");

class PortChoice : public SetupTest, public MidiHooks::SetupWindow {
protected:
    // Made over the test's service once it is attached.
    std::optional<MidiPortChoice> choice;
    int changes = 0;

    void SetUp() override {
        SetupTest::SetUp();
        choice.emplace(MidiPorts(*midi), Core::Current().LoadFlag);
        choice->Changed = [this] { ++changes; };
        midi->SetSetupWindow(this);
    }
    // The window's part: only its device display.
    void Ensure() override {}
    void Show() override {}
    void DisplayDevices() override { choice->DisplayDevices(); }

    // Started with the instrument found by the search, and shown.
    void startFound(const QStringList& sources, const QStringList& destinations) {
        start(sources, destinations);
        ManualClock::Advance(1000);
        choice->DisplayDevices();
    }

    QString connectedIn() const { return MidiClient::currentSource().name; }
    QString connectedOut() const { return MidiClient::currentDest().name; }
    QString connectedKbd() const { return MidiClient::currentSourceKBD().name; }
};

TEST_F(PortChoice, TheDisplayListsTheEndpointsAndSelectsTheConnectedPorts) {
    startFound({Keys, Instrument}, {Thru, Instrument});
    EXPECT_EQ(choice->cbi.rows, (QStringList{Keys, Instrument}));
    EXPECT_EQ(choice->cbk.rows, choice->cbi.rows);
    EXPECT_EQ(choice->Cbo.rows, (QStringList{Thru, Instrument}));
    EXPECT_EQ(choice->cbi.selected, 1);
    EXPECT_EQ(choice->Cbo.selected, 1);
    EXPECT_EQ(choice->cbk.selected, -1);
    EXPECT_FALSE(choice->ChKbd);
    EXPECT_EQ(MidiAccess::MIDI_IN_NUMBER(), 1);
    EXPECT_EQ(MidiAccess::MIDI_OUT_NUMBER(), 1);
    EXPECT_EQ(MidiAccess::MIDI_KBD_NUMBER(), -1);
    EXPECT_GT(changes, 0);
    EXPECT_FALSE(Declarations::LoadingNow);
    // The display probes: "Not Connected" until the instrument answers.
    EXPECT_EQ(status().text, "Not Connected");
    EXPECT_EQ(layer->sent.last().bytes, GlobalRequest);
}

TEST_F(PortChoice, NothingConnectedSelectsNothingAndKeepsNoNumber) {
    start({Keys, Synth}, {Thru});
    midi->State().MIDI_IN_NUMBER = 1;  // a number that no connection backs
    choice->DisplayDevices();
    EXPECT_EQ(choice->cbi.selected, -1);
    EXPECT_EQ(choice->Cbo.selected, -1);
    EXPECT_EQ(MidiAccess::MIDI_IN_NUMBER(), -1);
    EXPECT_EQ(MidiAccess::MIDI_OUT_NUMBER(), -1);
}

TEST_F(PortChoice, AnEmptySystemGivesEmptyListsAndNoNumbers) {
    start({}, {});
    choice->DisplayDevices();
    EXPECT_EQ(choice->cbi.Count(), 0);
    EXPECT_EQ(choice->Cbo.Count(), 0);
    EXPECT_EQ(MidiAccess::MIDI_IN_NUMBER(), -1);
    EXPECT_EQ(MidiAccess::MIDI_OUT_NUMBER(), -1);
    EXPECT_FALSE(choice->ChKbd);
}

TEST_F(PortChoice, AnEndpointThatHasGoneGivesMinusOneNeverAnotherPort) {
    startFound({Keys, Instrument}, {Instrument, Thru});
    layer->sources.removeAll(Instrument);
    layer->destinations.removeAll(Instrument);
    choice->DisplayDevices();
    EXPECT_EQ(MidiAccess::MIDI_IN_NUMBER(), -1);
    EXPECT_EQ(MidiAccess::MIDI_OUT_NUMBER(), -1);
    EXPECT_EQ(choice->cbi.selected, -1);
    EXPECT_EQ(choice->Cbo.selected, -1);
    // The ports are closed, nothing is sent to the port that took its place.
    EXPECT_TRUE(connectedIn().isEmpty());
    EXPECT_TRUE(connectedOut().isEmpty());
    EXPECT_FALSE(layer->DestinationOpen());
    // The names stay remembered for the port file.
    EXPECT_EQ(MidiAccess::MIDI_IN_STRING(), Instrument);
    EXPECT_EQ(MidiAccess::MIDI_OUT_STRING(), Instrument);
}

TEST_F(PortChoice, AnEndpointThatComesBackIsConnectedAgainByName) {
    startFound({Keys, Instrument}, {Instrument});
    layer->sources.removeAll(Instrument);
    layer->destinations.clear();
    choice->DisplayDevices();
    // It comes back at another place, behind a new device.
    layer->sources = QStringList{Synth, Keys, Instrument};
    layer->destinations = QStringList{Thru, Instrument};
    layer->sent.clear();
    choice->DisplayDevices();
    EXPECT_EQ(MidiAccess::MIDI_IN_NUMBER(), 2);
    EXPECT_EQ(MidiAccess::MIDI_OUT_NUMBER(), 1);
    EXPECT_EQ(choice->cbi.selected, 2);
    EXPECT_EQ(choice->Cbo.selected, 1);
    EXPECT_EQ(layer->SourceName(MidiInput::Instrument), Instrument);
    EXPECT_EQ(layer->DestinationName(), Instrument);
    EXPECT_EQ(globalRequests(), 1);
    EXPECT_EQ(layer->sent.last().destination, Instrument);
}

TEST_F(PortChoice, TheSelectionFollowsTheNameWhenEndpointsMove) {
    startFound({Keys, Instrument}, {Instrument});
    layer->sources = QStringList{Instrument, Synth, Keys};  // the instrument now first
    choice->DisplayDevices();
    EXPECT_EQ(choice->cbi.selected, 0);
    EXPECT_EQ(MidiAccess::MIDI_IN_NUMBER(), 0);
    EXPECT_EQ(choice->cbi.rows[choice->cbi.selected], Instrument);
}

TEST_F(PortChoice, OfEquallyNamedEndpointsTheSameOneIsFoundAgain) {
    const QString twin = QStringLiteral("Hub:Port");
    start({twin, twin, Keys}, {twin});
    choice->DisplayDevices();
    choice->Cbo_Change(0);
    choice->cbi_Change(1);  // the second of the two
    ASSERT_EQ(MidiClient::currentSource().occurrence, 1);
    layer->sources = QStringList{Keys};
    choice->DisplayDevices();
    layer->sources = QStringList{twin, Keys, twin};
    choice->DisplayDevices();
    EXPECT_EQ(MidiAccess::MIDI_IN_NUMBER(), 2);
    EXPECT_EQ(choice->cbi.selected, 2);
}

TEST_F(PortChoice, APortWhoseNameCannotBeReadKeepsARowThatCannotBeChosen) {
    start({QString(), Keys, Instrument}, {Thru});
    choice->DisplayDevices();
    ASSERT_EQ(choice->cbi.Count(), 3);  // the rows do not shift against the names
    EXPECT_FALSE(choice->cbi.Choosable(0));
    EXPECT_TRUE(choice->cbi.Choosable(2));
    choice->Cbo_Change(0);
    layer->sent.clear();
    choice->cbi_Change(0);
    EXPECT_TRUE(connectedIn().isEmpty());
    EXPECT_EQ(globalRequests(), 0);
    choice->cbi_Change(2);
    EXPECT_EQ(connectedIn(), Instrument);
    EXPECT_EQ(MidiAccess::MIDI_IN_NUMBER(), 2);
}

TEST_F(PortChoice, BothListsMustBeChosenBeforeEitherIsConnected) {
    start({Keys, Synth}, {Thru, Synth});
    choice->DisplayDevices();
    layer->sent.clear();
    choice->cbi_Change(1);
    EXPECT_TRUE(connectedIn().isEmpty());
    EXPECT_EQ(globalRequests(), 0);
    EXPECT_EQ(choice->cbi.selected, 1);  // shown, not yet connected
    choice->Cbo_Change(1);
    EXPECT_EQ(connectedIn(), Synth);
    EXPECT_EQ(connectedOut(), Synth);
    EXPECT_EQ(MidiAccess::MIDI_IN_NUMBER(), 1);
    EXPECT_EQ(MidiAccess::MIDI_OUT_NUMBER(), 1);
    EXPECT_EQ(MidiAccess::MIDI_OUT_STRING(), Synth);
    EXPECT_EQ(globalRequests(), 1);
}

TEST_F(PortChoice, AChoiceWhileTheProgramSelectsConnectsNothing) {
    start({Keys, Synth}, {Thru});
    choice->DisplayDevices();
    Declarations::LoadingNow = true;
    choice->Cbo_Change(0);
    choice->cbi_Change(1);
    Declarations::LoadingNow = false;
    EXPECT_TRUE(connectedIn().isEmpty());
    EXPECT_TRUE(connectedOut().isEmpty());
}

TEST_F(PortChoice, AChosenEndpointThatHasGoneMeanwhileIsNotConnected) {
    start({Keys, Synth}, {Thru});
    choice->DisplayDevices();
    choice->Cbo_Change(0);
    // The endpoint list changes and is enumerated elsewhere before the
    // user's choice of a row that still shows the old endpoint.
    layer->sources = QStringList{Keys};
    MidiClient::ListDevices();
    choice->cbi_Change(1);
    EXPECT_TRUE(connectedIn().isEmpty());
    EXPECT_EQ(choice->cbi.rows, QStringList{Keys});  // shown anew
    EXPECT_EQ(choice->cbi.selected, -1);
}

TEST_F(PortChoice, PortTablesHaveNoFixedSize) {
    QStringList many;
    for (int i = 0; i < 300; ++i) many << QStringLiteral("Hub:Port %1").arg(i + 1);
    start(many, many);
    choice->DisplayDevices();
    EXPECT_EQ(choice->cbi.Count(), 300);
    choice->Cbo_Change(299);
    choice->cbi_Change(298);
    EXPECT_EQ(connectedIn(), "Hub:Port 299");
    EXPECT_EQ(connectedOut(), "Hub:Port 300");
}

// --- the keyboard input ----------------------------------------------------------

class KeyboardChoice : public PortChoice {
protected:
    void SetUp() override {
        PortChoice::SetUp();
        startFound({Instrument, Keys, Synth}, {Instrument});  // instrument input on row 0
    }
};

TEST_F(KeyboardChoice, TheBoxOnConnectsTheSelectedKeyboardRow) {
    choice->cbk_Change(1);  // box off: the keyboard stays off
    EXPECT_TRUE(connectedKbd().isEmpty());
    choice->ChKbd_Clicked(true);
    EXPECT_TRUE(choice->ChKbd);
    EXPECT_EQ(connectedKbd(), Keys);
    EXPECT_EQ(MidiAccess::MIDI_KBD_NUMBER(), 1);
    EXPECT_EQ(MidiAccess::MIDI_KBD_STRING(), Keys);
    choice->cbk_Change(2);  // moving the selection moves the keyboard input
    EXPECT_EQ(connectedKbd(), Synth);
}

TEST_F(KeyboardChoice, TheBoxOffDisconnectsAndForgetsTheKeyboard) {
    choice->cbk_Change(1);
    choice->ChKbd_Clicked(true);
    choice->ChKbd_Clicked(false);
    EXPECT_TRUE(connectedKbd().isEmpty());
    EXPECT_TRUE(MidiAccess::MIDI_KBD_STRING().isEmpty());
    EXPECT_EQ(MidiAccess::MIDI_KBD_NUMBER(), -1);
}

TEST_F(KeyboardChoice, TheKeyboardIsNeverPutOnTheInstrumentsInput) {
    choice->ChKbd_Clicked(true);  // no keyboard row chosen yet: the box stays on, nothing connects
    EXPECT_TRUE(connectedKbd().isEmpty());
    choice->cbk_Change(0);  // the instrument's row
    EXPECT_TRUE(connectedKbd().isEmpty());
    EXPECT_EQ(choice->cbk.selected, 0);  // shown selected all the same
    choice->ChKbd_Clicked(false);
    choice->ChKbd_Clicked(true);  // both lists on one row: the box goes off again
    EXPECT_FALSE(choice->ChKbd);
    EXPECT_TRUE(connectedKbd().isEmpty());
}

TEST_F(KeyboardChoice, TakingTheKeyboardsRowForTheInstrumentClearsTheBox) {
    choice->cbk_Change(1);
    choice->ChKbd_Clicked(true);
    choice->cbi_Change(1);
    EXPECT_FALSE(choice->ChKbd);
    EXPECT_EQ(connectedIn(), Keys);
    EXPECT_EQ(connectedKbd(), Keys);  // the keyboard port itself stays as it was
}

TEST_F(KeyboardChoice, AKeyboardThatComesBackIsConnectedAgainAndItsBoxLit) {
    choice->cbk_Change(1);
    choice->ChKbd_Clicked(true);
    layer->sources.removeAll(Keys);
    choice->DisplayDevices();
    EXPECT_FALSE(choice->ChKbd);
    EXPECT_EQ(MidiAccess::MIDI_KBD_NUMBER(), -1);
    EXPECT_EQ(MidiAccess::MIDI_KBD_STRING(), Keys);
    layer->sources.append(Keys);
    choice->DisplayDevices();
    EXPECT_TRUE(choice->ChKbd);
    EXPECT_EQ(choice->cbk.selected, 2);
    EXPECT_EQ(layer->SourceName(MidiInput::Keyboard), Keys);
}

// --- the connection timer ----------------------------------------------------------

TEST_F(PortChoice, OffLineTheTimerBlinksFollowsTheInstrumentAwayAndBackAndEndsOnLine) {
    start({Keys, Instrument}, {Instrument});
    MidiService::instance().Connection().SetupWindowOpened(QStringLiteral("-"));  // the answer reaches its status line
    ManualClock::Advance(1000);
    choice->DisplayDevices();
    ASSERT_EQ(status().text, "Not Connected");
    EXPECT_TRUE(status().visible);
    ManualClock::Advance(500);
    EXPECT_FALSE(status().visible);  // blinking, nothing else changed
    EXPECT_EQ(choice->cbi.selected, 1);

    layer->sources.removeAll(Instrument);
    layer->destinations.clear();
    ManualClock::Advance(500);
    EXPECT_EQ(choice->cbi.rows, QStringList{Keys});
    EXPECT_EQ(MidiAccess::MIDI_IN_NUMBER(), -1);
    EXPECT_EQ(status().text, "Not Connected");
    EXPECT_TRUE(MidiService::instance().TimerConn.IsRunning());

    layer->sources.append(Instrument);
    layer->destinations.append(Instrument);
    layer->sent.clear();
    ManualClock::Advance(500);
    EXPECT_EQ(choice->cbi.selected, 1);
    EXPECT_EQ(layer->SourceName(MidiInput::Instrument), Instrument);
    EXPECT_EQ(globalRequests(), 1);

    answerFrom(Instrument);
    EXPECT_EQ(status().text, MidiConnection::OnLineText());
    ManualClock::Advance(500);
    EXPECT_FALSE(MidiService::instance().TimerConn.IsRunning());
    EXPECT_TRUE(status().visible);
}

}  // namespace
