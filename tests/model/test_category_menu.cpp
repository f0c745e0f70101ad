// The category pop-up menu: its items and what a choice does to each target.
#include <gtest/gtest.h>
#include "model/ModelState.h"
#include "core/Seams.h"
#include "app/R12Services.h"
#include "TestSeams.h"

#include <QStringList>
#include <memory>

#include "model/CategoryNames.h"
#include "model/ModelAccess.h"
#include "model/PopupMenus.h"
#include "model/ModelSenders.h"

namespace DM = ModelAccess;

namespace {

// Runs the category pop-up menu against a loaded edit buffer and a bank 1 filled from zero bytes,
// so byte 426, the category, starts at 0 in its slots. The scripted pop-up answers with the item
// that pick points to, and the scripted senders turn each program handed to them into a line of
// log. A test sets pick, calls PopCatMenu and then compares the log and the program bytes. SetUp
// and TearDown both reset the services and labels, which are shared between tests.
class CategoryMenu : public ::testing::Test {
protected:
    void SetUp() override {
        R12Services::ResetForTests();
        CategoryNames::ResetCategoryLabels();

        Model::Current().Edit().Load(ProgramImage());
        QByteArray bank(DM::BankImageSize, '\0');
        ASSERT_TRUE(DM::FillBank(1, bank));
        editBefore = DM::EditedProgram()->ToByteArray();

        // Reads pick when the menu opens, not here, so a test can still set it after SetUp.
        popup.fn = [this](const Popup::MenuItem& root, const Popup::PopupPlace& where) -> std::optional<qint64> {
            shownItems = root.Children.size();
            atMouse = !where.Screen.has_value();
            // nullopt keeps a dismissed menu apart from tag 0, which is a valid category.
            if (pick < 0) return std::nullopt;
            return root.Children.value(pick).Tag;
        };
        Popup::Popups() = &popup;
        senders.edit = [this](const ProgramImage& p, bool show) {
            log << QStringLiteral("edit %1 cat %2").arg(show).arg(p.Byte(426));
            // Compares addresses: the sender must be given the live edit buffer, not a copy of it.
            EXPECT_EQ(&p, DM::EditedProgram());
        };
        senders.write = [this](const ProgramImage& p, int bank, int slot, bool update) {
            // Byte 426 is read during the call, so the line shows whether the category was already
            // set when the program was handed over.
            log << QStringLiteral("write %1 %2 %3 cat %4").arg(bank).arg(slot).arg(update).arg(p.Byte(426));
        };
        ModelSenders::SetSenders(&senders);
    }
    void TearDown() override {
        // Runs while popup and senders still exist; they are fixture members, and the services
        // were given plain pointers to them.
        R12Services::ResetForTests();
        CategoryNames::ResetCategoryLabels();
    }
    ScriptedPopup popup;
    ScriptedSenders senders;

    // Compares the whole edit buffer, but only byte 426 of the bank's slots. Storing category 0
    // would go unseen there, so the refused cases pick 4 or 26.
    bool programsUnchanged() {
        if (DM::EditedProgram()->ToByteArray() != editBefore) return false;
        for (int p = 0; p < DM::ProgramsPerBank; ++p)
            if (DM::Slot(1, p)->Byte(426) != 0) return false;
        return true;
    }

    int pick = -1;
    qsizetype shownItems = 0;
    bool atMouse = false;
    QStringList log;
    QByteArray editBefore;
};

}  // namespace

TEST_F(CategoryMenu, ListsTheFirst26LibraryCategories) {
    CategoryNames::SetCategoryLabel(2, QStringLiteral("My Organs"));
    const Popup::MenuItem menu = Popup::CategoryMenu();
    // Stops the test on a wrong count, because the loop below indexes up to 25.
    ASSERT_EQ(menu.Children.size(), 26);
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(menu.Children[i].Text, CategoryNames::CategoryLabel(i)) << i;
        EXPECT_EQ(menu.Children[i].Tag, i);
        EXPECT_TRUE(menu.Children[i].Children.isEmpty());
    }
    EXPECT_EQ(menu.Children[2].Text, QStringLiteral("My Organs"));
}

