// Copy, paste and swap of layers, parameter groups and the arpeggiator.
#include <gtest/gtest.h>
#include "model/ProgramErrors.h"
#include "model/ModelState.h"
#include "app/R12Services.h"
#include "TestSeams.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <memory>

#include "model/ModelAccess.h"
#include "model/Clipboards.h"
#include "core/Declarations.h"
#include "model/EditBuffer.h"
#include "model/ModelSenders.h"
#include "model/CurrentProgram.h"
#include "model/R12Module.h"
#include "model/ProgramFields.h"

namespace DM = ModelAccess;
namespace EF = GroupClipboards;
using EF_Clip = GroupClipboard;

namespace {

// Layer A and layer B hold different patterns, so every moved byte shows.
QByteArray patternImage() {
    QByteArray d(ProgramFields::Size, '\0');
    for (int i = 0; i < ProgramFields::LayerSize; ++i) {
        // At the same layer position the two values differ by 16 * i + 94, which is never a
        // multiple of 256, so a byte that was not copied cannot pass for one that was. Position 5,
        // for example, holds 72 in layer A and 246 in layer B.
        d[i] = char((i * 13 + 7) & 0xFF);
        d[i + ProgramFields::LayerSize] = char((i * 29 + 101) & 0xFF);
    }
    return d;
}

// One parameter change as the scripted edit path saw it: the program position, the NRPN number
// worked out for it and the value.
struct Sent {
    int index, nrpn, value;
};

// Puts the pattern into the shared edit buffer and notes showings, parameter changes and dumps in
// one log, so a test can check their order as well as their number. now() reads the live program
// and was() the snapshot taken in SetUp.
class ClipboardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        R12Services::ResetForTests();
        // The edit handler below looks positions up in this table, so it has to be loaded before a
        // test pastes.
        R12Module::Load_R12_Parameters();
        Declarations::LoadingNow = false;

        ProgramImage startImage = ProgramImage::From(patternImage()).value();
        ProgramFields start(startImage);
        // Known text replaces the pattern in the name bytes, so tests can compare names as text,
        // filled up with spaces to 20 characters.
        start.SetNameA("Layer A name");
        start.SetNameB("Layer B name");
        start.SetCat(3);  // a valid category: showing would repair another
        // Loaded before the shown signal is connected, so this first showing does not appear in
        // the log.
        buffer().Load(start.Image());
        before = DM::EditedProgram()->ToByteArray();

        // The edit buffer's showing is noted, so a test sees whether a paste
        // showed the program.
        QObject::connect(&buffer(), &EditBuffer::shown, &receiver, [this] { log << QStringLiteral("show"); });
        // The parameter-change path as the protocol's does it: the value
        // goes into the edit buffer, then out as one NRPN message under the
        // position's number (the descriptor's, or a step's position less 5).
        ModelSenders::SetSenders(&senders);
        Model::Current().Edits = &edits;
        edits.edit = [this](const Model::ParameterEdits::Edit& e) {
            // Leaves only the lambda: a change from another source fails the test and is neither
            // applied nor noted.
            ASSERT_EQ(e.source, Model::ParameterEdits::Source::ArpPaste);
            const int index = int(e.position);
            buffer().Apply(index, int(e.value));
            // Position 818, the first step of layer B, goes out as 818 - 5 = 813, while a setting
            // such as position 806 takes its descriptor's number, 802.
            const int nrpn = R12Module::IsParameter(index) ? int(R12Module::ParV[index].NRPN) : index - 5;
            nrpns.append({index, nrpn, int(e.value)});
            log << QStringLiteral("nrpn");
        };
        senders.edit = [this](const ProgramImage& p, bool show) {
            // A paste asks the sender for no showing of its own; the showing is noted through the
            // signal instead.
            EXPECT_FALSE(show);
            EXPECT_EQ(&p, DM::EditedProgram());
            log << QStringLiteral("dump");
        };
    }
    void TearDown() override { R12Services::ResetForTests(); }

    ScriptedSenders senders;
    ScriptedEdits edits;

    EditBuffer& buffer() { return Model::Current().Edit(); }
    Clipboards& clips() { return Model::Current().Clips(); }
    // Not usable after Clear, when EditedProgram() is nullptr.
    ProgramImage& edit() { return *DM::EditedProgram(); }
    int now(int pos) { return edit().Byte(pos); }
    // Where char is signed, a byte of 250 would read as -6 without the cast and never match
    // Byte().
    int was(int pos) { return static_cast<unsigned char>(before[pos]); }

    QByteArray before;
    QStringList log;
    QList<Sent> nrpns;
    // The connection's context: it ends with the test (the edit buffer
    // outlives it, and a later test's signals must not reach this one).
    QObject receiver;
};

}  // namespace

