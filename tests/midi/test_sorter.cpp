// The incoming sorter: system-exclusive assembly, NRPN pairs and their queue,
// bank and program selection, notes, sliders and the IN lamp.
#include "MidiFixture.h"

namespace {

// Plays raw packets into input 0 and checks what the sorter makes of them: whole system-exclusive
// messages collected in handed, parameter pairs queued in MidiAccess::PRMC, the bank and program
// in CurrentProgram, notes and slider values. Pairs, program choices and sliders take effect only
// when ManualClock has advanced by 10, so the tests look at the state on both sides of that step.
// Assembly runs a table of packet splits through the same fixture, with sMIDIMes as the message
// still being put together.
class Sorter : public MidiTest {
protected:
    QList<QByteArray> handed;

    void SetUp() override {
        MidiTest::SetUp();
        connected();
        // The sorter alone: whole messages are collected, not dispatched.
        QObject::disconnect(&MidiService::instance(), &MidiService::sysexReceived, nullptr, nullptr);
        // Connected after the disconnect, which drops every receiver of the signal; the other way
        // round it would drop this one too.
        QObject::connect(&MidiService::instance(), &MidiService::sysexReceived, services.get(),
                         [this](const QByteArray& m) { handed << m; });
    }
    void play(const QByteArray& packet) { layer->Play(0, packet); }
    void play(const QList<QByteArray>& packets) {
        for (const QByteArray& p : packets) play(p);
    }
};

// A dump-like message of n bytes with data 00-7F.
QByteArray dump(int n, char command = 0x03) {
    QByteArray m(n, 0);
    // The count starts again at 0 after 127, because a byte of 80 hex or above would be a status
    // byte and cut the message. The fixed bytes are written over it afterwards, so n must be at
    // least 5 to hold them all.
    for (int i = 0; i < n; ++i) m[i] = char(i % 128);
    m[0] = char(0xF0);
    m[1] = 0x01;
    m[2] = 0x2A;
    m[3] = command;
    m[n - 1] = char(0xF7);
    return m;
}

// One stream of packets, the messages it must yield and the IN lamps it must light. The lamps
// follow the packets that open a message, not the messages completed: two messages in one packet
// light it once, while a truncated message followed by a whole one lights it twice for one message
// handed over.
struct AssemblyCase {
    const char* name;
    QList<QByteArray> packets;
    QList<QByteArray> handed;
    int inLamps;
};
// Test names carry the case's name; print nothing more of it.
void PrintTo(const AssemblyCase& c, std::ostream* os) { *os << c.name; }

class Assembly : public Sorter, public ::testing::WithParamInterface<AssemblyCase> {};

TEST_P(Assembly, HandsOverWholeMessagesOneAtATime) {
    play(GetParam().packets);
    EXPECT_EQ(handed, GetParam().handed);
    EXPECT_EQ(lamps(MIDIIndicator::IN), GetParam().inLamps);
    // What stays open must begin with its F0; a tail without a start is never kept.
    EXPECT_TRUE(MidiAccess::sMIDIMes().isEmpty() || quint8(MidiAccess::sMIDIMes()[0]) == 0xF0);
}

const QByteArray D = dump(1176);
// Five bytes with one command byte: enough to be handed over, where F0F7 and F001F7 are dropped.
const QByteArray R = hex("F0012A0EF7");

INSTANTIATE_TEST_SUITE_P(
    Cases, Assembly,
    ::testing::Values(
        AssemblyCase{"one packet", {D}, {D}, 1},
        AssemblyCase{"three packets", {D.left(400), D.mid(400, 400), D.mid(800)}, {D}, 1},
        AssemblyCase{"real-time after the end", {D + hex("F8")}, {D}, 1},
        AssemblyCase{"real-time inside", {hex("F0012AF80EFEF7")}, {R}, 1},
        AssemblyCase{"real-time packet between pieces", {D.left(500), hex("F8"), D.mid(500)}, {D}, 1},
        AssemblyCase{"real-time in front of a piece", {D.left(500), hex("FA") + D.mid(500)}, {D}, 1},
        AssemblyCase{"two messages in one packet", {R + D}, {R, D}, 1},
        AssemblyCase{"continuation with nothing open", {hex("1234F7"), D.mid(1)}, {}, 0},
        AssemblyCase{"continuation after a completed message", {R, hex("1234"), hex("F7")}, {R}, 1},
        AssemblyCase{"truncated, then a new one", {D.left(600), R}, {R}, 2},
        AssemblyCase{"cut by a status byte", {hex("F0012A903CF7"), R}, {R}, 2},
        AssemblyCase{"too short to carry a command", {hex("F0F7"), hex("F001F7")}, {}, 2},
        AssemblyCase{"a stray F7 alone", {hex("F7")}, {}, 0}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and each must be
        // unique: "truncated, then a new one" becomes truncated_then_a_new_one.
        QString n = QString::fromLatin1(info.param.name);
        n.replace(u' ', u'_').remove(u',').remove(u'-');
        return n.toStdString();
    });

TEST_F(Sorter, OversizedMessageIsDroppedAndTheNextOneTaken) {
    const int limit = MidiAccess::MaxSysexSize;
    const QByteArray fits = dump(limit);
    const QByteArray tooLong = dump(limit + 1);
    // Pieces of 1000 bytes show that the limit applies to the assembled length, not to a packet.
    // The limit itself is still allowed; one byte more loses the whole message, and its remaining
    // pieces must not be taken for a new one.
    for (int i = 0; i < tooLong.size(); i += 1000) play(tooLong.mid(i, 1000));
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_TRUE(MidiAccess::sMIDIMes().isEmpty());
    for (int i = 0; i < fits.size(); i += 1000) play(fits.mid(i, 1000));
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].size(), limit);
}

