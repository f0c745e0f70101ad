// Choosing a bank program (bank select, program change, then the request,
// on the editor's channel), the view-mode and bank notifications, and the
// playlists in and out as one 325-byte message.
#include "proto_fixture.h"

#include "core/R12Sysex.h"
#include "midi/KeyPianoState.h"
#include "model/BankNames.h"
#include "protocol/BankSelection.h"
#include "protocol/ProgramSends.h"

namespace {

// Checks program selection and the playlist message by the exact bytes sent and the model state
// left behind. The fixture stores programs in every bank and records each programSelected signal
// in selected. Messages go out through wire and come back in through wire.receive, so the sending
// and the receiving side are tested without an instrument. Tests that count messages clear wire
// first or start from the state SetUp leaves.
class Selection : public ProtoTest {
protected:
    void SetUp() override {
        ProtoTest::SetUp();
        // Fills programs 0, 49 and 98 of each bank: the first, a middle one and the last. The seed
        // bank * 100 + p differs for each slot, such as 349 for 3/49.
        for (int bank = 0; bank < 8; ++bank)
            for (int p = 0; p < 99; p += 49)
                ModelAccess::SetSlot(bank, p, program(SimInstrument::makeImage(bank * 100 + p, "STORE")));
        QObject::connect(&services->Protocol(), &ProtocolService::programSelected, services,
                         [this](int b, int p) { selected << qMakePair(b, p); });
    }
    QList<QPair<int, int>> selected;
};

TEST_F(Selection, BankSelectThenProgramChangeThenRequestOnTheChannel) {
    struct Row {
        int channel, bank, program;
        const char* wire[3];
    };
    // The channel counts from 0 and is the low digit of the first two status bytes: channel 9
    // gives b9 and c9. Program 98 is 62 in hex, in the program change as well as in the request.
    const Row rows[] = {
        {0, 2, 5, {"b02002", "c005", "f0012a050205f7"}},
        {9, 7, 98, {"b92007", "c962", "f0012a050762f7"}},
        {15, 0, 0, {"bf2000", "cf00", "f0012a050000f7"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.bank);
        services->Midi().State().MIDI_CH = r.channel;
        wire.clear();
        EXPECT_TRUE(BankSelection::SelectBankProgram(r.bank, r.program, true));
        ASSERT_EQ(wire.sent().size(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(wire.sent()[i].toHex(), QByteArray(r.wire[i]));
        EXPECT_EQ(CurrentProgram::Bank(), r.bank);
        EXPECT_EQ(CurrentProgram::Program(), r.program);
    }
}

TEST_F(Selection, TheEditBufferShowsTheStoredCopyBeforeTheInstrumentAnswers) {
    // Taken before the selection, so the comparison does not depend on what selecting does to the
    // slot.
    const QByteArray stored = ModelAccess::Slot(3, 49)->ToByteArray();
    EXPECT_TRUE(BankSelection::SelectBankProgram(3, 49, false));
    EXPECT_EQ(editImage(), stored);
    EXPECT_TRUE(wire.sent().isEmpty());  // send false: nothing goes out
    EXPECT_EQ(selected, (QList<QPair<int, int>>{{3, 49}}));
}

TEST_F(Selection, OutsideTheInstrumentNothingChangesOrIsSent) {
    // A starting point other than 0/0 makes a reset to zero show up as well as a move to the
    // refused numbers.
    CurrentProgram::Bank() = 1;
    CurrentProgram::Program() = 2;
    const QByteArray edit = editImage();
    const std::pair<qint64, qint64> refused[] = {{0, -1}, {8, 0}, {-1, 0}, {0, 99}, {200, 200}};
    for (auto [bank, prog] : refused) EXPECT_FALSE(BankSelection::SelectBankProgram(bank, prog, true));
    EXPECT_TRUE(wire.sent().isEmpty());
    EXPECT_EQ(editImage(), edit);
    EXPECT_EQ(CurrentProgram::Bank(), 1);
    EXPECT_EQ(CurrentProgram::Program(), 2);
    EXPECT_TRUE(selected.isEmpty());
}

TEST_F(Selection, ViewModeAndBankRedrawsReachTheLists) {
    QList<qint64> modes;
    QObject::connect(&services->Protocol(), &ProtocolService::viewModeChanged, services,
                     [&](qint64 m) { modes << m; });
    BankSelection::Change_List_View_Mode(1);
    EXPECT_EQ(BankNames::RowsHeight(), 20);
    BankSelection::Change_List_View_Mode(7);
    EXPECT_EQ(BankNames::RowsHeight(), 32);
    EXPECT_EQ(modes, (QList<qint64>{1, 7}));
    updatedBanks.clear();
    // Banks 8 and -1 lie outside the store and must not be passed on to the lists.
    for (qint64 bank : {0, 7, 8, -1}) BankSelection::UpdateProgramBanks(bank);
    EXPECT_EQ(updatedBanks, (QList<int>{0, 7}));
}

TEST_F(Selection, SendGivesAllFourPlaylistsInOneMessage) {
    // Entry, bank, program. Entry 39 is the last of its list, so it sits at byte 78 of the 80 that
    // a list takes.
    R12Module::PLAY_LIST[2].ChangeBnPr(39, 7, 98);
    R12Module::PLAY_LIST[0].ChangeBnPr(0, 4, 12);
    EXPECT_TRUE(ProgramSends::Send_PlayLists());
    ASSERT_EQ(wire.sent().size(), 1);
    const QByteArray m = wire.sent().first();
    ASSERT_EQ(m.size(), 325);
    EXPECT_EQ(m.left(4).toHex(), QByteArray("f0012a5c"));
    // The cast is needed because a plain char may be signed, and F7 would then compare as a
    // negative number.
    EXPECT_EQ(quint8(m[324]), 0xF7);
    EXPECT_EQ(m[4], 4);
    EXPECT_EQ(m[5], 12);
    // Two lists of 80 bytes come before list 2, which gives the 160 after the 4 header bytes.
    EXPECT_EQ(m[4 + 160 + 78], 7);
    EXPECT_EQ(m[4 + 160 + 79], 98);
}

TEST_F(Selection, ThePlaylistDumpIsTakenOnlyInItsWholeFrame) {
    QByteArray good = hex("f0012a5c");
    // Four lists of 40 entries, each a bank and a program byte, make 320 bytes. With 4 header
    // bytes and the end byte that is 325. The remainders keep each entry inside the store.
    for (int i = 0; i < 160; ++i) good += char(i % 8) + QByteArray(1, char(i % 99));
    good += char(0xF7);
    ASSERT_EQ(good.size(), 325);
    auto with = [&](int at, char byte) {
        QByteArray m = good;
        m[at] = byte;
        return m;
    };
    const std::pair<const char*, QByteArray> refused[] = {
        {"short", good.left(324)},
        {"long", good.left(324) + QByteArray(1, '\0') + QByteArray(1, char(0xF7))},
        {"foreign maker", with(1, 0x02)},
        {"foreign device", with(2, 0x2B)},
        {"no end byte", with(324, 0x00)},
        {"foreign command", with(3, 0x5D)},
    };
    int redraws = 0;
    onPlayList([&] { ++redraws; });
    for (const auto& [why, message] : refused) {
        SCOPED_TRACE(why);
        // Emptied before each case, so that entries taken from a refused message would show. The
        // message is tried both directly and by way of the receiver.
        for (auto& pl : R12Module::PLAY_LIST) pl.InitializeMe();
        EXPECT_FALSE(SysexExchange::PlyList_Dump(message));
        wire.receive(message);
        EXPECT_EQ(R12Module::PLAY_LIST[0].RenderMe(), QByteArray(80, '\0'));
    }
    EXPECT_EQ(redraws, 0);
    wire.receive(good);
    // The count was still 0 after the refused messages, so this one redraw belongs to the good
    // one.
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(R12Module::PLAY_LIST[3].SendAsSysex(), good.mid(4 + 240, 80));

    // An entry outside the store is cleared to bank 0, program 0, as the data
    // file reader does; the other entries are taken and the next Send puts no
    // byte of 80 hex or above on the wire.
    const std::tuple<const char*, int, char> outside[] = {
        {"bank 8", 4 + 2 * 7, 8}, {"program 99", 4 + 2 * 7 + 1, 99}, {"bank 7F", 4 + 2 * 7, 0x7F}};
    // Entry 7 of the first list held bank 7 and program 7, so the zeros below are really written.
    // One bad byte clears both halves of the entry.
    for (const auto& [why, at, byte] : outside) {
        SCOPED_TRACE(why);
        const QByteArray m = with(at, byte);
        EXPECT_TRUE(SysexExchange::PlyList_Dump(m));
        EXPECT_EQ(R12Module::PLAY_LIST[0].BankAt(7), 0);
        EXPECT_EQ(R12Module::PLAY_LIST[0].ProgramAt(7), 0);
        EXPECT_EQ(R12Module::PLAY_LIST[0].BankAt(9), quint8(good[4 + 18]));
        EXPECT_EQ(R12Module::PLAY_LIST[3].SendAsSysex(), good.mid(4 + 240, 80));
        wire.clear();
        ASSERT_TRUE(ProgramSends::Send_PlayLists());
        ASSERT_EQ(wire.sent().size(), 1);
        EXPECT_TRUE(R12Sysex::IsPlaylistDump(wire.sent().first()));
    }
}

}  // namespace
