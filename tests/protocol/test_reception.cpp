// Reception of program and edit-buffer dumps, outside and during a bank
// transfer.
#include "proto_fixture.h"
#include "protocol/ProtocolState.h"

namespace {

// Fills every slot the instrument has, banks 0-7 and programs 0-98, before a test runs, so that a
// dump stored in the wrong place shows up as a changed slot. The tests feed raw messages in
// through wire.receive and compare the store, the edit buffer and the current program before and
// after.
class Reception : public ProtoTest {
protected:
    void SetUp() override {
        ProtoTest::SetUp();
        // The seeds run from 1000 to 1791 without a repeat, as each bank takes 99 of them. Two
        // slots exchanged by mistake therefore do not compare equal.
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 99; ++p)
                ModelAccess::SetSlot(b, p, program(SimInstrument::makeImage(1000 + b * 99 + p, "STORE")));
    }
    // A slot that holds no program, or lies outside the store, reads as an empty array, so callers
    // can compare slots without testing for a program first.
    QByteArray slot(int b, int p) const {
        const auto s = ModelAccess::Slot(b, p);
        return s ? s->ToByteArray() : QByteArray();
    }
    // Reads one bank and one program more than SetUp fills. A write that strays into bank 8 or
    // program 99 thus changes the result just as a write to a real slot does.
    QList<QByteArray> wholeStore() const {
        QList<QByteArray> all;
        for (int b = 0; b < 9; ++b)
            for (int p = 0; p < 100; ++p) all << slot(b, p);
        return all;
    }
};

// The message carries no address, so the current program keeps naming the slot. Numbers are
// zero-based inside and one-based on the label: bank 3, program 44 is shown as U4 P 45.
TEST_F(Reception, EditBufferDumpReplacesAndShowsTheEditBufferOnly) {
    CurrentProgram::Bank() = 3;
    CurrentProgram::Program() = 44;
    const auto store = wholeStore();
    const QByteArray image = SimInstrument::makeImage(5, "EDIT IN");
    wire.receive(SimInstrument::editBufferDump(image));
    EXPECT_EQ(editImage(), image);
    ASSERT_EQ(view.names.size(), 1);
    EXPECT_EQ(view.names[0].trimmed(), QByteArray("EDIT IN"));
    EXPECT_EQ(view.labels[0], "U4 P 45");
    EXPECT_TRUE(wholeStore() == store);
    EXPECT_EQ(CurrentProgram::Bank(), 3);
    EXPECT_EQ(CurrentProgram::Program(), 44);
    EXPECT_TRUE(updatedBanks.isEmpty());
    EXPECT_TRUE(wire.sent().isEmpty());  // showing sends nothing back
}

TEST_F(Reception, ProgramDumpReplacesEditBufferAndItsSlotAndBecomesCurrent) {
    const QByteArray image = SimInstrument::makeImage(6, "BANK 2 PROG 5");
    wire.receive(SimInstrument::programDump(2, 5, image));
    EXPECT_EQ(editImage(), image);
    EXPECT_EQ(slot(2, 5), image);
    EXPECT_EQ(CurrentProgram::Bank(), 2);
    EXPECT_EQ(CurrentProgram::Program(), 5);
    EXPECT_EQ(updatedBanks, QList<int>{2});
    ASSERT_EQ(view.labels.size(), 1);
    EXPECT_EQ(view.labels[0], "U3 P 6");

    // XOR with 0x55 gives a value that differs from the old one whatever byte 0 held, so the edit
    // is a real change and the slot comparison after it means something.
    ModelAccess::EditedProgram()->SetByte(0, quint8(image[0]) ^ 0x55);
    EXPECT_EQ(slot(2, 5), image);  // the edit buffer and the store share no block
}

