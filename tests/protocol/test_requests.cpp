// Dump requests, program and edit-buffer dumps sent, program writes, the
// bank queue and the edit-buffer requests made for tools with their watchdog.
#include "core/ServiceTimer.h"
#include "model/ProgramFields.h"
#include "model/ModelState.h"

#include "core/SevenInEight.h"
#include "protocol/ProgramSends.h"
#include "proto_fixture.h"
#include "protocol/ProtocolState.h"

namespace {

// Tells whether all bytes between the first and the last are below 0x80, as MIDI demands of data
// inside a system exclusive message. The framing F0 and F7 are skipped, and a message of two bytes
// or fewer passes because nothing is left to check.
bool sevenBitBody(const QByteArray& m) {
    for (int i = 1; i + 1 < m.size(); ++i)
        if (quint8(m[i]) >= 0x80) return false;
    return true;
}

class Requests : public ProtoTest {};

// One call of Dump_Request and the exact message it must send. onLineTest marks the kinds that
// take the instrument off line when they are sent.
struct RequestCase {
    qint64 kind, bank, program;
    const char* bytes;  // empty: nothing is sent
    bool onLineTest;
};

// The kind becomes the byte after the F0 01 2A header, so 14 gives 0E and 93 gives 5D. Kind 5
// alone adds its address: bank 2, program 17 is sent as 02 11. The other kinds ignore bank and
// program.
TEST_F(Requests, EveryKindBuildsItsMessageAndOnlyKinds6And14TestTheConnection) {
    const RequestCase cases[] = {
        {5, 2, 17, "F0012A050211F7", false},
        {5, 0, 0, "F0012A050000F7", false},
        {5, 7, 98, "F0012A050762F7", false},
        {6, 3, 9, "F0012A06F7", true},
        {14, 0, 0, "F0012A0EF7", true},
        {93, 5, 5, "F0012A5DF7", false},
        // refused: unknown kinds and addresses outside the instrument
        {7, 0, 0, "", false},
        {0, 0, 0, "", false},
        {-1, 0, 0, "", false},
        {5, 8, 0, "", false},
        {5, 0, 99, "", false},
        {5, -1, 3, "", false},
        {5, 200, 3, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " bank " << c.bank << " program " << c.program);
        wire.clear();
        // Has to be set again for each row, because kinds 6 and 14 clear it and the next row would
        // otherwise start off line.
        wire.setOnLine(true);
        const bool sent = SysexExchange::Dump_Request(c.kind, c.bank, c.program);
        const QByteArray expected = hex(c.bytes);
        // The return value must agree with the wire: true exactly when a message went out.
        EXPECT_EQ(sent, !expected.isEmpty());
        if (expected.isEmpty()) {
            EXPECT_TRUE(wire.sent().isEmpty());
        } else {
            ASSERT_EQ(wire.sent().size(), 1);
            EXPECT_EQ(wire.sent()[0], expected);
        }
        EXPECT_EQ(wire.onLine(), !c.onLineTest);
    }
}

TEST_F(Requests, UnknownKindAfterAWriteDoesNotSendTheWriteAgain) {
    // A successful write goes first so that a whole message has just been built. The refused
    // request after it must return false and leave the wire empty.
    ASSERT_TRUE(ProgramSends::Send_Write_Program(program(SimInstrument::makeImage(3, "W")), 1, 1, true));
    wire.clear();
    EXPECT_FALSE(SysexExchange::Dump_Request(7, 0, 0));
    EXPECT_TRUE(wire.sent().isEmpty());
}

TEST_F(Requests, DumpsOfKnownImagesRoundTripThroughThePacking) {
    // Images whose bytes cover every value, all high bits set, all clear.
    const QByteArray images[] = {SimInstrument::makeImage(11, "ROUND TRIP"), QByteArray(1024, char(0xFF)),
                                 QByteArray(1024, char(0x00)), QByteArray(1024, char(0x80))};
    for (const QByteArray& image : images) {
        const ProgramImage p = program(image);
        const QByteArray dump = ProgramSends::BuildProgramDump(p, 3, 42);
        // 1024 bytes are 146 groups of seven and 2 left over. Packed, that is 146 * 8 + 3 = 1171
        // bytes, and with 6 of header and the closing F7 it comes to 1178.
        ASSERT_EQ(dump.size(), 1178);
        EXPECT_EQ(dump.left(6), hex("F0012A02032A"));
        EXPECT_EQ(quint8(dump.back()), 0xF7);
        EXPECT_TRUE(sevenBitBody(dump));
        EXPECT_EQ(SevenInEight::UnPackData(dump), image);

        const QByteArray edit = ProgramSends::BuildEditBufferDump(p);
        // The edit buffer has no address, so its header is two bytes shorter and the dump is 1176
        // long. UnPackData gets the whole message in both cases and has to find the start of the
        // data itself.
        ASSERT_EQ(edit.size(), 1176);
        EXPECT_EQ(edit.left(4), hex("F0012A03"));
        EXPECT_EQ(quint8(edit.back()), 0xF7);
        EXPECT_TRUE(sevenBitBody(edit));
        EXPECT_EQ(SevenInEight::UnPackData(edit), image);
    }
}

TEST_F(Requests, SlotsOutsideTheInstrumentBuildNoDumpAndSendNothing) {
    const ProgramImage good = program(SimInstrument::makeImage(5, "GOOD"));
    // The pairs lie just past each end of both ranges, 0-7 for banks and 0-98 for slots. Bank 128
    // would not even fit in a seven-bit data byte.
    for (auto [bank, slot] : {std::pair<qint64, qint64>{8, 0}, {0, 99}, {-1, 0}, {0, -1}, {128, 0}}) {
        EXPECT_TRUE(ProgramSends::BuildProgramDump(good, bank, slot).isEmpty());
        EXPECT_FALSE(BankQueue::AppendProgram(good, bank, slot));
    }
    EXPECT_TRUE(wire.sent().isEmpty());
    EXPECT_TRUE(BankQueue::Dumps().isEmpty());
    // The edit buffer still holds the image the fixture started with, so a refused slot does not
    // touch it either.
    EXPECT_EQ(editImage(), SimInstrument::makeImage(1, "EDITOR START"));
}

TEST_F(Requests, WriteOutsideTheInstrumentsSlotsChangesNothing) {
    const ProgramImage p = program(SimInstrument::makeImage(9, "OUTSIDE"));
    // The update flag is passed as true on purpose: even then a refused write must redraw no bank,
    // show no name and send no dump.
    for (auto [bank, slot] : {std::pair<qint64, qint64>{8, 10}, {0, 99}, {-1, 5}, {3, -1}}) {
        SCOPED_TRACE(testing::Message() << bank << "/" << slot);
        EXPECT_FALSE(ProgramSends::Send_Write_Program(p, bank, slot, true));
    }
    EXPECT_TRUE(wire.sent().isEmpty());
    EXPECT_TRUE(updatedBanks.isEmpty());
    EXPECT_TRUE(view.names.isEmpty());
    EXPECT_FALSE(ModelAccess::Slot(8, 10));
    EXPECT_FALSE(ModelAccess::Slot(0, 99));
}

TEST_F(Requests, WriteStoresACopySendsTheDumpAndRedrawsOnlyWithUpdate) {
    // The slot is given another program first, so finding the new image there proves that the
    // write replaced it. 7/98 is the last slot of the instrument.
    ModelAccess::SetSlot(7, 98, program(SimInstrument::makeImage(20, "OLD")));
    ProgramImage p = program(SimInstrument::makeImage(21, "NEW"));

    ASSERT_TRUE(ProgramSends::Send_Write_Program(p, 7, 98, false));
    ASSERT_EQ(wire.sent().size(), 1);
    EXPECT_EQ(wire.sent()[0], ProgramSends::BuildProgramDump(p, 7, 98));
    EXPECT_TRUE(updatedBanks.isEmpty());

    const auto stored = ModelAccess::Slot(7, 98);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ToByteArray(), p.ToByteArray());
    // Changes the caller's image after the write. If the store shared its data with the caller,
    // both would still compare equal in the next check.
    p.SetByte(0, 99);
    EXPECT_NE(stored->ToByteArray(), p.ToByteArray());  // later changes do not reach the store

