// The program store, the shared declarations and their small helpers.
#include <gtest/gtest.h>
#include "core/Seams.h"
#include "model/ProgramFields.h"
#include "model/ModelEvents.h"
#include "app/R12Services.h"
#include "generator/GeneratorRoot.h"
#include "FilledProgram.h"
#include "TestSeams.h"

#include "model/ModelAccess.h"
#include "model/PopupMenus.h"
#include "model/ModelState.h"
#include "model/CurrentProgram.h"

#include <QSignalSpy>
#include <functional>

namespace DM = ModelAccess;

namespace {

// Resets the shared model on both sides of a test. The reset before it matters too, since a test
// outside this fixture may have left programs in the same model.
class Store : public ::testing::Test {
protected:
    void SetUp() override { R12Services::ResetForTests(); }
    void TearDown() override { R12Services::ResetForTests(); }
};

// Byte i of program p is (p + i) & 0xFF, so program 5 starts 5, 6, 7. Neighbouring programs differ
// at each byte, and a slot filled from the wrong offset shows up at once.
QByteArray bankImage() {
    QByteArray image(DM::BankImageSize, '\0');
    for (int p = 0; p < DM::ProgramsPerBank; ++p)
        for (int i = 0; i < ProgramFields::Size; ++i) image[p * ProgramFields::Size + i] = char((p + i) & 0xFF);
    return image;
}

}  // namespace