TEST_F(Sorter, NrpnPairIsAppliedAfterTenMillisecondsWithoutEcho) {
    programStore();
    const int pos = *R12Module::PositionOfNRPN(8);
    // Controllers 63 and 62 hex give the number, 0 x 128 + 8 = 8; 06 and 26 hex give the value, 0
    // x 128 + 64 = 64.
    play({hex("B06300"), hex("B06208"), hex("B00600"), hex("B02640")});
    EXPECT_EQ(MidiAccess::PRMC().Count(), 1);
    EXPECT_EQ(editByte(pos), 0);
    EXPECT_EQ(lamps(MIDIIndicator::IN), 4);
    ManualClock::Advance(9);
    EXPECT_EQ(editByte(pos), 0);
    ManualClock::Advance(1);
    EXPECT_EQ(editByte(pos), 64);
    EXPECT_EQ(MidiAccess::PRMC().Count(), 0);
    EXPECT_FALSE(Declarations::LoadingNow);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(Sorter, OnePacketOfFourControllersOnAnyChannel) {
    programStore();
    const int pos = *R12Module::PositionOfNRPN(8);
    play(hex("B46300B46208B40600B42641"));
    // A packet of several controllers lights no lamp although its pair is applied; the same four
    // sent singly light it four times.
    EXPECT_EQ(lamps(MIDIIndicator::IN), 0);
    ManualClock::Advance(10);
    EXPECT_EQ(editByte(pos), 0x41);
}

TEST_F(Sorter, PairsAreQueuedWholeAndAppliedOldestFirst) {
    programStore();
    const int pos = *R12Module::PositionOfNRPN(8);
    play(hex("B06300B06208B00600"));
    // The number and the high half stay set, so each 26 hex controller queues a pair by itself.
    // The last value is 2999 % 100 = 99; applying the newest first would leave 0 in the byte.
    for (int v = 0; v < 3000; ++v) play(hex("B026") + QByteArray(1, char(v % 100)));
    EXPECT_EQ(MidiAccess::PRMC().Count(), 3000);  // far past the old 2,000 slots
    ManualClock::Advance(10);
    EXPECT_EQ(MidiAccess::PRMC().Count(), 0);
    EXPECT_EQ(editByte(pos), 2999 % 100);
}

TEST_F(Sorter, HalvesAreKeptBetweenChanges) {
    programStore();
    play({hex("B06300"), hex("B06208"), hex("B00601")});
    EXPECT_EQ(MidiAccess::PRMC().Count(), 0);  // CC 6 alone queues nothing
    play(hex("B02605"));
    // The value is joined from both halves, 1 x 128 + 5 = 133.
    EXPECT_EQ(MidiAccess::PRMC().First(), std::make_pair(qint64(8), qint64(128 + 5)));
}

TEST_F(Sorter, PairsNoParameterCarriesAreIgnored) {
    programStore();
    const QByteArray before = ModelAccess::EditedProgram()->ToByteArray();
    // Before any number arrived: 255 x 128 + 255.
    play(hex("B02605"));
    // The pair is queued even though no parameter has this number; it is sorted out when the queue
    // is applied.
    EXPECT_EQ(MidiAccess::PRMC().First().first, 32895);
    // A global parameter, and a value above a byte.
    play({hex("B06308"), hex("B06206"), hex("B00600"), hex("B02605")});
    // Number 8 does exist, but 2 x 128 + 1 = 257 does not fit in its byte.
    play({hex("B06300"), hex("B06208"), hex("B00602"), hex("B02601")});
    // A number that no descriptor carries is never byte 0.
    int unused = -1;
    for (int n = 0; n < 1024 && unused < 0; ++n)
        if (!R12Module::PositionOfNRPN(n)) unused = n;
    // Without a free number, unused would still be -1 and the halves built from it below would
    // mean nothing.
    ASSERT_GE(unused, 0);
    play({hex("B063") + QByteArray(1, char(unused / 128)), hex("B062") + QByteArray(1, char(unused % 128)),
          hex("B00600"), hex("B02609")});
    EXPECT_EQ(MidiAccess::PRMC().Count(), 4);
    ManualClock::Advance(10);
    EXPECT_EQ(ModelAccess::EditedProgram()->ToByteArray(), before);
}

TEST_F(Sorter, BankSelectAndProgramChangeLoadTheStoredProgram) {
    programStore();
    play(hex("B02001C005"));
    EXPECT_EQ(CurrentProgram::Bank(), 1);
    EXPECT_EQ(CurrentProgram::Program(), 5);
    ManualClock::Advance(10);
    EXPECT_EQ(editByte(0), 1);
    EXPECT_EQ(editByte(1), 5);

    play(hex("B02002"));  // alone: the next firing loads (2, current)
    // C1 is another channel than the bank select came on, and the program change counts all the
    // same.
    play(hex("C107"));    // before the firing: same firing, new program
    ManualClock::Advance(10);
    EXPECT_EQ(editByte(0), 2);
    EXPECT_EQ(editByte(1), 7);
}

TEST_F(Sorter, SelectionsOutsideTheInstrumentsBanksAreNotApplied) {
    programStore();
    play(hex("B02003C004"));
    ManualClock::Advance(10);
    play(hex("B02009"));       // bank 9
    play(hex("C063"));         // program 99
    // The two halves are judged apart: bank 8 is refused and bank 3 stays, while program 1 from
    // the same packet is taken.
    play(hex("B02008C001"));   // bank 8 with a program change
    EXPECT_EQ(CurrentProgram::Bank(), 3);
    EXPECT_EQ(CurrentProgram::Program(), 1);
    ManualClock::Advance(10);
    EXPECT_EQ(editByte(0), 3);  // the last valid choice, bank 3 program 1
    EXPECT_EQ(editByte(1), 1);
}

TEST_F(Sorter, OnlyTheFirstMessageOfAPacketCountsExceptControllers) {
    // A program change ends the reading of its packet, so the controller behind it leaves PAR_MSB
    // at 255, its value before any number has arrived.
    play(hex("C005B06301"));
    EXPECT_EQ(CurrentProgram::Program(), 5);
    EXPECT_EQ(MidiAccess::PAR_MSB(), 255);
    play(hex("B00764903C64B06301"));  // CC 7 stepped over, the scan ends at 90
    EXPECT_EQ(MidiAccess::PAR_MSB(), 255);
    play(hex("B063"));                // fewer than three bytes
    play(hex("B06390"));              // a value byte of 80 hex or above
    EXPECT_EQ(MidiAccess::PAR_MSB(), 255);
}

TEST_F(Sorter, ProgramChoiceBeforeTheFiringLeavesPairsQueued) {
    programStore();
    const int pos = *R12Module::PositionOfNRPN(8);
    play({hex("B06300"), hex("B06208"), hex("B00600"), hex("B02620")});
    play(hex("C002"));
    ManualClock::Advance(10);
    EXPECT_EQ(editByte(1), 2);
    // The firing that loads the program leaves the queue alone. The next pair starts the timer
    // again, and then both are applied, 20 hex first and 21 hex last.
    EXPECT_EQ(MidiAccess::PRMC().Count(), 1);
    play(hex("B02621"));
    ManualClock::Advance(10);
    EXPECT_EQ(MidiAccess::PRMC().Count(), 0);
    EXPECT_EQ(editByte(pos), 0x21);
}

TEST_F(Sorter, NotesOfTheEditorsChannelReachThePiano) {
    QList<QString> shown;
    QObject::connect(&services->Midi(), &MidiService::instrumentNote, services.get(),
                     [&](int n, bool on) { shown << QStringLiteral("%1 %2").arg(on ? "on" : "off").arg(n); });
    play(hex("903C64"));  // piano never opened
    services->Midi().State().VPiano_Win = true;
    // MIDI_CH counts from 0, so 1 matches the status bytes 91 and 81. Notes 3C and 3D hex are 60
    // and 61.
    services->Midi().State().MIDI_CH = 1;
    play(hex("913C64"));
    play(hex("913C00"));  // velocity 0 releases
    play(hex("813D40"));
    play(hex("923C64"));  // another channel
    play(hex("913C"));    // cut short
    EXPECT_EQ(shown, (QList<QString>{"on 60", "off 60", "off 61"}));
    // One lamp for each of the six packets, including those the piano does not show: the one
    // before it was opened, the one on another channel and the one cut short.
    EXPECT_EQ(lamps(MIDIIndicator::IN), 6);
}

TEST_F(Sorter, RealTimeAndEmptyPacketsChangeNothing) {
    for (const char* p : {"F8", "FA", "FC", "FE", "F1", ""}) play(hex(p));
    EXPECT_EQ(lamps(MIDIIndicator::IN), 0);
    EXPECT_FALSE(MidiService::instance().PArMIDITimer.IsRunning());
}

TEST_F(Sorter, TouchSliderValuesWaitForTheirTimer) {
    play(hex("B00E28"));
    EXPECT_EQ(TouchSliderState::mSlider_1_Value(), 40);
    EXPECT_TRUE(MidiService::instance().SliderCCITimer.IsRunning());
    ManualClock::Advance(10);
    EXPECT_FALSE(MidiService::instance().SliderCCITimer.IsRunning());
    play(hex("B00E28"));  // the same value again arms nothing
    // Only a value that differs from the last one received starts the timer.
    EXPECT_FALSE(MidiService::instance().SliderCCITimer.IsRunning());
    play(hex("B31064"));  // pressure of slider 1 on channel 4
    EXPECT_EQ(TouchSliderState::mSlider_1_Pressure(), 100);
    play(hex("B00F01B01102"));  // in a multi-message packet sliders are stepped over
    EXPECT_EQ(TouchSliderState::mSlider_2_Value(), 0);
}

TEST_F(Sorter, TheKeyboardInputNeverReachesTheSorter) {
    // Input 1 is the external keyboard; the same bytes on input 0 would set PAR_MSB to 1.
    layer->Play(1, hex("B06301"));
    EXPECT_EQ(MidiAccess::PAR_MSB(), 255);
    EXPECT_EQ(lamps(MIDIIndicator::IN), 0);
}

}  // namespace
