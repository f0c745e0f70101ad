// The senders: every message leaves whole through the one output, the OUT
// lamp counts 256-byte pieces of sysex, and malformed messages never leave.
#include "LogLines.h"
#include "MidiFixture.h"
#include "midi/SendLedger.h"
#include "protocol/SysexExchange.h"
#include "protocol/ProgramSends.h"

namespace {

// A sysex message of n bytes: F0 01 2A, data bytes, F7.
QByteArray sysexOf(int n) {
    QByteArray m(n, 0x11);
    m[0] = char(0xF0);
    m[1] = 0x01;
    m[2] = 0x2A;
    m[n - 1] = char(0xF7);
    return m;
}

// Sends one controller change through the sender; what became of it is
// heard as "<name> left" or "<name> given up: <why>".
void sendHeard(QStringList& heard, const QString& name, int value) {
    MidiSender& sender = MidiService::instance().Sends();
    const quint64 mark = sender.Taken();
    EXPECT_TRUE(sender.SendCC(1, value));
    sender.WhenOut(mark, [&heard, name](const SendOutcome& o) {
        heard << name + (o.Left() ? QStringLiteral(" left") : QStringLiteral(" given up: ") + o.why);
        return QString();
    });
}

struct SysexCase {
    int size;
    int lamps;
};
void PrintTo(const SysexCase& c, std::ostream* os) { *os << c.size << " bytes"; }

class SysexSizes : public MidiTest, public ::testing::WithParamInterface<SysexCase> {};

TEST_P(SysexSizes, LeavesWholeAndLightsOncePerPiece) {
    connected();
    const QByteArray m = sysexOf(GetParam().size);
    EXPECT_TRUE(MidiAccess::Send_sysex(true, m));
    ASSERT_EQ(sent().size(), 1);
    EXPECT_EQ(sent()[0], m);
    EXPECT_EQ(lamps(MIDIIndicator::OUT), GetParam().lamps);
    EXPECT_TRUE(MIDIIndicator::M_INDI().M_OUT);
}

// Program dump, edit-buffer dump, playlist dump, one past a piece, a request.
INSTANTIATE_TEST_SUITE_P(Pieces, SysexSizes,
                         ::testing::Values(SysexCase{1178, 5}, SysexCase{1176, 5}, SysexCase{325, 2},
                                           SysexCase{257, 2}, SysexCase{256, 1}, SysexCase{5, 1}));

TEST_F(MidiTest, SysexBlockOfSeveralMessagesLeavesMessageByMessage) {
    connected();
    const QByteArray a = sysexOf(200), b = sysexOf(100);
    EXPECT_TRUE(MidiAccess::Send_sysex(true, a + b));
    EXPECT_EQ(sent(), (QList<QByteArray>{a, b}));
    EXPECT_EQ(lamps(MIDIIndicator::OUT), 2);  // 300 bytes: two pieces begun
}

TEST_F(MidiTest, MalformedSysexIsRefusedWhole) {
    connected();
    const QList<QByteArray> bad{
        QByteArray(),                         // nothing at all
        hex("F0012A06"),                      // no F7
        hex("F0012A9006F7"),                  // a status byte inside
        hex("012A06F7"),                      // no F0
        hex("F0012A06F7" "00" "F0012A06F7"),  // a byte between two messages
        hex("F0012A06F7F7"),                  // a stray F7 after the message
    };
    for (const QByteArray& m : bad) {
        EXPECT_FALSE(MidiAccess::Send_sysex(true, m)) << m.toHex().constData();
    }
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(lamps(MIDIIndicator::OUT), 0);
}

struct NrpnCase {
    qint64 parameter, value, channel;
    const char* wire;  // the four controller messages
};
void PrintTo(const NrpnCase& c, std::ostream* os) { *os << c.parameter << "=" << c.value; }

class NrpnWire : public MidiTest, public ::testing::WithParamInterface<NrpnCase> {};

TEST_P(NrpnWire, FourControllersOnTheEditorsChannel) {
    connected();
    services->Midi().State().MIDI_CH = GetParam().channel;
    EXPECT_TRUE(MidiAccess::Send_NRPN(GetParam().parameter, GetParam().value));
    QByteArray wire;
    for (const QByteArray& m : sent()) {
        EXPECT_EQ(m.size(), 3);
        wire += m;
    }
    EXPECT_EQ(wire.toHex(), QByteArray(GetParam().wire));
    EXPECT_EQ(lamps(MIDIIndicator::OUT), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, NrpnWire,
    ::testing::Values(NrpnCase{300, 200, 0, "b06302b0622cb00601b02648"},
                      NrpnCase{1026, 5, 15, "bf6308bf6202bf0600bf2605"},
                      NrpnCase{520, 511, 0, "b06304b06208b00603b0267f"},
                      NrpnCase{16383, 0, 3, "b3637fb3627fb30600b32600"},
                      NrpnCase{0, 0, 0, "b06300b06200b00600b02600"}));

TEST_F(MidiTest, NrpnOutsideItsRangesIsRefusedNotSentAsZero) {
    connected();
    EXPECT_FALSE(MidiAccess::Send_NRPN(520, 512));
    EXPECT_FALSE(MidiAccess::Send_NRPN(8, -1));
    EXPECT_FALSE(MidiAccess::Send_NRPN(16384, 1));
    EXPECT_FALSE(MidiAccess::Send_NRPN(-1, 1));
    services->Midi().State().MIDI_CH = 16;
    EXPECT_FALSE(MidiAccess::Send_NRPN(8, 1));
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(lamps(MIDIIndicator::OUT), 0);
}

TEST_F(MidiTest, ChannelMessagesLeaveAsGivenAndBadOnesAreRefused) {
    connected();
    EXPECT_TRUE(MidiAccess::Send_CC(0xE0 + 2, 0, 64));  // pitch bend centre
    EXPECT_TRUE(MidiAccess::Send_PR(0xC0 + 2, 98));
    EXPECT_EQ(sent(), (QList<QByteArray>{hex("E20040"), hex("C262")}));
    EXPECT_EQ(lamps(MIDIIndicator::OUT), 2);

    EXPECT_FALSE(MidiAccess::Send_CC(0xB0, 7, 200));  // data byte of 80 hex or above
    EXPECT_FALSE(MidiAccess::Send_CC(0xB0, 128, 1));
    EXPECT_FALSE(MidiAccess::Send_CC(0xC0, 5, 0));    // a program change is two bytes
    EXPECT_FALSE(MidiAccess::Send_CC(0xF8, 0, 0));
    EXPECT_FALSE(MidiAccess::Send_CC(0x40, 0, 0));
    EXPECT_FALSE(MidiAccess::Send_PR(0xC0, 128));
    EXPECT_FALSE(MidiAccess::Send_PR(0xB0, 5));
    EXPECT_EQ(sent().size(), 2);
}

TEST_F(MidiTest, NothingLeavesWithoutDestinationAndTheLampStaysDark) {
    start({}, {});
    EXPECT_FALSE(MidiAccess::Send_CC(0xB0, 1, 2));
    EXPECT_FALSE(MidiAccess::Send_sysex(true, hex("F0012A06F7")));
    EXPECT_FALSE(MIDIIndicator::M_INDI().M_OUT);
    EXPECT_EQ(lamps(MIDIIndicator::OUT), 0);
}

TEST_F(MidiTest, APlatformErrorIsReportedAndEachNrpnPartIsTried) {
    connected();
    layer->failSends = true;
    EXPECT_FALSE(MidiAccess::Send_NRPN(300, 200));
    EXPECT_FALSE(MidiAccess::Send_sysex(true, sysexOf(600)));
    EXPECT_EQ(lamps(MIDIIndicator::OUT), 0);
}

// A refused sysex is news for the user when a destination is connected (not
// without one: the status line says so already), told once for its cause:
// refused again and again, by the port or by another one connected, it is not
// told again until a message left; refused because the OS update holds the
// sends it is only logged. Queued output the platform gives up on later is
// told by whoever sent it (below); what the platform only counted, not
// knowing which messages they were, is told in its words.
TEST_F(MidiTest, RefusedOutputIsToldOncePerCause) {
    QStringList told, queued;
    QObject::connect(&MidiService::instance().Sends(), &MidiSender::sendRefused, services.get(),
                     [&](const QString& t) { told << t; });
    QObject::connect(&MidiService::instance(), &MidiService::userMessage, services.get(),
                     [&](const QString& t) { queued << t; });
    start({}, {});
    EXPECT_FALSE(MidiAccess::Send_sysex(true, sysexOf(600)));
    EXPECT_TRUE(told.isEmpty());

    MidiClient::Stop();
    connected();
    layer->failSends = true;
    EXPECT_FALSE(MidiAccess::Send_sysex(true, sysexOf(600) + sysexOf(600)));
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], "Not all MIDI data could be sent: 0 of 1200 bytes went out; the last 1200 bytes were not sent.");
    // The same cause: every later request refused, none told.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(SysexExchange::Dump_Request(6, 0, 0));
    EXPECT_EQ(told.size(), 1);
    // Part of a run of messages left: the port took messages again, so the
    // refusal that follows is news, and says how much went out.
    layer->failSends = false;
    layer->sendsLeft = 1;
    EXPECT_FALSE(MidiAccess::Send_sysex(true, sysexOf(600) + sysexOf(400)));
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[1], "Not all MIDI data could be sent: 600 of 1000 bytes went out; the last 400 bytes were not sent.");
    // The output connected anew (as the port search does), still refusing.
    MidiClient::ConnectOutput();
    ASSERT_TRUE(layer->DestinationOpen());
    EXPECT_FALSE(MidiAccess::Send_sysex(true, sysexOf(5)));
    EXPECT_EQ(told.size(), 2);

    // Held by the OS update: refused, and nothing told, then or after.
    layer->sendsLeft = -1;
    ASSERT_TRUE(MidiAccess::Send_sysex(true, sysexOf(5)));
    MidiService::instance().Sends().HoldSends(true);
    EXPECT_FALSE(MidiAccess::Send_sysex(true, sysexOf(5)));
    MidiService::instance().Sends().HoldSends(false);
    EXPECT_TRUE(MidiAccess::Send_sysex(true, sysexOf(5)));
    EXPECT_EQ(told.size(), 2);

    EXPECT_TRUE(queued.isEmpty());
    MidiClient::MessagesLost(QStringLiteral("3 MIDI message(s) too long for the JACK port were not sent."), {});
    EXPECT_EQ(queued, QStringList{"3 MIDI message(s) too long for the JACK port were not sent."});
}

