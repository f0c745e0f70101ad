// The instrument's ports going away while the editor runs and coming back:
// the lamp and the status line, the connections let go and made again by
// name, the probe that puts the editor on line, whether the MIDI system tells
// of its ports (JACK), is watched every half second (ALSA), or "Poll" finds
// them first.
#include "MidiFixture.h"
#include "transfer/Transfers.h"

// Named: the tests of this folder are built as one unit.
namespace port_watch {

const QString Instrument = QStringLiteral("Rodazed 12:Rodazed 12 MIDI 1");
const QString Keys = QStringLiteral("Keys:Keyboard");
const QByteArray GlobalRequest = QByteArray::fromHex("F0012A0EF7");

enum class Back { Told, Watched, Polled };
struct Case {
    const char* name;
    bool tells;  // the system tells of its ports as they change
    Back back;
};

class PortWatch : public MidiTest, public ::testing::WithParamInterface<Case> {
protected:
    QStringList statusLines;

    void SetUp() override {
        MidiTest::SetUp();
        connected();
        QObject::connect(&services->Midi().Connection(), &MidiConnection::statusLineChanged, services.get(),
                         [this] { statusLines << MidiService::instance().Connection().Status().text; });
        goOnLine();
    }
    // A probe answered: "ON-LINE" once the count ran out.
    void goOnLine() {
        MidiAccess::Poll();
        layer->Deliver(MidiInput::Instrument, hex("F0012A0F") + QByteArray(42, 1) + hex("F7"));
        ManualClock::Advance(500);
    }
    static QString lamp() { return OnLineCheck::StatusShown(); }
    bool requested() const { return sent().contains(GlobalRequest); }
};

TEST_P(PortWatch, TheInstrumentGoingIsShownAndItIsConnectedAgainByName) {
    const Case& c = GetParam();
    ASSERT_EQ(lamp(), "ON-LINE");
    layer->tellsPorts = c.tells;
    statusLines.clear();
    layer->sent.clear();

    layer->DropPort(Instrument);
    if (!c.tells) {
        EXPECT_EQ(lamp(), "ON-LINE");  // not heard yet: the watch finds it
        ManualClock::Advance(500);
    }
    EXPECT_EQ(lamp(), "OFF-LINE");
    EXPECT_FALSE(OnLineCheck::ON_LINE());
    EXPECT_TRUE(MidiClient::currentDest().IsNone());
    EXPECT_TRUE(MidiClient::currentSource().IsNone());
    EXPECT_EQ(MidiAccess::MIDI_OUT_NUMBER(), -1);
    EXPECT_EQ(MidiAccess::MIDI_OUT_STRING(), Instrument);  // remembered for the way back
    EXPECT_EQ(layer->SourceName(MidiInput::Keyboard), Keys);
    EXPECT_FALSE(MidiAccess::Send_CC(0xB0, 1, 2));
    EXPECT_FALSE(services->Transfers().Port().Ready());
    // One word on the status line, however long it stays away.
    ManualClock::Advance(3000);
    EXPECT_EQ(statusLines, QStringList{MidiConnection::InstrumentGoneText()});
    EXPECT_TRUE(sent().isEmpty());

    layer->RestorePort(Instrument);
    if (c.back == Back::Watched) {
        EXPECT_TRUE(MidiClient::currentDest().IsNone());
        ManualClock::Advance(500);
    } else if (c.back == Back::Polled) {
        MidiAccess::Poll();
    }
    EXPECT_EQ(layer->DestinationName(), Instrument);
    EXPECT_EQ(layer->SourceName(MidiInput::Instrument), Instrument);
    EXPECT_EQ(MidiAccess::MIDI_OUT_NUMBER(), 0);
    EXPECT_TRUE(requested());
    // "ON-LINE" only once the instrument answered.
    ManualClock::Advance(500);
    EXPECT_EQ(lamp(), "OFF-LINE");
    goOnLine();
    EXPECT_EQ(lamp(), "ON-LINE");
    EXPECT_TRUE(MidiAccess::Send_CC(0xB0, 1, 2));

    // Gone again: told again.
    statusLines.clear();
    layer->tellsPorts = true;
    layer->DropPort(Instrument);
    EXPECT_EQ(statusLines, QStringList{MidiConnection::InstrumentGoneText()});
}

INSTANTIATE_TEST_SUITE_P(Systems, PortWatch,
                         ::testing::Values(Case{"ToldBackWhenTold", true, Back::Told},
                                           Case{"WatchedBackWithTheWatch", false, Back::Watched},
                                           Case{"WatchedBackOnPoll", false, Back::Polled}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MidiTest, TheKeyboardGoingLeavesTheLampAndComesBackByName) {
    connected();
    OnLineCheck::SetOnLine();
    OnLineCheck::TimerONLINE_Action();
    layer->DropPort(QStringLiteral("Keys:Keyboard"));
    EXPECT_TRUE(MidiClient::currentSourceKBD().IsNone());
    EXPECT_EQ(OnLineCheck::StatusShown(), "ON-LINE");
    EXPECT_FALSE(MidiService::instance().Connection().InstrumentIsGone());
    layer->RestorePort(QStringLiteral("Keys:Keyboard"));
    EXPECT_EQ(layer->SourceName(MidiInput::Keyboard), "Keys:Keyboard");
    EXPECT_EQ(layer->SourceName(MidiInput::Instrument), Instrument);
}

}  // namespace port_watch