TEST_F(ClipboardsTest, PastesBeforeAnyCopyDoNothing) {
    // Both flags are true here, yet an empty clipboard must also suppress the showing and the
    // sending.
    buffer().PasteLayer(0, true, true);
    buffer().PasteLayer(1, true, true);
    buffer().PasteArp(0, true, true);
    buffer().PasteArp(1, true, true);
    for (int g = 1; g <= 14; ++g) {
        buffer().PasteGroup(0, g, true, true);
        buffer().PasteGroup(1, g, true, true);
    }
    EXPECT_EQ(edit().ToByteArray(), before);
    EXPECT_TRUE(log.isEmpty()) << log.join(' ').toStdString();
}

TEST_F(ClipboardsTest, LayerAIntoLayerB) {
    clips().CopyLayer(edit(), 0);
    ASSERT_EQ(DM::LayerClip().size(), 512);
    buffer().PasteLayer(1, true, true);
    for (int i = 0; i < 512; ++i) {
        // Split point and AB mode, at 424 and 425, are not carried into layer B: its bytes 936 and
        // 937 become 0.
        const int expected = (i == 424 || i == 425) ? 0 : was(i);
        ASSERT_EQ(now(512 + i), expected) << i;
    }
    EXPECT_EQ(edit().ToByteArray().left(512), before.left(512));
    EXPECT_EQ(edit().ToByteArray().mid(ProgramFields::NameB, 20), QByteArray("Layer A name        "));
    EXPECT_EQ(log, QStringList({"show", "dump"}));
}

TEST_F(ClipboardsTest, LayerBIntoLayerAKeepsNameAndProgramSettings) {
    clips().CopyLayer(edit(), 1);
    buffer().PasteLayer(0, false, false);
    // Pasting is not symmetric. Layer B takes all 512 bytes but two, while layer A takes only 0 to
    // 401 and keeps its name, category, split point and AB mode.
    for (int i = 0; i < 402; ++i) ASSERT_EQ(now(i), was(512 + i)) << i;
    for (int i = 402; i < 512; ++i) ASSERT_EQ(now(i), was(i)) << i;
    EXPECT_EQ(edit().ToByteArray().mid(512), before.mid(512));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ClipboardsTest, LayerClipboardHoldsItsOwnBytesAndPastesAgain) {
    clips().CopyLayer(edit(), 0);
    const QByteArray copied = DM::LayerClip();
    edit().SetByte(5, 250);  // a later edit does not reach the clipboard
    EXPECT_EQ(DM::LayerClip(), copied);
    buffer().PasteLayer(0, false, false);
    EXPECT_EQ(now(5), was(5));
    buffer().PasteLayer(1, false, false);
    // Pasted a second time to show that a paste does not use up the clipboard.
    buffer().PasteLayer(1, false, false);
    EXPECT_EQ(now(512 + 5), was(5));
    EXPECT_EQ(DM::LayerClip(), copied);
}

TEST_F(ClipboardsTest, SwapGivesBothLayersLayerAName) {
    buffer().SwapLayers(false, true);
    for (int i = 0; i < 402; ++i) {
        ASSERT_EQ(now(i), was(512 + i)) << i;
        ASSERT_EQ(now(512 + i), was(i)) << i;
    }
    for (int i = 402; i < 512; ++i) ASSERT_EQ(now(i), was(i)) << i;
    // Layer B's tail is filled from layer A's, since 914 - 512 = 402, with the same two bytes set
    // to 0 as in a paste. This is how layer A's name ends up in both layers.
    for (int i = 914; i < 1024; ++i) ASSERT_EQ(now(i), (i == 936 || i == 937) ? 0 : was(i - 512)) << i;
    EXPECT_EQ(edit().Name(), QByteArray("Layer A name        "));
    EXPECT_EQ(edit().ToByteArray().mid(ProgramFields::NameB, 20), QByteArray("Layer A name        "));
    EXPECT_EQ(log, QStringList({"dump"}));

    // A second swap brings the sounds back, not layer B's old name.
    buffer().SwapLayers(false, false);
    // Only the first 402 bytes are truly exchanged, so only they return to their old places.
    for (int i = 0; i < 402; ++i) {
        ASSERT_EQ(now(i), was(i)) << i;
        ASSERT_EQ(now(512 + i), was(512 + i)) << i;
    }
    EXPECT_EQ(edit().ToByteArray().mid(ProgramFields::NameB, 20), QByteArray("Layer A name        "));
}