// What waits on the messages sent hears what became of its own messages:
// at once what left as it was sent; what waited in the layer's queue once it
// left, or as given up when the layer gave it up; one a running cycle was
// sending when the rest was given up leaves, and is heard as left (those
// after it wait for it, heard in order); and as given up once the layer is
// gone. What nobody sent in their own words is told by nobody.
TEST_F(MidiTest, WhatWaitsOnTheMessagesSentHearsHowItsOwnWentOut) {
    MemoryMidiLayer& l = connected();
    MidiSender& sender = MidiService::instance().Sends();
    QStringList heard, told;
    QObject::connect(&sender, &MidiSender::notSent, services.get(), [&](const QString& t) { told << t; });
    const auto send = [&heard](const char* name, int value) { sendHeard(heard, QString::fromLatin1(name), value); };
    send("A", 1);
    EXPECT_EQ(heard, QStringList{"A left"});
    l.holdSends = true;
    send("B", 2);
    send("C", 3);
    send("D", 4);
    ManualClock::Advance(1000);
    EXPECT_EQ(heard, QStringList{"A left"});
    l.Release(1);
    EXPECT_EQ(heard, (QStringList{"A left", "B left"}));
    l.Claim(1);  // C is being sent by a running cycle
    l.GiveUpWaiting(QStringLiteral("the MIDI server has gone away"));
    EXPECT_EQ(heard.size(), 2) << "heard before the message a cycle was sending left";
    l.Release();
    EXPECT_EQ(heard, (QStringList{"A left", "B left", "C left", "D given up: the MIDI server has gone away"}));
    EXPECT_EQ(sent().size(), 3);  // A, B, C; D never
    send("E", 5);
    MidiService::instance().DropLayer();
    EXPECT_EQ(heard.last(), "E given up: the MIDI output was closed");
    EXPECT_EQ(heard.size(), 5);
    EXPECT_TRUE(told.isEmpty());
}