TEST_F(Reception, DumpsOfOtherLengthsChangeNothing) {
    // A whole program dump is 1178 bytes: 6 of header, 1171 of packed data and the closing F7. The
    // cases are one byte short (1177), one byte long (1179), a 17-byte program dump, and an
    // edit-buffer dump of 1175 where 1176 is right.
    const QByteArray prog = SimInstrument::programDump(1, 1, SimInstrument::makeImage(8, "LEN"));
    const QByteArray cases[] = {prog.left(1176) + hex("F7"), prog.left(1177) + hex("00F7"), hex("F0012A02") + QByteArray(12, 1) + hex("F7"),
                                hex("F0012A03") + QByteArray(1170, 1) + hex("F7")};
    const auto store = wholeStore();
    const QByteArray edit = editImage();
    for (const QByteArray& m : cases) {
        SCOPED_TRACE(m.size());
        wire.receive(m);
        EXPECT_TRUE(editImage() == edit);
        EXPECT_TRUE(wholeStore() == store);
    }
    EXPECT_TRUE(view.names.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

// Listed as a notice: on the road of received MIDI no box may wait for the
// user, so it never goes to the message box that does.
TEST_F(Reception, ShortDumpIsListedInANotice) {
    // The notice gives the length and then each byte in hex without leading zeros, so 01 is listed
    // as 1 and 2A stays 2A.
    wire.receive(hex("F0012A0301020304F7") + QByteArray());  // 9 bytes
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], "PROGRAM EDIT BUFFER DUMP len:( 9) F0 1 2A 3 1 2 3 4 F7");

    notices.clear();
    const QByteArray ten = hex("F0012A03000102030AF7");
    wire.receive(ten);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith("PROGRAM EDIT BUFFER DUMP len:( 10) "));
    EXPECT_TRUE(notices[0].endsWith(SysexExchange::Display_Excl(ten)));
    EXPECT_TRUE(view.names.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Reception, ProgramDumpNamingNoInstrumentSlotWritesNoSlot) {
    CurrentProgram::Bank() = 1;
    CurrentProgram::Program() = 7;
    const auto store = wholeStore();
    const QByteArray image = SimInstrument::makeImage(9, "NOWHERE");
    // Each pair breaks a limit: bank 8 and bank 127 are past the last bank, 7, and programs 99 and
    // 100 are past the last program, 98. The address alone is refused; the image still replaces
    // the edit buffer.
    for (auto [b, p] : {std::pair{8, 0}, {0, 99}, {127, 127}, {7, 100}}) {
        SCOPED_TRACE(testing::Message() << b << "/" << p);
        wire.receive(SimInstrument::programDump(b, p, image));
        EXPECT_TRUE(wholeStore() == store);
        EXPECT_EQ(CurrentProgram::Bank(), 1);
        EXPECT_EQ(CurrentProgram::Program(), 7);
        EXPECT_EQ(editImage(), image);  // the program itself is still heard
        EXPECT_FALSE(Declarations::LoadingNow);
    }
    EXPECT_TRUE(updatedBanks.isEmpty());
}

// --- bank transfers -------------------------------------------------------------

class Transfer : public Reception {
protected:
    void SetUp() override {
        // The store has to be filled first, since the transfer tests compare against it. Receiving
        // is then set by hand, which makes incoming dumps go to the transfer and not to the edit
        // buffer.
        Reception::SetUp();
        services->Transfer().SetWindow(&receiver);
        CurrentProgram::Receiving() = true;
    }
    RecordingReceiver receiver;
};

// One dump received during a transfer and what must follow from it: the status text, the next
// request and whether the window closes. Types 1 to 8 fetch the single bank type - 1, while type
// 10 runs through banks 0 to 3.
struct TransferCase {
    qint64 type;
    int bank, prog;
    const char* status;
    int nextBank, nextProg;  // -1: no request
    bool closes;
};