    ASSERT_TRUE(ProgramSends::Send_Write_Program(p, 2, 4, true));
    // Lists bank 2 alone, so the earlier write to bank 7 without update has not been redrawn later
    // either.
    EXPECT_EQ(updatedBanks, QList<int>{2});
}

TEST_F(Requests, EditProgramSendShowsFirstOnlyWhenAsked) {
    const ProgramImage p = program(SimInstrument::makeImage(30, "TO EDIT"));
    const QByteArray startImage = editImage();

    // Without the show flag the dump goes to the instrument while the editor's own edit buffer and
    // display stay as they were.
    ASSERT_TRUE(ProgramSends::Send_Edit_Program(p, false));
    EXPECT_EQ(editImage(), startImage);
    EXPECT_TRUE(view.names.isEmpty());
    ASSERT_EQ(wire.sent().size(), 1);
    EXPECT_EQ(wire.sent()[0], ProgramSends::BuildEditBufferDump(p));

    // The wire has to be empty here, because lcdAtWireCount records how many messages had left
    // when the name was shown, and 0 is the value that proves the order.
    wire.clear();
    ASSERT_TRUE(ProgramSends::Send_Edit_Program(p, true));
    EXPECT_EQ(editImage(), p.ToByteArray());
    ASSERT_EQ(view.names.size(), 1);
    EXPECT_EQ(view.names[0].trimmed(), QByteArray("TO EDIT"));
    EXPECT_EQ(view.lcdAtWireCount[0], 0);  // shown before the dump left
    // Just the dump has left: showing the program must not send its parameters one by one. The
    // loading flag has to be off again afterwards.
    EXPECT_EQ(wire.sent().size(), 1);
    EXPECT_FALSE(Declarations::LoadingNow);
}