// Every send ends: messages that wait while the MIDI system takes none of
// them for MidiOut::PatienceMs are given up, counted from the last one that
// left; one a running cycle is sending is not, and leaves with it. Nothing
// is looked at once nothing waits.
TEST_F(MidiTest, WhatWaitsWhileNothingLeavesIsGivenUpAfterThePatience) {
    MemoryMidiLayer& l = connected();
    QStringList heard;
    const auto send = [&heard](int value) { sendHeard(heard, QString::number(value), value); };
    l.holdSends = true;
    send(1);
    send(2);
    send(3);
    ManualClock::Advance(MidiOut::PatienceMs / 2);
    l.Release(1);  // something left: the count starts anew
    ManualClock::Advance(MidiOut::PatienceMs - 1);
    EXPECT_EQ(heard, QStringList{"1 left"});
    l.Claim(1);
    ManualClock::Advance(1);
    EXPECT_EQ(heard, QStringList{"1 left"}) << "the message a cycle is sending holds what follows it";
    l.Release();
    EXPECT_EQ(heard, (QStringList{"1 left", "2 left", "3 given up: " + MidiSender::PatienceText()}));
    EXPECT_EQ(MidiSender::PatienceText(), "the MIDI system took nothing for 8 seconds");
    // Nothing more waits: the patience does not count any more.
    send(4);
    l.holdSends = false;
    l.Release();
    ManualClock::Advance(3 * MidiOut::PatienceMs);
    EXPECT_EQ(heard.last(), "4 left");
    EXPECT_EQ(heard.size(), 4);
}