TEST_F(Transfer, EachProgramLandsInItsSlotAndTheTransferMovesOn) {
    const TransferCase cases[] = {
        {2, 1, 40, "Receiving Programs U2 : 41", 1, 41, false},
        {2, 1, 0, "Receiving Programs U2 : 1", 1, 1, false},
        {2, 1, 97, "Receiving Programs U2 : 98", 1, 98, false},
        {2, 1, 98, "Bank U2 Received.", -1, -1, true},
        {1, 0, 98, "Bank U1 Received.", -1, -1, true},
        {6, 5, 10, "Receiving Programs F2 : 11", 5, 11, false},
        {8, 7, 98, "Bank F4 Received.", -1, -1, true},
        {10, 0, 5, "Receiving Programs U1 : 6", 0, 6, false},
        {10, 0, 98, "Receiving Bank U1 Program: 99", 1, 0, false},
        {10, 2, 98, "Receiving Bank U3 Program: 99", 3, 0, false},
        {10, 3, 50, "Receiving Programs U4 : 51", 3, 51, false},
        {10, 3, 98, " Bank Received.", -1, -1, true},
        {0, 4, 4, "", -1, -1, false},
        {-1, 4, 4, "", -1, -1, false},
    };
    for (const TransferCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " bank " << c.bank << " prog " << c.prog);
        // Assigning a fresh value clears the records but keeps the object's address, so the
        // pointer handed to SetWindow in SetUp stays good.
        receiver = RecordingReceiver{};
        CurrentProgram::Receiving() = true;  // a closing row ends its transfer
        wire.setReceiveType(c.type);
        // A run of a known type takes only the answer to its request: it is
        // brought to the program the row receives.
        BankTransfer& t = services->Transfer();
        // Types 0 and -1 are not started. Their dump is still stored and counted, but it gives no
        // status, no request and no closing.
        if ((c.type >= 1 && c.type <= 8) || c.type == 10) {
            t.Start();
            // Answers each pending request until the row's own is due. The longest way is type 10
            // to bank 3, program 98, which takes 3 * 99 + 98 = 395 answers, so the bound of 396
            // suffices and still ends the loop if the transfer gets stuck.
            for (int n = 0; n < 4 * 99 && t.Pending() != BankTransfer::Request{5, c.bank, c.prog}; ++n) {
                const BankTransfer::Request r = t.Pending();
                wire.receive(SimInstrument::programDump(r.bank, r.program, SimInstrument::makeImage(n, "BEFORE")));
                // The clock is moved by the transfer's own delay after each answer, so the run
                // does not depend on a fixed figure here.
                wire.advance(t.RequestDelay());
            }
            // Drops what the run-up recorded, so that the checks below see the effect of the row's
            // dump alone.
            receiver = RecordingReceiver{};
        }
        updatedBanks.clear();
        const QByteArray edit = editImage();
        const qint64 curB = CurrentProgram::Bank(), curP = CurrentProgram::Program();
        const QByteArray image = SimInstrument::makeImage(c.bank * 1000 + c.prog, "TRANSFER");

        wire.receive(SimInstrument::programDump(c.bank, c.prog, image));

        EXPECT_EQ(slot(c.bank, c.prog), image);
        // Progress counts programs from one: program 40 reports 41, the same number the status
        // text shows.
        EXPECT_EQ(receiver.progress, c.prog + 1);
        EXPECT_EQ(receiver.status, QString::fromLatin1(c.status));
        if (c.nextBank >= 0)
            EXPECT_EQ(receiver.requests, (QList<RecordingReceiver::Req>{{5, c.nextBank, c.nextProg}}));
        else
            EXPECT_TRUE(receiver.requests.isEmpty());
        EXPECT_EQ(receiver.closed, c.closes ? 1 : 0);
        EXPECT_EQ(CurrentProgram::Receiving(), !c.closes);
        // At the end every bank that got a program is redrawn.
        QList<int> redrawn;
        // A type 10 transfer that ends on bank 3 redraws 0, 1, 2 and 3 in that order; a type 8 one
        // redraws just bank 7. A row that does not close expects no redraw yet.
        if (c.closes)
            for (int b = c.type == 10 ? 0 : c.bank; b <= c.bank; ++b) redrawn << b;
        EXPECT_EQ(updatedBanks, redrawn);
        // the edit buffer and the current program stay out of it
        EXPECT_EQ(editImage(), edit);
        EXPECT_EQ(CurrentProgram::Bank(), curB);
        EXPECT_EQ(CurrentProgram::Program(), curP);
        EXPECT_TRUE(view.names.isEmpty());
    }
}