// The model calls the senders through hooks. Comparing with the builders' output shows that bank,
// slot and image arrive unchanged and that each hook leads to its own kind of dump.
TEST_F(Requests, ModelHooksReachTheSenders) {
    ProgramImage p = program(SimInstrument::makeImage(31, "HOOKED"));
    ModelSenders::CallWriteProgramSender(p, 1, 2, true);
    ModelSenders::CallEditProgramSender(p, false);
    ASSERT_EQ(wire.sent().size(), 2);
    EXPECT_EQ(wire.sent()[0], ProgramSends::BuildProgramDump(p, 1, 2));
    EXPECT_EQ(wire.sent()[1], ProgramSends::BuildEditBufferDump(p));
}

TEST_F(Requests, BankQueueHoldsWholeBanksInOrder) {
    for (int bank : {0, 1})
        for (int slot = 0; slot < 99; ++slot)
            ModelAccess::SetSlot(bank, slot, program(SimInstrument::makeImage(bank * 100 + slot, "Q")));
    // The second argument says whether the queue is emptied first. Bank 0 starts it afresh and
    // bank 1 is added behind, which gives 2 * 99 = 198 dumps.
    EXPECT_EQ(BankQueue::AppendBank(0, true), 99);
    EXPECT_EQ(BankQueue::AppendBank(1, false), 99);
    ASSERT_EQ(BankQueue::Dumps().size(), 198);
    for (int i = 0; i < 198; ++i) {
        const QByteArray& m = BankQueue::Dumps()[i];
        ASSERT_EQ(m.size(), 1178);
        // Position i belongs to bank i / 99 and slot i % 99. Dump 100, for example, must carry
        // bank 1, slot 1 and the image made from seed 101.
        EXPECT_EQ(quint8(m[4]), i / 99);
        EXPECT_EQ(quint8(m[5]), i % 99);
        EXPECT_EQ(SevenInEight::UnPackData(m), SimInstrument::makeImage((i / 99) * 100 + i % 99, "Q"));
    }
    // fresh starts again
    EXPECT_EQ(BankQueue::AppendBank(1, true), 99);
    EXPECT_EQ(BankQueue::Dumps().size(), 99);
    EXPECT_TRUE(wire.sent().isEmpty());
}