// Every send ends in the truth after any number of give-ups: with the output
// taking nothing for minutes while the user goes on, each message given up
// by the patience or by another road (the output changed), the reasons
// changing from one to the next, each is heard given up for its own reason
// after its whole patience, and nothing waits once the last was given up:
// the patience rests (no give-up while nothing waits), and a later message
// over the stopped output gets its whole patience again.
TEST_F(MidiTest, AfterAnyNumberOfGiveUpsEachMessageGetsItsWholePatience) {
    MemoryMidiLayer& l = connected();
    QStringList heard;
    const auto send = [&heard](int i) { sendHeard(heard, QString::number(i), i % 128); };
    const QString closed = QStringLiteral("the MIDI output was closed");
    l.holdSends = true;
    const int rounds = 2 * int(SendLedger::CompactPast) + 2;
    for (int i = 0; i < rounds; ++i) {
        SCOPED_TRACE(i);
        send(i);
        if (i % 2) {
            ManualClock::Advance(1000);
            l.GiveUpWaiting(closed);
            ASSERT_EQ(heard.size(), i + 1);
            EXPECT_EQ(heard.last(), QStringLiteral("%1 given up: ").arg(i) + closed);
            continue;
        }
        ManualClock::Advance(MidiOut::PatienceMs - 1);
        ASSERT_EQ(heard.size(), i) << "given up before its patience ran out";
        ManualClock::Advance(1);
        ASSERT_EQ(heard.size(), i + 1);
        EXPECT_EQ(heard.last(), QStringLiteral("%1 given up: ").arg(i) + MidiSender::PatienceText());
    }
    const LogLines log("r12.midi");
    ManualClock::Advance(4 * MidiOut::PatienceMs);
    EXPECT_TRUE(log.Lines().isEmpty()) << log.Lines().join(" | ").toStdString();
    send(rounds);
    ManualClock::Advance(MidiOut::PatienceMs - 1);
    EXPECT_EQ(heard.size(), rounds) << "given up before its patience ran out";
    ManualClock::Advance(1);
    EXPECT_EQ(heard.size(), rounds + 1);
}

// Messages a layer gave up without a word (its failure notice did not reach
// the sender) are heard by what waits on them at the latest when the
// patience runs out, and nothing waiting is given up then.
TEST_F(MidiTest, WhatALayerGaveUpWithoutAWordIsHeardWhenThePatienceRunsOut) {
    MemoryMidiLayer& l = connected();
    QStringList heard;
    l.holdSends = true;
    sendHeard(heard, QStringLiteral("A"), 2);
    l.SetFailureNotice({});
    l.GiveUpWaiting(QStringLiteral("the MIDI server has gone away"));
    EXPECT_TRUE(heard.isEmpty());
    const LogLines log("r12.midi");
    ManualClock::Advance(MidiOut::PatienceMs);
    EXPECT_EQ(heard, QStringList{"A given up: the MIDI server has gone away"});
    EXPECT_FALSE(log.Lines().join(' ').contains("what waits is given up")) << log.Lines().join(" | ").toStdString();
}