TEST_F(CategoryMenu, BankProgramTakesTheCategoryAndIsWrittenBack) {
    pick = 3;  // the fourth item
    Popup::PopCatMenu(QStringLiteral("BN"), 1, 10);
    EXPECT_EQ(shownItems, 26);
    EXPECT_TRUE(atMouse);
    // The writer gets the program with its new category (and stores it).
    EXPECT_EQ(log, QStringList({"write 1 10 1 cat 3"}));
    EXPECT_EQ(DM::EditedProgram()->ToByteArray(), editBefore);
}

TEST_F(CategoryMenu, EditBufferTakesTheCategoryAndIsSentAndShown) {
    pick = 7;
    Popup::PopCatMenu(QStringLiteral("ED"), 0, 0);
    EXPECT_EQ(DM::EditedProgram()->Byte(426), 7);
    EXPECT_EQ(log, QStringList({"edit 1 cat 7"}));
}

TEST_F(CategoryMenu, NothingHappensWithoutAChoiceOrAKnownTarget) {
    struct Case {
        const char* target;
        int pick;
        qint64 bank, program;
    };
    const Case cases[] = {
        {"BN", -1, 1, 10},  // dismissed
        {"ED", -1, 0, 0},
        {"XX", 4, 1, 10},   // unknown target
        {"bn", 4, 1, 10},
        {"BN", 4, 8, 10},   // the scratch bank is not the instrument's
        {"BN", 4, 1, 99},
        {"BN", 4, 0, 0},    // empty slot
    };
    // No refused case may leave a trace, so all of them share one log that is not cleared in
    // between.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        pick = c.pick;
        Popup::PopCatMenu(QString::fromLatin1(c.target), c.bank, c.program);
        EXPECT_TRUE(log.isEmpty());
        EXPECT_TRUE(programsUnchanged());
    }
    // No pop-up installed: the menu counts as dismissed, and that is reported.
    Popup::Popups() = nullptr;
    // pick is still 4 from the last case, so the empty log comes from the absent pop-up and not
    // from a dismissal.
    Popup::PopCatMenu(QStringLiteral("ED"), 0, 0);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(Seams::WasMissing("pop-up menus"));
}

TEST_F(CategoryMenu, TagsOutsideTheOfferedCategoriesAreRefused) {
    // 26 is one past the last offered tag, 25, so a bounds check that is off by one would let it
    // through.
    popup.fn = [](const Popup::MenuItem&, const Popup::PopupPlace&) -> std::optional<qint64> { return 26; };
    Popup::PopCatMenu(QStringLiteral("ED"), 0, 0);
    Popup::PopCatMenu(QStringLiteral("BN"), 1, 10);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(programsUnchanged());
}

// The same menu chosen from by a caller that takes the category itself (the
// phantom banks, the snapshots).
TEST(ChooseCategory, OffersTwentySixNamesAndGivesMinusOneForNoChoice) {
    // There is no fixture here, so the test clears labels left by others itself.
    CategoryNames::ResetCategoryLabels();
    Popup::MenuItem shown;
    std::optional<qint64> choice;
    ScriptedPopup popup([&](const Popup::MenuItem& root, const Popup::PopupPlace& where) {
        shown = root;
        EXPECT_FALSE(where.Screen.has_value());  // at the mouse
        return choice;
    });
    EXPECT_EQ(Popup::ChooseCategory(popup), -1);
    ASSERT_EQ(shown.Children.size(), 26);
    EXPECT_EQ(shown.Children[25].Text, CategoryNames::CategoryLabel(25));
    struct Case {
        std::optional<qint64> answer;
        qint64 category;
    };
    // 0 and 25 are the accepted ends, 26 and -1 lie just outside, and nullopt is a dismissal. The
    // last three all come back as -1.
    for (const Case& c : {Case{0, 0}, Case{25, 25}, Case{26, -1}, Case{-1, -1}, Case{std::nullopt, -1}}) {
        choice = c.answer;
        // Prints -99 for a dismissal, to tell it from the case that answers -1.
        EXPECT_EQ(Popup::ChooseCategory(popup), c.category) << choice.value_or(-99);
    }
}