TEST_F(Requests, BankQueueLeavesOutEmptySlotsAndForeignBanks) {
    ModelAccess::SetSlot(2, 0, program(SimInstrument::makeImage(1, "ONLY")));
    Model::Current().Store().ClearSlot(2, 1);  // holds no program
    // The count returned is of dumps queued, not of slots looked at. The banks refused below add
    // nothing and, with fresh off, leave this one dump in place.
    EXPECT_EQ(BankQueue::AppendBank(2, true), 1);
    EXPECT_EQ(BankQueue::AppendBank(8, false), 0);
    EXPECT_EQ(BankQueue::AppendBank(-1, false), 0);
    EXPECT_EQ(BankQueue::Dumps().size(), 1);
}

// --- the edit buffer asked for on behalf of a tool ------------------------------

struct ToolCase {
    // Ties together the parts of one tool's request: the call that makes it, the mark that says an
    // answer is awaited, and the member of the tool seam that gets the program. The mark is a
    // pointer, so a test sees its present state.
    const char* name;
    void (*request)();
    bool* mark;
    std::function<void(const ProgramImage&)> RecordingTools::*receiver;
};

class ToolRequests : public ProtoTest {
protected:
    QList<ToolCase> tools() {
        // Taking these addresses relies on the WaitingFor functions returning references to
        // lasting flags, not copies.
        return {{"copy", SysexExchange::RequestForCopy, &SysexExchange::WaitingForCopy(),
                 &RecordingTools::copy},
                {"phantom", SysexExchange::RequestForPhantom, &SysexExchange::WaitingForPhantom(),
                 &RecordingTools::phantom},
                {"write", SysexExchange::RequestForWrite, &SysexExchange::WaitingForWrite(),
                 &RecordingTools::write}};
    }
    // Each case starts with no mark pending and the watchdog stopped.
    void noMarks() {
        // Needed between cases, since a request that gets no answer leaves its mark set and the
        // timer running, and the next case would inherit both.
        services->Protocol().Watchdog.SetMode(ServiceTimer::Off);
        Protocol::Current().WriteAdd = {};
    }
};

TEST_F(ToolRequests, RequestSetsTheMarkSendsTheEditBufferRequestAndArmsTheWatchdog) {
    for (const ToolCase& t : tools()) {
        SCOPED_TRACE(t.name);
        noMarks();
        wire.clear();
        // Starts on line so that the drop to off line seen below can be put down to the request
        // itself, which is of kind 6.
        wire.setOnLine(true);
        t.request();
        EXPECT_TRUE(*t.mark);
        ASSERT_EQ(wire.sent().size(), 1);
        EXPECT_EQ(wire.sent()[0], hex("F0012A06F7"));
        EXPECT_FALSE(wire.onLine());
        // Single mode with a period of 1000 ms gives one warning for each request and not a
        // repeated one.
        EXPECT_EQ(SysexExchange::Watchdog().GetMode(), ServiceTimer::Single);
        EXPECT_EQ(SysexExchange::Watchdog().Period(), 1000);
    }
}

TEST_F(ToolRequests, AnswerGoesToTheToolClearsTheMarkAndSilencesTheWatchdog) {
    const QByteArray image = SimInstrument::makeImage(50, "FOR THE TOOL");
    for (const ToolCase& t : tools()) {
        SCOPED_TRACE(t.name);
        noMarks();
        messages.clear();
        QList<QByteArray> got;
        // Assigned through the member pointer, so the same body serves all three tools. It refers
        // to the list of this round, which is why it is taken out again at the end of the round.
        toolSeam.*t.receiver = [&got](const ProgramImage& p) { got << p.ToByteArray(); };
        bool writeWindow = false;
        toolWindows.opened = [&](Tool t) { writeWindow = writeWindow || t == Tool::WriteProgram; };

        t.request();
        wire.receive(SimInstrument::editBufferDump(image));

        EXPECT_EQ(editImage(), image);  // stored and shown as usual
        EXPECT_EQ(view.names.last().trimmed(), QByteArray("FOR THE TOOL"));
        ASSERT_EQ(got.size(), 1);
        EXPECT_EQ(got[0], image);
        EXPECT_FALSE(*t.mark);
        EXPECT_FALSE(SysexExchange::Watchdog().IsRunning());
        // Twice the watchdog's period, so a timer still running would have fired. The direct call
        // after it shows that the cleared mark alone is enough to keep it silent.
        wire.advance(2000);
        SysexExchange::WatchdogRanOut();  // even if it fired now
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_FALSE(writeWindow);
        toolSeam.*t.receiver = nullptr;
    }
}