// Both arguments count from zero and the labels from one. Banks 0-3 are user banks and 4-7 factory
// banks, so bank 5, program 50 reads "F2 P 51" (5 - 4 + 1 = 2). Bank 8 gets empty labels like the
// invalid -1 and 9, although the store does accept programs there.
TEST(StoreLabels, FormatPrgAndFormatBank) {
    struct Case {
        qint64 bank, program;
        const char* prg;
        const char* bankLabel;
    };
    const Case cases[] = {
        {0, 0, "U1 P 1", "USER 1"},       {1, 41, "U2 P 42", "USER 2"},      {2, 9, "U3 P 10", "USER 3"},
        {3, 8, "U4 P 9", "USER 4"},       {4, 0, "F1 P 1", "FACTORY 1"},     {5, 50, "F2 P 51", "FACTORY 2"},
        {6, 97, "F3 P 98", "FACTORY 3"},  {7, 98, "F4 P 99", "FACTORY 4"},   {8, 5, "", ""},
        {-1, 0, "", ""},                  {9, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        EXPECT_EQ(DM::FormatPrg(c.bank, c.program), QString::fromLatin1(c.prg));
        EXPECT_EQ(DM::FormatBank(c.bank), QString::fromLatin1(c.bankLabel));
    }
}

// Widths are bytes of UTF-8, not characters. The accented text has 5 bytes, so width 6 adds a
// single blank where counting its 3 characters would add three. Cutting at 3 bytes keeps the first
// accented letter (2 bytes) and the "t".
TEST(StoreHelpers, AssertStringCountsBytes) {
    struct Case {
        QByteArray text;
        qint64 width;
        QByteArray expected;
    };
    const QByteArray accented = QString::fromUtf8("\xc3\xa9t\xc3\xa9").toUtf8();  // 5 bytes, 3 characters
    const Case cases[] = {
        {"abc", 5, "abc  "},
        {"abcdef", 3, "abc"},
        {"abcd", 4, "abcd"},
        {"", 2, "  "},
        {accented, 3, accented.left(3)},
        {accented, 6, accented + " "},
        {"abc", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QByteArray got = DM::FixedWidth(c.text, c.width);
        EXPECT_EQ(got, c.expected);
        // The result has exactly the asked width whether the text was padded, cut or left alone,
        // so fields written one after another keep their offsets.
        EXPECT_EQ(got.size(), c.width);
    }
}

// The order of the two tests shows only when the limits are inverted: 7 against 10 and 3 gives 10,
// while testing the high limit first would give 3.
TEST(StoreHelpers, AssertSizeTestsLowFirst) {
    EXPECT_EQ(DM::ClampTo(5, 0, 3), 3);
    EXPECT_EQ(DM::ClampTo(-2, 0, 3), 0);
    EXPECT_EQ(DM::ClampTo(2, 0, 3), 2);
    EXPECT_EQ(DM::ClampTo(7, 10, 3), 10);  // low wins over an inverted high
}

TEST(StoreHelpers, CentredFrame) {
    // Half of each difference: (1440 - 400) / 2 = 520, and (877 - 300) / 2 = 288.5, cut to 288.
    EXPECT_EQ(DM::CentredFrame(QSize(400, 300), QSize(1440, 877)), QRect(520, 288, 400, 300));
    // Larger than the area: kept at the top left edge, size unchanged.
    EXPECT_EQ(DM::CentredFrame(QSize(1600, 300), QSize(1440, 877)), QRect(0, 288, 1600, 300));
    // The height alone is too large here, so y stops at 0 while x is still centred; each axis is
    // handled by itself.
    EXPECT_EQ(DM::CentredFrame(QSize(400, 1000), QSize(1440, 877)), QRect(520, 0, 400, 1000));
    // An odd difference truncates toward zero.
    EXPECT_EQ(DM::CentredFrame(QSize(101, 101), QSize(200, 200)).topLeft(), QPoint(49, 49));
}

// The row layout is fixed: a title, a blank row, ten filled rows and four blank ones. Adding or
// dropping a name moves these positions and has to be matched here.
TEST(StoreHelpers, CreditsAndFileNames) {
    const QStringList c = DM::Credits();
    ASSERT_EQ(c.size(), 16);
    EXPECT_EQ(c[0], QStringLiteral("Special thanks to:"));
    EXPECT_TRUE(c[1].isEmpty());
    for (int i = 2; i < 12; ++i) EXPECT_FALSE(c[i].isEmpty()) << i;
    for (int i = 12; i < 16; ++i) EXPECT_TRUE(c[i].isEmpty()) << i;
    EXPECT_EQ(DM::UserDataFileName(), QStringLiteral("vedav12.dat"));
    EXPECT_EQ(DM::FactoryDataFileName(), QStringLiteral("vedav12fk.dat"));
}

TEST_F(Store, ValuesAtLoad) {
    const ProgramStore& store = Model::Current().Store();
    // Runs to SlotCount rather than ProgramsPerBank, so the elements that no bank fill reaches are
    // checked as well.
    for (int b = 0; b < DM::BankCount; ++b)
        for (int p = 0; p < DM::SlotCount; ++p) EXPECT_FALSE(store.Has(b, p)) << b << " " << p;
    EXPECT_FALSE(Model::Current().Edit().Ready());
    // With the edit buffer not ready there is no edited program, and callers get a null pointer
    // instead of a blank program.
    EXPECT_EQ(DM::EditedProgram(), nullptr);
    EXPECT_EQ(GeneratorRoot(Model::Current().Store(), Model::Current().Params(), Core::Current().LoadFlag).Kids().TopCount(), 0);
    EXPECT_TRUE(DM::LayerClip().isEmpty());
    EXPECT_EQ(DM::Wood_Width, 33);
    EXPECT_EQ(CurrentProgram::Bank(), 0);
    EXPECT_FALSE(CurrentProgram::Receiving());
}

// Code may hold on to the addresses of the store and the edit buffer across a reset. The reset
// therefore has to empty the objects in place; replacing them would leave such pointers dangling.
TEST_F(Store, ResetKeepsTheObjectsAndEmptiesThem) {
    Model::State& state = Model::Current();
    ProgramStore* store = &state.Store();
    EditBuffer* edit = &state.Edit();
    // Each part gets a value that differs from its starting one, otherwise the checks after the
    // reset would pass without anything having been reset.
    ASSERT_TRUE(store->Put(1, 2, ProgramImage()));
    edit->Load(*ProgramImage::From(QByteArray(ProgramFields::Size, '\x01')));
    state.Run.ParSync = true;
    state.Current().Bank = 3;
    R12Services::ResetForTests();
    EXPECT_EQ(&Model::Current().Store(), store);
    EXPECT_EQ(&Model::Current().Edit(), edit);
    EXPECT_FALSE(store->Has(1, 2));
    EXPECT_FALSE(edit->Ready());
    EXPECT_EQ(edit->Program(), ProgramImage());
    EXPECT_FALSE(Model::Current().Run.ParSync);
    EXPECT_EQ(Model::Current().Current().Bank, 0);
}

TEST_F(Store, FillBankGivesEverySlotItsOwnBytes) {
    ProgramStore& store = Model::Current().Store();
    // Both spies are attached before the fill. Listeners to slotChanged hear nothing of a bank
    // fill and must follow bankChanged too.
    QSignalSpy banks(&store, &ProgramStore::bankChanged);
    QSignalSpy changedSlots(&store, &ProgramStore::slotChanged);
    QByteArray image = bankImage();
    ASSERT_TRUE(DM::FillBank(2, image));
    EXPECT_EQ(banks.count(), 1);  // one signal for the whole bank
    EXPECT_EQ(changedSlots.count(), 0);
    EXPECT_TRUE(store.BankComplete(2));
    for (int p = 0; p < DM::ProgramsPerBank; ++p) {
        ASSERT_TRUE(DM::Slot(2, p)) << p;
        EXPECT_EQ(DM::Slot(2, p)->ToByteArray(), image.mid(p * ProgramFields::Size, ProgramFields::Size)) << p;
    }
    EXPECT_FALSE(DM::Slot(2, 99));  // element 99 stays empty
    // BankImage is the inverse of FillBank: it joins the 99 programs in order and leaves out
    // element 99, so the result has the size that FillBank accepts.
    EXPECT_EQ(store.BankImage(2), image);

    // Later changes to the image or to a copy taken from a slot reach nothing else.
    image.fill('\x55');
    // The caller's image now holds 0x55 throughout, yet program 0 still starts with its own 0.
    EXPECT_EQ(DM::Slot(2, 0)->Byte(0), 0);
    // Slot returns its program by value, so SetByte changes a temporary that is gone at the end of
    // the statement. To change the store, the altered copy must go back through SetSlot.
    DM::Slot(2, 1)->SetByte(0, 200);
    EXPECT_EQ(DM::Slot(2, 1)->Byte(0), 1);

    // A copy taken before a new fill keeps its bytes.
    const std::optional<ProgramImage> kept = DM::Slot(2, 5);
    ASSERT_TRUE(DM::FillBank(2, QByteArray(DM::BankImageSize, '\x07')));
    EXPECT_EQ(kept->Byte(0), 5);
    EXPECT_EQ(DM::Slot(2, 5)->Byte(0), 7);
}

// The size must match exactly: one byte less, one byte more and no bytes at all are refused, as
// are the banks just outside 0-8. The closing loop shows that a refusal left no first program
// behind.
TEST_F(Store, FillBankRefusesBadInput) {
    const QByteArray image = bankImage();
    EXPECT_FALSE(DM::FillBank(0, image.left(image.size() - 1)));
    EXPECT_FALSE(DM::FillBank(0, image + "x"));
    EXPECT_FALSE(DM::FillBank(0, QByteArray()));
    EXPECT_FALSE(DM::FillBank(9, image));
    EXPECT_FALSE(DM::FillBank(-1, image));
    for (int b = 0; b < DM::BankCount; ++b) EXPECT_FALSE(DM::Slot(b, 0)) << b;
}

TEST_F(Store, SetSlotCopiesAndChecksTheRange) {
    ProgramImage source = imageOf('\x11');
    // Bank 8, program 98 is the last place that takes a program; the refusals below step just past
    // either limit.
    ASSERT_TRUE(DM::SetSlot(8, 98, source));
    source.SetByte(0, 0);
    EXPECT_EQ(DM::Slot(8, 98)->Byte(0), 0x11);
    EXPECT_FALSE(DM::SetSlot(0, 99, source));
    EXPECT_FALSE(DM::SetSlot(9, 0, source));
    EXPECT_FALSE(DM::SetSlot(0, -1, source));
    // Reading outside the range yields an empty optional, so a caller can test the result instead
    // of checking the indices first.
    EXPECT_FALSE(DM::Slot(0, 99));
    EXPECT_FALSE(DM::Slot(0, 100));
    EXPECT_FALSE(DM::Slot(-1, 0));
}

TEST_F(Store, PutAndWriteChangeOneSlotOrNothing) {
    // A separate store of three banks, which makes bank 3 the first one out of range and leaves
    // the shared model untouched.
    ProgramStore store(3);
    QSignalSpy changedSlots(&store, &ProgramStore::slotChanged);
    struct Case {
        const char* what;
        std::function<bool()> put;
        bool stored;
    };
    const QByteArray whole(ProgramFields::Size, '\x21');
    // The calls are wrapped in lambdas so that none runs while the table is built. Each runs
    // inside the loop, after the spy has been cleared, and its signals can be counted alone.
    const Case cases[] = {
        {"whole bytes", [&] { return store.Put(0, 0, QByteArrayView(whole)); }, true},
        {"short bytes", [&] { return store.Put(0, 1, QByteArrayView(whole).first(1023)); }, false},
        {"long bytes", [&] { return store.Put(0, 2, QByteArrayView(whole + "x")); }, false},
        {"bank beyond the store", [&] { return store.Put(3, 0, ProgramImage()); }, false},
        {"slot 99", [&] { return store.Put(0, 99, ProgramImage()); }, false},
        {"a refused fill", [&] { return store.Write(0, 4, [](char*) { return false; }); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        changedSlots.clear();
        EXPECT_EQ(c.put(), c.stored);
        // A refused write must stay silent, or listeners would redraw a slot that has not changed.
        EXPECT_EQ(changedSlots.count(), c.stored ? 1 : 0);
    }
    EXPECT_EQ(store.Image(0, 0)->Byte(5), 0x21);
    for (int p = 1; p <= 4; ++p) EXPECT_FALSE(store.Has(0, p)) << p;

    // A refused fill over a program leaves it as it was, even half written.
    EXPECT_FALSE(store.Write(0, 0, [](char* into) {
        // The fill writes a byte and then reports failure. This 9 must not reach the stored
        // program, whose byte 0 still reads 0x21 below; a fill may therefore give up at any point.
        into[0] = 9;
        return false;
    }));
    EXPECT_EQ(store.Image(0, 0)->Byte(0), 0x21);
    store.ClearSlot(0, 0);
    EXPECT_FALSE(store.Has(0, 0));
}

TEST_F(Store, ImagesAnswerTheirQuestions) {
    QByteArray bytes(ProgramFields::Size, '\0');
    // The replacement is 20 bytes for 20, so the image keeps its size and the fields behind the
    // name stay in place. The name starts at byte 402, which is why the view cut to 405 bytes
    // further down still yields "Gla" and 17 blanks.
    bytes.replace(ProgramFields::NameA, 20, QByteArray("Glass Pad           "));
    bytes[ProgramFields::CategoryByte] = 24;
    // Adding LayerSize addresses the same field in the second layer; the first layer's byte stays
    // 0.
    bytes[ProgramFields::ArpOn + ProgramFields::LayerSize] = 1;
    bytes[ProgramFields::Tempo] = char(120);
    ProgramImage image = *ProgramImage::From(bytes);
    const ProgramFields program(image);
    EXPECT_EQ(image.Name(), image.Name());
    EXPECT_EQ(image.TrimmedName(), QByteArray("Glass Pad"));
    EXPECT_EQ(image.Cat(), image.Cat());
    EXPECT_EQ(image.ArpOn(), image.ArpOn());
    EXPECT_EQ(image.Tempo(), 120);
    // ProgramFields refers to the image it was given and makes no copy, so that image has to
    // outlive it.
    EXPECT_EQ(&program.Image(), &image);
    bytes[ProgramFields::CategoryByte] = char(200);
    EXPECT_EQ(ProgramImage::From(bytes)->Cat(), 0);  // read as 0, never repaired
    EXPECT_FALSE(ProgramImage::From(bytes.left(512)));
    // A short image reads as blanks and zeros past its end.
    EXPECT_EQ(ProgramBytes::Name(QByteArrayView(bytes).first(405)), QByteArray("Gla                 "));
    EXPECT_EQ(ProgramBytes::Cat(QByteArrayView(bytes).first(10)), 0);
}

TEST_F(Store, TopKidsKeepCopiesAndRefuseWhenFull) {
    Offspring kids;
    ProgramImage kid = imageOf('\x01');
    ASSERT_TRUE(kids.KeepTop(kid));
    // Changes the source after it was kept. Top(0) must still start with 1, while the later
    // KeepTop of the same object stores the 9.
    kid.SetByte(0, 9);
    EXPECT_EQ(kids.TopCount(), 1);
    EXPECT_EQ(kids.Top(0)->Byte(0), 1);

    // Up to the last free place, then the list is full.
    while (kids.TopCount() < Offspring::TopLimit - 1) kids.KeepTop(ProgramImage());
    // Takes the last free place. The next call is refused without pushing out an older entry, so
    // the count stays at the limit.
    ASSERT_TRUE(kids.KeepTop(kid));
    EXPECT_EQ(kids.TopCount(), DM::TopKidsSize);
    EXPECT_EQ(kids.Top(DM::TopKidsSize - 1)->Byte(0), 9);
    EXPECT_FALSE(kids.KeepTop(kid));
    EXPECT_EQ(kids.TopCount(), DM::TopKidsSize);

    kids.ClearTop();
    EXPECT_EQ(kids.TopCount(), 0);
    EXPECT_FALSE(kids.Top(0));
}

TEST_F(Store, MenusShowThroughThePopupsHandedIn) {
    Popup::MenuItem root;
    // Without a popup every menu counts as dismissed, and that is reported.
    EXPECT_FALSE(Popup::PopUp(nullptr, root).has_value());
    EXPECT_TRUE(Seams::WasMissing("pop-up menus"));
    Popup::PopupPlace seen;
    // Stands in for a user who picks the first entry, or dismisses a menu that has none. It also
    // records the place it was given, to show that PopUp passes position and shift on unchanged.
    ScriptedPopup popup([&](const Popup::MenuItem& r, const Popup::PopupPlace& where) -> std::optional<qint64> {
        seen = where;
        return r.Children.isEmpty() ? std::nullopt : std::optional<qint64>(r.Children[0].Tag);
    });
    // The entry must be there before the popup runs, as the script answers an empty menu with
    // nothing.
    root.Append(QStringLiteral("seven"), 7);
    EXPECT_EQ(Popup::PopUp(&popup, root, Popup::PopupPlace{QPoint(10, 20), 5}), 7);
    EXPECT_EQ(seen.Screen, QPoint(10, 20));
    EXPECT_EQ(seen.LeftShift, 5);
}