TEST_F(ClipboardsTest, GroupCopiesTakeOneValuePerGroupPosition) {
    // The count covers the group's whole clipboard; firstPositions lists just its leading values,
    // as positions within a layer.
    struct Case {
        int group;
        int count;
        QList<int> firstPositions;
    };
    // Group 14 counts 77 values: the tempo at 256 and the 76 bytes from 294 to 369.
    const Case cases[] = {
        {1, 62, {0, 1, 2, 3}},   {2, 5, {76, 77}},  {3, 12, {85, 86, 87, 88, 168}}, {4, 3, {89}},
        {5, 10, {92, 93, 169}},  {6, 2, {94, 95}},  {7, 36, {96}},               {8, 36, {128}},
        {9, 9, {170, 174}},      {10, 9, {171, 175}}, {11, 48, {206}},            {12, 1, {254}},
        {13, 4, {257, 258}},     {14, 77, {256, 294, 295}},
    };
    // Each group has a clipboard of its own, but the two envelopes share one.
    QSet<EF_Clip*> distinct;
    for (int g = 1; g <= 14; ++g) distinct.insert(EF::ClipboardOfGroup(g));
    EXPECT_EQ(distinct.size(), 13);
    EXPECT_EQ(EF::ClipboardOfGroup(9), EF::ClipboardOfGroup(10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EF_Clip* clip = EF::ClipboardOfGroup(c.group);
        ASSERT_NE(clip, nullptr);
        // Each clipboard is checked right after its own copy, so it does not matter that group 10
        // overwrites what group 9 left in the shared one.
        clips().CopyGroup(edit(), 1, c.group);
        ASSERT_TRUE(clip->Filled);
        ASSERT_EQ(clip->Values.size(), c.count);
        for (int k = 0; k < c.firstPositions.size(); ++k) EXPECT_EQ(clip->Values[k], was(512 + c.firstPositions[k])) << k;
    }
    for (int g : {0, 15, 16, 17, -1}) EXPECT_EQ(EF::ClipboardOfGroup(g), nullptr) << g;
}

TEST_F(ClipboardsTest, Envelope3OfAIntoEnvelope4OfB) {
    clips().CopyGroup(edit(), 0, 9);
    buffer().PasteGroup(1, 10, false, false);
    const int from[] = {170, 174, 178, 182, 186, 190, 194, 196, 200};
    // Envelope 4 lies one byte after envelope 3, and layer B 512 further on, so 170 goes to 170 +
    // 1 + 512 = 683.
    const int to[] = {683, 687, 691, 695, 699, 703, 707, 709, 713};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(now(to[k]), was(from[k])) << to[k];
    // Nothing else moved.
    QByteArray expected = before;
    for (int k = 0; k < 9; ++k) expected[to[k]] = before[from[k]];
    EXPECT_EQ(edit().ToByteArray(), expected);
}

TEST_F(ClipboardsTest, FilterOfBIntoAWritesBytesAndSendsOneDump) {
    clips().CopyGroup(edit(), 1, 3);
    buffer().PasteGroup(0, 3, true, true);
    const int to[] = {85, 86, 87, 88, 168, 172, 176, 180, 184, 188, 192, 198};
    for (int p : to) EXPECT_EQ(now(p), was(p + 512)) << p;
    // A group paste writes the bytes directly and goes out as one dump, unlike PasteArp, which
    // sends parameter changes.
    EXPECT_TRUE(nrpns.isEmpty());
    EXPECT_EQ(log, QStringList({"show", "dump"}));
}

TEST_F(ClipboardsTest, DistortionClipboardCanBePasted) {
    clips().CopyGroup(edit(), 0, 12);
    buffer().PasteGroup(1, 12, false, false);
    // In numbers, layer A's 237 replaces the 43 at position 766.
    EXPECT_EQ(now(254 + 512), was(254));
}

TEST_F(ClipboardsTest, EnvelopeCopiesShareOneClipboard) {
    clips().CopyGroup(edit(), 0, 9);
    clips().CopyGroup(edit(), 0, 10);  // the last copy wins
    buffer().PasteGroup(1, 9, false, false);
    // The clipboard holds values by their order in the group, not by position, so the value from
    // 171 lands on envelope 3's first byte, 170 + 512 = 682.
    EXPECT_EQ(now(170 + 512), was(171));
    EXPECT_EQ(now(200 + 512), was(201));
}

TEST_F(ClipboardsTest, ArpOfAIntoBThroughTheParameterPath) {
    clips().CopyArp(edit(), 0);
    buffer().PasteArp(1, true, true);

    // Seven settings and two runs of 32 steps make 7 + 64 = 71 messages.
    ASSERT_EQ(nrpns.size(), 71);
    // The numbers of the settings do not follow the order of their positions: 808 goes out as 801
    // and 809 as 806.
    QList<int> expectedNrpn = {802, 803, 801, 806, 804, 805, 807};
    for (int k = 0; k < 32; ++k) expectedNrpn << 813 + k;
    for (int k = 0; k < 32; ++k) expectedNrpn << 845 + k;
    QList<int> expectedIndex = {806, 807, 808, 809, 810, 811, 812};
    for (int k = 0; k < 64; ++k) expectedIndex << 818 + k;
    for (int k = 0; k < 71; ++k) {
        EXPECT_EQ(nrpns[k].nrpn, expectedNrpn[k]) << k;
        EXPECT_EQ(nrpns[k].index, expectedIndex[k]) << k;
        EXPECT_EQ(now(expectedIndex[k]), was(expectedIndex[k] - 512)) << k;
    }
    // PasteArp leaves out the tempo at 768 and the five bytes between the settings and the steps.
    for (int p : {768, 813, 814, 815, 816, 817}) EXPECT_EQ(now(p), was(p)) << p;
    // 71 messages, then the program shown, then one edit-buffer dump.
    ASSERT_EQ(log.size(), 73);
    EXPECT_EQ(log.mid(71), QStringList({"show", "dump"}));
}

TEST_F(ClipboardsTest, ArpGroupOfAIntoBCarriesTempoAndWholeBlock) {
    clips().CopyGroup(edit(), 0, 14);
    buffer().PasteGroup(1, 14, false, false);
    EXPECT_EQ(now(768), was(256));
    // The group paste writes the block without gaps, including 813 to 817, which PasteArp skips.
    for (int p = 806; p <= 881; ++p) ASSERT_EQ(now(p), was(p - 512)) << p;
    EXPECT_TRUE(nrpns.isEmpty());
}

TEST_F(ClipboardsTest, ArpGroupPasteAfterOnlyAnArpCopyKeepsTheTempo) {
    // Set after the snapshot, so the tempo is compared with the literal 140 and not with was().
    edit().SetByte(768, 140);
    clips().CopyArp(edit(), 0);
    buffer().PasteGroup(1, 14, false, false);
    EXPECT_EQ(now(768), 140);  // not the 0 the clipboard starts with
    for (int p = 806; p <= 881; ++p) ASSERT_EQ(now(p), was(p - 512)) << p;
}

TEST_F(ClipboardsTest, ArpGroupPasteDoesNotTakeAStaleTempo) {
    edit().SetByte(256, 90);
    edit().SetByte(768, 140);
    clips().CopyGroup(edit(), 0, 14);  // tempo 90 with layer A's block
    clips().CopyArp(edit(), 1);         // layer B's block replaces the steps, not the tempo
    buffer().PasteGroup(0, 14, false, false);
    EXPECT_EQ(now(256), 90);
    // The 90 found above could have been kept or pasted. With 120 in the buffer, the next paste
    // tells the two apart.
    edit().SetByte(256, 120);
    buffer().PasteGroup(0, 14, false, false);
    EXPECT_EQ(now(256), 120);  // the old 90 is not written back
    for (int p = 294; p <= 369; ++p) ASSERT_EQ(now(p), was(p + 512)) << p;

    // A new group copy takes the tempo again.
    clips().CopyGroup(edit(), 1, 14);
    buffer().PasteGroup(0, 14, false, false);
    EXPECT_EQ(now(256), 140);
}

TEST_F(ClipboardsTest, GroupsWithoutClipboard) {
    // Groups 15 and 16 have no clipboard, so these copies must pass without effect.
    clips().CopyGroup(edit(), 0, 16);
    clips().CopyGroup(edit(), 0, 15);
    buffer().PasteGroup(0, 16, true, true);  // nothing written, still shown and sent
    EXPECT_EQ(edit().ToByteArray(), before);
    EXPECT_EQ(log, QStringList({"show", "dump"}));
}

TEST_F(ClipboardsTest, FunSetLayerAndFunSetGroup) {
    QByteArray img(1024, '\0');
    for (int i = 0; i < 1024; ++i) img[i] = char((i * 3 + 1) & 0xFF);
    const ProgramImage source = ProgramImage::From(img).value();

    // target writes straight into the edit buffer's image, which is why the checks below read
    // edit().
    ProgramFields target(edit());
    target.Fun_SetLayer(1, 0, source);
    for (int i = 0; i < 402; ++i) ASSERT_EQ(edit().Byte(i), int((unsigned char)img[512 + i])) << i;
    for (int i = 402; i < 1024; ++i) ASSERT_EQ(edit().Byte(i), was(i)) << i;
    EXPECT_TRUE(log.isEmpty());

    // Assigning replaces the bytes but keeps the same image object, so target still works on the
    // edit buffer.
    edit() = ProgramImage::From(before).value();
    target.Fun_SetGroup(0, 1, 14, source);
    QByteArray expected = before;
    // Only the tempo and the seven settings move, to 768 and 806 to 812; a group paste would carry
    // the whole block.
    for (int p : {256, 294, 295, 296, 297, 298, 299, 300}) expected[p + 512] = img[p];
    EXPECT_EQ(target.Image().ToByteArray(), expected);  // step notes and velocities stay

    edit() = ProgramImage::From(before).value();
    target.Fun_SetGroup(0, 0, 16, source);  // the AB-mode row: split point and AB mode
    EXPECT_EQ(edit().Byte(424), int((unsigned char)img[424]));
    EXPECT_EQ(edit().Byte(425), int((unsigned char)img[425]));

    EXPECT_TRUE(log.isEmpty());
}

// A buffer without a program (after Clear) takes no paste and sends nothing:
// its zero bytes must never reach the instrument as a program.
TEST_F(ClipboardsTest, ABufferWithoutAProgramTakesNoPasteAndSendsNothing) {
    // The clipboards are filled first, so the refusals below come from the missing program and not
    // from an empty clipboard.
    clips().CopyLayer(edit(), 0);
    clips().CopyGroup(edit(), 0, 3);
    buffer().Clear();
    EXPECT_FALSE(buffer().Ready());
    EXPECT_EQ(DM::EditedProgram(), nullptr);
    // Send passes over an empty buffer silently, while the pastes and the swap below throw.
    buffer().Send();
    EXPECT_THROW(buffer().PasteLayer(0, true, true), InvalidProgramError);
    EXPECT_THROW(buffer().PasteGroup(0, 3, true, true), InvalidProgramError);
    EXPECT_THROW(buffer().SwapLayers(true, true), InvalidProgramError);
    // This paste is given its image directly and does not throw; it must simply change nothing.
    buffer().Paste_Arpegio(*ProgramImage::From(before), true, true, true);
    EXPECT_EQ(buffer().Program(), ProgramImage());
    EXPECT_TRUE(log.isEmpty());

    // A loaded program is whole again: shown, and sent when asked.
    buffer().Load(*ProgramImage::From(before));
    EXPECT_TRUE(buffer().Ready());
    buffer().Send();
    // The showing comes from Load and the dump from Send.
    EXPECT_EQ(log, QStringList({"show", "dump"}));
}

TEST_F(ClipboardsTest, LayerNumbersOutsideAAndBAreIgnored) {
    clips().CopyLayer(edit(), 2);
    EXPECT_TRUE(DM::LayerClip().isEmpty());
    // With a filled clipboard, the paste below can only be refused for its layer number.
    clips().CopyLayer(edit(), 0);
    buffer().PasteLayer(-1, true, true);
    clips().CopyArp(edit(), 3);
    clips().CopyGroup(edit(), 2, 3);
    // CopyArp stores into group 14's clipboard, so this checks the copy from layer 3 above.
    EXPECT_FALSE(EF::ClipboardOfGroup(14)->Filled);
    EXPECT_FALSE(EF::ClipboardOfGroup(3)->Filled);
    EXPECT_EQ(edit().ToByteArray(), before);
    EXPECT_TRUE(log.isEmpty());
}