TEST_F(ToolRequests, WatchdogWarnsOnlyForAMarkStillPending) {
    for (const ToolCase& t : tools()) {
        SCOPED_TRACE(t.name);
        noMarks();
        messages.clear();
        int writeWindow = 0;
        toolWindows.opened = [&](Tool t) { writeWindow += t == Tool::WriteProgram; };
        t.request();
        // Called directly, without moving the clock, to test what the watchdog does apart from
        // when it does it. An unanswered write still opens its window once after the warning; copy
        // and phantom open none.
        SysexExchange::WatchdogRanOut();
        EXPECT_EQ(messages, QStringList{"Check connection."});
        EXPECT_EQ(writeWindow, t.mark == &SysexExchange::WaitingForWrite() ? 1 : 0);
        EXPECT_FALSE(SysexExchange::WaitingForCopy() || SysexExchange::WaitingForPhantom() ||
                     SysexExchange::WaitingForWrite());
    }
    messages.clear();
    SysexExchange::WatchdogRanOut();  // nothing pending: silent
    EXPECT_TRUE(messages.isEmpty());

    // A copy and a write both waiting: a box for each, then the write window.
    int writeWindow = 0;
    toolWindows.opened = [&](Tool t) { writeWindow += t == Tool::WriteProgram; };
    // The marks are independent: the second request does not replace the first, and a single run
    // of the watchdog settles both.
    SysexExchange::RequestForCopy();
    SysexExchange::RequestForWrite();
    SysexExchange::WatchdogRanOut();
    EXPECT_EQ(messages, QStringList({"Check connection.", "Check connection."}));
    EXPECT_EQ(writeWindow, 1);
    EXPECT_FALSE(SysexExchange::WaitingForCopy() || SysexExchange::WaitingForWrite());
}

TEST_F(ToolRequests, WatchdogFiresByItselfAfterOneSecond) {
    SysexExchange::RequestForPhantom();
    // One millisecond short of the period nothing may have happened yet, and the mark must still
    // be waiting. The last millisecond brings both the warning and the clearing of the mark.
    wire.advance(999);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(SysexExchange::WaitingForPhantom());
    wire.advance(1);
    EXPECT_EQ(messages, QStringList{"Check connection."});
    EXPECT_FALSE(SysexExchange::WaitingForPhantom());
}

TEST_F(ToolRequests, AnswerAfterTheWatchdogFiredIsStillStoredButGoesToNoTool) {
    int got = 0;
    toolSeam.phantom = [&got](const ProgramImage&) { ++got; };
    SysexExchange::RequestForPhantom();
    // Lets the watchdog run out, which clears the mark. The answer that follows is then an
    // ordinary edit-buffer dump, so it is stored and the tool's receiver is not called.
    wire.advance(1000);
    const QByteArray image = SimInstrument::makeImage(61, "LATE");
    wire.receive(SimInstrument::editBufferDump(image));
    EXPECT_EQ(editImage(), image);
    EXPECT_EQ(got, 0);
}

TEST_F(ToolRequests, AProgramDumpDoesNotAnswerAToolRequest) {
    QList<QByteArray> got;
    toolSeam.copy = [&got](const ProgramImage& p) { got << p.ToByteArray(); };
    SysexExchange::RequestForCopy();
    // A program dump also replaces the edit buffer, but the tool asked for an edit-buffer dump.
    // The mark and the running watchdog must both survive, so that the real answer is still taken
    // or its absence reported.
    wire.receive(SimInstrument::programDump(1, 1, SimInstrument::makeImage(60, "PROGRAM")));
    EXPECT_TRUE(got.isEmpty());
    EXPECT_TRUE(SysexExchange::WaitingForCopy());
    EXPECT_TRUE(SysexExchange::Watchdog().IsRunning());
}

}  // namespace