TEST_F(Transfer, EditBufferDumpOrBadAddressNeitherWritesNorAdvances) {
    wire.setReceiveType(2);
    const auto store = wholeStore();
    const QByteArray edit = editImage();
    const QByteArray image = SimInstrument::makeImage(4, "STRAY");
    // One message without an address and three with an address outside the slots. None may count
    // as an answer, so the receiver must still hold its starting values, with progress at -1.
    for (const QByteArray& m : {SimInstrument::editBufferDump(image), SimInstrument::programDump(8, 3, image),
                                SimInstrument::programDump(1, 99, image), SimInstrument::programDump(0x7F, 0, image)}) {
        wire.receive(m);
    }
    EXPECT_TRUE(wholeStore() == store);
    EXPECT_EQ(editImage(), edit);
    EXPECT_EQ(receiver.progress, -1);
    EXPECT_TRUE(receiver.requests.isEmpty());
    EXPECT_TRUE(receiver.status.isEmpty());
    EXPECT_EQ(receiver.closed, 0);
}

// During a transfer a dump reaches whatever bank reception is installed: it
// is stored when the reception takes it, and then only is it told; with none
// installed the dump is dropped.
TEST_F(Transfer, DumpsGoToTheInstalledBankReceptionOnly) {
    // Stands in for the real transfer and accepts a single address, 3/10, which separates being
    // asked from being told.
    struct Taker : Protocol::BankReception {
        bool Takes(int bank, int program) const override { return bank == 3 && program == 10; }
        void Received(int bank, int program) override { got << QStringLiteral("%1/%2").arg(bank).arg(program); }
        QStringList got;
    } taker;
    Protocol::Current().Reception = &taker;
    const QByteArray edit = editImage();
    const QByteArray image = SimInstrument::makeImage(77, "TAKEN");
    const QByteArray before = slot(3, 11);
    // The refused dump comes first: 3/11 must leave its slot as it was and must not appear in the
    // list of dumps told.
    wire.receive(SimInstrument::programDump(3, 11, image));
    wire.receive(SimInstrument::programDump(3, 10, image));
    EXPECT_EQ(taker.got, QStringList{"3/10"});
    EXPECT_EQ(slot(3, 10), image);
    EXPECT_EQ(slot(3, 11), before);

    // Also removes the pointer to the local taker before it goes out of scope.
    Protocol::Current().Reception = nullptr;
    const auto store = wholeStore();
    wire.receive(SimInstrument::programDump(3, 10, SimInstrument::makeImage(78, "DROPPED")));
    EXPECT_TRUE(wholeStore() == store);
    EXPECT_EQ(editImage(), edit);
    EXPECT_EQ(taker.got, QStringList{"3/10"});
}

TEST_F(Transfer, AfterTheWindowClosedDumpsGoToTheEditBufferAgain) {
    wire.setReceiveType(0);
    // Closing the transfer clears Receiving, and that decides where the next dump goes: it lands
    // in the edit buffer and the receiver hears nothing of it.
    services->Transfer().Close();
    EXPECT_FALSE(CurrentProgram::Receiving());
    const QByteArray image = SimInstrument::makeImage(12, "AFTER");
    wire.receive(SimInstrument::programDump(1, 2, image));
    EXPECT_EQ(editImage(), image);
    EXPECT_EQ(receiver.progress, -1);
}

}  // namespace