// One give-up, one log line, written by whoever hears of it: in the words of
// the senders whose messages it gave up where they had words, else in the
// layer's (messages whose senders say nothing of them, or that nobody waits
// on), also when those senders hear of it only once a message a cycle was
// sending before them has left; what the layer only counted is logged as it
// tells it.
TEST_F(MidiTest, AGiveUpWritesOneLogLine) {
    MemoryMidiLayer& l = connected();
    MidiSender& sender = MidiService::instance().Sends();
    const QString why = QStringLiteral("the MIDI output was closed");
    struct Case {
        const char* what;
        std::function<void()> send;
        QString line;
        std::function<void()> after = {};  // what comes after the give-up
    };
    const auto withWords = [&](const QString& words) {
        const quint64 mark = sender.Taken();
        EXPECT_TRUE(sender.SendCC(1, 2));
        sender.WhenOut(mark, [words](const SendOutcome& o) {
            return o.Left() || words.isEmpty() ? QString() : words + o.why;
        });
    };
    const Case cases[] = {
        {"a sender with words", [&] { withWords(QStringLiteral("the knob was not turned: ")); },
         "the knob was not turned: " + why},
        {"senders without words", [&] { withWords({}), withWords({}); },
         "2 MIDI message(s) were not sent: " + why + "."},
        {"nobody waiting", [&] { EXPECT_TRUE(sender.SendNRPN(300, 200)); },
         "4 MIDI message(s) were not sent: " + why + "."},
        {"a sender with words behind a message a cycle is sending",
         [&] {
             withWords(QStringLiteral("the first knob was not turned: "));
             withWords(QStringLiteral("the knob was not turned: "));
             l.Claim(1);
         },
         "the knob was not turned: " + why, [&] { l.Release(1); }},
        {"senders without words behind a message a cycle is sending",
         [&] {
             withWords({}), withWords({});
             l.Claim(1);
         },
         "1 MIDI message(s) were not sent: " + why + ".", [&] { l.Release(1); }},
    };
    l.holdSends = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.send();
        const LogLines log("r12.midi");
        l.GiveUpWaiting(why);
        if (c.after) c.after();
        EXPECT_EQ(log.Lines(), QStringList{c.line});
    }
    const LogLines log("r12.midi");
    MidiClient::MessagesLost(QStringLiteral("3 MIDI message(s) too long for the JACK port were not sent."), {});
    EXPECT_EQ(log.Lines(), QStringList{"3 MIDI message(s) too long for the JACK port were not sent."});
}

TEST_F(MidiTest, PlaylistDumpLayout) {
    for (auto& list : R12Module::PLAY_LIST) list.InitializeMe();
    QByteArray empty = hex("F0012A5C") + QByteArray(320, 0) + hex("F7");
    EXPECT_EQ(ProgramSends::MakePlayListSysex(), empty);

    // Entry 0 of playlist 1 and entry 39 of playlist 3, in the data-file form.
    QByteArray block(320, 0);
    block[80 + 0] = 5;        // playlist 1, bank of entry 0
    block[80 + 40 + 0] = 12;  // playlist 1, program of entry 0
    block[240 + 39] = 7;
    block[240 + 40 + 39] = 98;
    for (int j = 0; j < 4; ++j) R12Module::PLAY_LIST[j].LoadMe(j, block);
    const QByteArray m = ProgramSends::MakePlayListSysex();
    ASSERT_EQ(m.size(), 325);
    EXPECT_EQ(m[84], 5);
    EXPECT_EQ(m[85], 12);
    EXPECT_EQ(m[322], 7);
    EXPECT_EQ(m[323], 98);
    EXPECT_EQ(quint8(m[324]), 0xF7);

    connected();
    EXPECT_TRUE(MidiAccess::Send_sysex(true, m));
    EXPECT_EQ(lamps(MIDIIndicator::OUT), 2);
    for (auto& list : R12Module::PLAY_LIST) list.InitializeMe();
}

TEST_F(MidiTest, MidiChannelIsSentOnTheOldChannelThenFollowed) {
    connected();
    services->Midi().State().MIDI_CH = 2;
    EXPECT_TRUE(MidiAccess::SetMidiChannel(5));
    EXPECT_EQ(sent().first(), hex("B26308"));  // NRPN 1026 on the old channel 3
    EXPECT_EQ(sent().last(), hex("B22605"));
    EXPECT_EQ(EditorChannel::Channel(), 4);
    EXPECT_TRUE(MidiAccess::SetMidiChannel(0));  // all channels: the editor sends on 1
    EXPECT_EQ(EditorChannel::Channel(), 0);
    EXPECT_FALSE(MidiAccess::SetMidiChannel(17));
    EXPECT_EQ(EditorChannel::Channel(), 0);
}

}  // namespace
