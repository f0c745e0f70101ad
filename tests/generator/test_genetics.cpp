// The generator views without widgets: the filter state over a generator,
// the parent choosers' lists, and breeding with its offspring and top
// offspring.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "ScriptedRandom.h"
#include "TestSeams.h"
#include "core/ServiceTimer.h"
#include "core/WholeFiles.h"
#include "model/ProgramFields.h"
#include "model/ModelAccess.h"
#include "model/PopupMenus.h"
#include "generator_views_fixture.h"

namespace DM = ModelAccess;
using namespace Generators;
using namespace Generators::Testing;

namespace {
// --- filters ---------------------------------------------------------------------------

class Filters : public GeneratorViews {
protected:
    ProgramGenerator& gen = generators.GeneticsGenerator();
    // Works directly on the fixture's generator, so the tests can check the filter state and the
    // generator's blocks against each other.
    GenFilterState filters{gen, Core::Current().LoadFlag};
    int changed = 0, opened = 0;
    void SetUp() override {
        GeneratorViews::SetUp();
        // Connected before Open, so that a signal raised while opening is counted too.
        QObject::connect(&filters, &GenFilterState::Changed, [this] { ++changed; });
        QObject::connect(&filters, &GenFilterState::OpenMe, [this] { ++opened; });
        filters.Open();
    }
    // The marked rows in ascending order, so they can be compared directly with a group gathered
    // by the same kind of loop.
    std::vector<int> excluded() const {
        std::vector<int> rows;
        for (int r = 0; r < ProgramGenerator::RowCount; ++r)
            if (filters.Excluded(r)) rows.push_back(r);
        return rows;
    }
};

TEST_F(Filters, OpenListsEveryRowWithBothLayersIn) {
    EXPECT_EQ(filters.rowCount(), 267);
    // Column 0 shows the row number with three digits, column 1 holds the check box and column 2
    // the caption.
    EXPECT_EQ(filters.data(filters.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("000"));
    EXPECT_EQ(filters.data(filters.index(266, 0), Qt::DisplayRole).toString(), QStringLiteral("266"));
    EXPECT_EQ(filters.data(filters.index(0, 2), Qt::DisplayRole).toString(), gen.GenPar_Desc(0));
    // A new generator starts with both layers off; it is Open that switches them on, and it does
    // so without raising Changed.
    EXPECT_TRUE(gen.LAY_F[0] && gen.LAY_F[1]);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(excluded().empty());
}

TEST_F(Filters, GroupSwitchMarksItsRowsOnlyWithOneChange) {
    struct Case {
        int index, group;
        size_t rows;  // 0: any number
        const char* label;
    };
    // A switch's index is not its group: switch 0 marks group 55, switch 6 group 5 and switch 7
    // group 3. The program name is the exception, with 100 for both.
    const Case cases[] = {{0, 55, 0, "MIXER"}, {100, 100, 20, "PROGRAM NAME"}, {6, 5, 0, "VCA"}, {7, 3, 0, "LOW PASS FILTER"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ASSERT_NE(GenFilterState::FindSwitch(c.index), nullptr);
        EXPECT_EQ(GenFilterState::FindSwitch(c.index)->label, QString::fromLatin1(c.label));
        std::vector<int> group;
        for (int r = 0; r < ProgramGenerator::RowCount; ++r)
            if (gen.GenPar_Group(r) == c.group) group.push_back(r);
        // The group is looked up in the generator rather than listed here. It must not be empty,
        // because its first row is used below.
        ASSERT_FALSE(group.empty());
        if (c.rows) {
            EXPECT_EQ(group.size(), c.rows);
        }
        // A row of the group cleared by hand beforehand is marked too.
        changed = 0;
        filters.ClickSwitch(c.index);
        // One signal for the click, however many rows of the group it marks.
        EXPECT_EQ(changed, 1);
        EXPECT_TRUE(filters.SwitchOn(c.index));
        EXPECT_EQ(gen.ButtonBlock[size_t(c.index)], 1);
        EXPECT_EQ(excluded(), group);
        // Clearing one row by hand leaves the switch on. The next click therefore turns it off and
        // clears the group, and the click after that marks the full group again, including the row
        // cleared here.
        filters.MarkRow(group.front(), false);
        filters.ClickSwitch(c.index);
        filters.ClickSwitch(c.index);
        EXPECT_EQ(excluded(), group);
        // The switch is on again at this point, so this click clears its rows and leaves nothing
        // marked for the next case.
        filters.ClickSwitch(c.index);
        EXPECT_TRUE(excluded().empty());
        EXPECT_FALSE(filters.SwitchOn(c.index));
    }
    // No switch at 8 or 23: nothing happens.
    changed = 0;
    // The indices tried are 23, 99 and 101; the last two lie on either side of the existing switch
    // 100.
    for (int missing : {8 + 15, 99, 101}) filters.ClickSwitch(missing);
    EXPECT_EQ(changed, 0);
}

TEST_F(Filters, SwitchZeroIsTheFilesByteThousand) {
    filters.ClickSwitch(0);
    ASSERT_TRUE(gen.File_Save_Instance(ProgramGenerator::GeneticsPanel));
    const QByteArray file = WholeFiles::Read(settingsFolder + QStringLiteral("soundGen.prfn"));
    ASSERT_EQ(file.size(), 2100);
    EXPECT_EQ(file[1000], 1);
    // A file with switch 7 on and row 5 out lights them with no change.
    QByteArray other(2100, '\0');
    // The switches start at byte 1000 of the file, so byte 1007 is switch 7, and byte 5 is row 5.
    other[1007] = 1;
    other[5] = 1;
    ASSERT_TRUE(WholeFiles::Write(settingsFolder + QStringLiteral("soundGen.prfn"), other));
    ASSERT_EQ(gen.File_Load_Instance(ProgramGenerator::GeneticsPanel), ProgramGenerator::SettingsLoad::Loaded);
    changed = 0;
    int shown = 0;
    QObject::connect(&filters, &GenFilterState::switchesChanged, [&] { ++shown; });
    // Takes the state from the generator's blocks, so the file has to be loaded first. It tells
    // the view to redraw the switches but raises no Changed, as nobody edited anything.
    filters.LoadPref();
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(filters.SwitchOn(7));
    EXPECT_FALSE(filters.SwitchOn(0));
    // The lit switch 7 does not mark its group by itself: the marked rows are exactly those the
    // file's row bytes name.
    EXPECT_EQ(excluded(), std::vector<int>{5});
}

TEST_F(Filters, UserChangesRaiseOneChangeEach) {
    // The check box, a click on the number or caption, a layer, Reset All.
    filters.MarkRow(12, true);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(gen.FilterBlock[12], 1);
    filters.FlipRow(12);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(gen.FilterBlock[12], 0);
    // The way a view's check box comes in: column 1 with the check state role.
    EXPECT_TRUE(filters.setData(filters.index(40, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(changed, 3);
    EXPECT_TRUE(filters.Excluded(40));
    // Open left both layers in, so one click takes layer B out.
    filters.ClickLayer(1);
    EXPECT_EQ(changed, 4);
    EXPECT_FALSE(gen.LAY_F[1]);

    filters.ClickSwitch(3);
    filters.FlipRow(200);
    changed = 0;
    // Clears the rows and the switches together and still raises a single Changed.
    filters.ResetAll();
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(excluded().empty());
    EXPECT_FALSE(filters.SwitchOn(3));
    EXPECT_FALSE(gen.LAY_F[1]);  // layers are not reset
    // Marks are ignored while this flag is set, so a reset that left it on would block the user's
    // next change.
    EXPECT_FALSE(Declarations::LoadingNow);

    // Marks the program makes itself, and rows outside, change nothing.
    changed = 0;
    {
        // The hold lasts to the end of this inner block. While it is alive, a mark is refused both
        // through MarkRow and through the model.
        Declarations::LoadingHold hold;
        filters.MarkRow(3, true);
        EXPECT_FALSE(filters.setData(filters.index(3, 1), Qt::Checked, Qt::CheckStateRole));
    }
    // The hold has ended here, so these calls are ignored for other reasons: -1 and 267 lie
    // outside the rows 0 to 266, and column 2 is the caption, which has no check box.
    filters.MarkRow(-1, true);
    filters.FlipRow(267);
    EXPECT_FALSE(filters.setData(filters.index(3, 2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(excluded().empty());
}

// --- choosers --------------------------------------------------------------------------

TEST_F(GeneratorViews, ChooserButtonsCaptionAndFill) {
    // Buttons 0 to 3 and 4 to 7 number their banks from 1 in the caption, so index 3 reads "U - 4"
    // and index 4 starts again with "F - 1". Index 8 has no button and gives an empty text.
    const std::pair<int, const char*> captions[] = {{0, "U - 1"}, {3, "U - 4"}, {4, "F - 1"}, {7, "F - 4"},
                                                    {10, "Arps"}, {11, "By Category"}, {12, "From Kids"}, {8, ""}};
    for (auto [index, text] : captions) EXPECT_EQ(ChooserCaption(index), QString::fromLatin1(text)) << index;

    ProgramRowList list(state.Store(), generators.Kids());
    // Indices that name a bank list all its 99 programs, and no pop-up is needed. The fill leaves
    // no row chosen.
    ChooserFill(list, 4, nullptr);
    ASSERT_EQ(list.ListCount(), 99);
    EXPECT_EQ(list.At(0), (ProgramRowList::Row{4, 0}));
    EXPECT_EQ(list.At(98), (ProgramRowList::Row{4, 98}));
    EXPECT_EQ(list.ListIndex(), -1);

    // Arps: layer A or layer B alone.
    state.Store().Write(2, 5, [](char* b) { return b[296] = 1, true; });
    // Byte 808 is 296 + 512, the same setting in layer B. The comma expression stores the byte and
    // then returns true from the edit function.
    state.Store().Write(6, 1, [](char* b) { return b[808] = 1, true; });
    ChooserFill(list, Arps, nullptr);
    ASSERT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.At(0), (ProgramRowList::Row{2, 5}));
    EXPECT_EQ(list.At(1), (ProgramRowList::Row{6, 1}));

    // By category, from the pop-up: a choice fills, a dismissal keeps.
    ScriptedPopup popup;
    // The reply the scripted pop-up gives, read by reference: first the category 9, later cleared
    // to act as a dismissal.
    std::optional<qint64> answer = 9;
    int items = 0;
    popup.fn = [&](const Popup::MenuItem& root, const Popup::PopupPlace&) {
        items = int(root.Children.size());
        return answer;
    };
    // Puts program 1 of bank 1 in category 9, which makes it the one expected match.
    state.Store().Write(1, 1, [](char* b) { return b[ProgramFields::CategoryByte] = 9, true; });
    ChooserFill(list, ByCategory, &popup);
    EXPECT_EQ(items, 26);
    ASSERT_EQ(list.ListCount(), 1);
    EXPECT_EQ(list.At(0), (ProgramRowList::Row{1, 1}));
    answer.reset();
    ChooserFill(list, ByCategory, &popup);
    EXPECT_EQ(list.ListCount(), 1);

    // From Kids before any breeding: nothing changes.
    ChooserFill(list, FromKids, nullptr);
    EXPECT_EQ(list.ListCount(), 1);
}

TEST_F(GeneratorViews, ListRaisesActionForTheUsersChoiceOnly) {
    ProgramRowList list(state.Store(), generators.Kids());
    list.FillBank(4);
    std::vector<ProgramRowList::Row> actions;
    QObject::connect(&list, &ProgramRowList::ACTION, [&](qint64 b, qint64 p) { actions.push_back({b, p}); });
    // Choosing a row from the program is silent: the index and the selection follow, but ACTION is
    // not raised.
    list.setListindex(50);
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(list.ListIndex(), 50);
    EXPECT_EQ(list.Selection().currentIndex().row(), 50);  // the keys move on from it
    // Select adds row 60 to the selection and keeps row 50. ACTION is raised because the selection
    // changed, yet it reports row 50, the first one selected.
    list.Selection().select(list.index(60), QItemSelectionModel::Select);
    // The first selected row stays the choice; a change raises ACTION for it.
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0], (ProgramRowList::Row{4, 50}));
    // ClearAndSelect replaces the selection, as a plain click does, so row 20 is now the first and
    // is the one reported.
    list.Selection().select(list.index(20), QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[1], (ProgramRowList::Row{4, 20}));
    // Refilling clears the choice and raises nothing.
    list.FillBank(0);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(actions.size(), 2u);
}

// --- breeding --------------------------------------------------------------------------

class Breeding : public GeneratorViews {
protected:
    // Must be declared before the genetics control, which takes its random factory from here while
    // it is being constructed.
    ScriptedRandom random;
    GeneticsControl genetics{{state.Store(), generators.Kids(), generators.Morphers(), Core::Current().LoadFlag}, generators.GeneticsGenerator(), audition, notice, random.factory()};
    void SetUp() override {
        GeneratorViews::SetUp();
        // Opening the filters switches both layers on; a new generator has them off.
        genetics.Filters().Open();
        genetics.OpenMe();
    }
    // Acts as the user does, through the selection model, so ACTION is raised and the audition can
    // follow. Tests that want a silent choice call setListindex instead.
    void choose(ProgramRowList& list, int row) {
        list.Selection().select(list.index(row), QItemSelectionModel::ClearAndSelect);
    }
};

TEST_F(Breeding, ParentsNotChosenOrEmptyBreedNothing) {
    EXPECT_EQ(genetics.Mom().ListCount(), 99);
    EXPECT_EQ(genetics.Dad().ListCount(), 99);
    struct Case {
        int mom, dad;
    };
    // -1 leaves that parent unchosen, and EmptySlot chooses a row that holds no program. Either
    // one on either side must stop the breeding.
    const Case cases[] = {{-1, -1}, {3, -1}, {-1, 3}, {EmptySlot, 3}, {3, EmptySlot}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mom << " " << c.dad);
        genetics.Mom().setListindex(c.mom);
        genetics.Dad().setListindex(c.dad);
        // Cleared for each case, so the comparison below proves that one refusal gives exactly one
        // message.
        notices.clear();
        EXPECT_FALSE(genetics.Generate(ProgramGenerator::Mix));
        EXPECT_EQ(notices, QStringList{SelectParentsMessage});
        EXPECT_EQ(generators.Kids().Kid(0), nullptr);
        EXPECT_EQ(genetics.KidList().ListCount(), 0);
        EXPECT_FALSE(genetics.ArrowVisible);
    }
}

TEST_F(Breeding, OffspringAreListedAsCopiesInTheScratchBank) {
    // Both parents are chosen silently, which is why the check at the end can expect that nothing
    // at all was sent.
    genetics.Mom().setListindex(3);
    genetics.Dad().setListindex(4);
    ASSERT_TRUE(genetics.Generate(ProgramGenerator::Mix));
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_TRUE(genetics.ArrowVisible);
    ASSERT_EQ(genetics.KidList().ListCount(), 99);
    for (int i = 0; i < 99; ++i) {
        const ProgramImage* kid = generators.Kids().Kid(i);
        const ProgramImage* copy = state.Store().Image(8, i);
        // Stops before the pointers are followed in case an offspring or its copy is missing.
        ASSERT_TRUE(kid && copy);
        EXPECT_EQ(*kid, *copy);
        // Equal content at different addresses: the scratch bank 8 holds copies, not the offspring
        // themselves.
        EXPECT_NE(kid, copy);
        EXPECT_EQ(genetics.KidList().At(i), (ProgramRowList::Row{8, i}));
    }
    // No offspring is chosen, so nothing was heard.
    EXPECT_TRUE(sent.empty());
}

TEST_F(Breeding, ChoosingAuditionsUnderGonotWhenTicked) {
    choose(genetics.Mom(), 5);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].image, program(0, 5));
    EXPECT_TRUE(sent[0].gonot);
    // The flag must be down again after the audition, or later changes by the user would be taken
    // for the program's own.
    EXPECT_FALSE(Declarations::LoadingNow);
    // Chosen silently, so the offspring picked below is the second program sent and not the third.
    genetics.Dad().setListindex(6);
    ASSERT_TRUE(genetics.Generate(ProgramGenerator::Random));
    choose(genetics.KidList(), 17);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].image, *generators.Kids().Kid(17));
    EXPECT_EQ(genetics.kdrow, 17);
    // Unticked: nothing heard, the choice still counts for the arrow.
    genetics.AutoA = false;
    // The first choice moves the remembered row from 17 to 30, although nothing is sent.
    choose(genetics.KidList(), 30);
    choose(genetics.Mom(), 8);
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(genetics.kdrow, 30);
    // Adds the offspring of the remembered row, so the top list must receive number 30, the one
    // chosen while the audition was off.
    genetics.AddChosenKid();
    ASSERT_EQ(genetics.TopList().ListCount(), 1);
    EXPECT_EQ(*genetics.TopList().Program(0), *generators.Kids().Kid(30));
    // A chosen slot without a program is not heard.
    genetics.AutoA = true;
    // The audition is on again, so it is the empty slot alone that keeps this choice silent.
    choose(genetics.Mom(), EmptySlot);
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(Breeding, TopOffspringAreOwnCopiesUntilCleared) {
    ProgramImage source = program(1, 1);
    ASSERT_TRUE(genetics.AddToTopOf(source));
    // The same program may be added twice; each call makes a row of its own.
    ASSERT_TRUE(genetics.AddToTopOf(source));
    // Changes the source after both calls. The entries must still equal the original program,
    // which shows that the list keeps its own copies.
    source.SetByte(0, 99);
    ASSERT_EQ(genetics.TopList().ListCount(), 2);
    EXPECT_EQ(*genetics.TopList().Program(1), program(1, 1));
    // Top offspring are listed under bank 9, numbered from 0 in the order they were added.
    EXPECT_EQ(genetics.TopList().At(1), (ProgramRowList::Row{9, 1}));
    choose(genetics.TopList(), 1);
    EXPECT_EQ(genetics.torow, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].image, program(1, 1));

    genetics.ClearTop();
    EXPECT_EQ(genetics.TopList().ListCount(), 0);
    // After clearing, the numbering starts again at 0 and the new program takes the place of the
    // old one.
    ASSERT_TRUE(genetics.AddToTopOf(program(2, 2)));
    EXPECT_EQ(genetics.TopList().At(0), (ProgramRowList::Row{9, 0}));
    EXPECT_EQ(*genetics.TopList().Program(0), program(2, 2));
}

TEST_F(Breeding, FullTopListRefusesAndSaysSo) {
    // Starting at 1 adds one entry fewer than the limit, so exactly one place is left. The entries
    // go straight to the kept offspring, past the control, and its list must still follow.
    for (int i = 1; i < ModelAccess::TopKidsSize; ++i) ASSERT_TRUE(generators.Kids().KeepTop(program(3, 3)));
    EXPECT_GT(genetics.TopList().ListCount(), 10001);
    EXPECT_TRUE(genetics.AddToTopOf(program(4, 4)));
    // The previous call took the last place. This one must return false, give the notice and leave
    // the final entry as program(4, 4), so nothing is overwritten to make room.
    EXPECT_FALSE(genetics.AddToTopOf(program(5, 5)));
    EXPECT_EQ(notices, QStringList{DM::TopKidsFullMessage});
    EXPECT_EQ(genetics.TopList().ListCount(), ModelAccess::TopKidsSize);
    EXPECT_EQ(*genetics.TopList().Program(ModelAccess::TopKidsSize - 1), program(4, 4));
}

}  // namespace
