// The snapshots and the commands of the "Snapshots" window: copies that
// keep to themselves, a beep for each, clearing, the context menu's
// captions, the clicks and the file of snapshots.
#include <gtest/gtest.h>

#include "core/Declarations.h"
#include "core/WholeFiles.h"
#include "files/DataFiles.h"
#include "model/ProgramFields.h"
#include "model/ProgramClipboard.h"
#include "phantom/PhantomCommands.h"
#include "phantom/SnapCommands.h"
#include "phantom/SnapShots.h"
#include "phantom_fixture.h"
#include "proto_fixture.h"

using namespace PhantomFixture;

namespace {

// Exercises the snapshot list and its commands on the services that the protocol fixture builds
// for each test. Images enter through add, a paste or a loaded file. Commands then act on the
// current row or on the rows passed to them, so a test sets the current row before it asks for
// captions or runs a command that falls back on it. Results are read back from the list itself,
// the beep count, the status signal or the captured wire.
class SnapTest : public ScriptedUserTest<ProtoTest> {
protected:
    SnapShots& snaps() { return services->Snaps(); }
    SnapCommands& acts() { return services->SnapActs(); }
    // The result of From is dereferenced unchecked, so programBytes has to yield a whole image for
    // the name.
    void add(const QByteArray& name) {
        snaps().Add(*ProgramImage::From(programBytes(name)));
    }
    // Asks for the menu anew on each call, so the captions follow the current row and the
    // clipboard of that moment. Only the top-level entries are read.
    QStringList captions() const {
        QStringList out;
        for (const auto& item : services->SnapActs().ContextMenu().Children) out << item.Text;
        return out;
    }
};

TEST_F(SnapTest, ASnapshotIsACopyOfItsOwnAndEachOneBeeps) {
    EditBuffer& edit = services->State().Edit();
    edit.Program() = *ProgramImage::From(programBytes("EDIT ONE"));
    snaps().Add(edit.Program());
    snaps().Add(edit.Program());
    // The buffer is changed after both adds. Were a row still tied to the buffer, it would now
    // read "CHANGED" instead of "EDIT ONE".
    ProgramFields changed(edit.Program());
    changed.SetNameA("CHANGED");
    edit.Program() = changed.Image();
    ASSERT_EQ(snaps().Count(), 2);
    EXPECT_EQ(snaps().At(0)->TrimmedName(), "EDIT ONE");
    // The two rows compare equal by content, yet the rename of row 0 below must leave row 1 alone.
    EXPECT_EQ(snaps().At(1), snaps().At(0));
    snaps().Rename(0, "FIRST ONLY");
    EXPECT_EQ(snaps().At(1)->TrimmedName(), "EDIT ONE");
    EXPECT_EQ(box.beeps, 2);
    // Outside the list there is no snapshot.
    EXPECT_FALSE(snaps().At(2));
    // With two snapshots the valid rows are 0 and 1. A rename beyond them returns false.
    EXPECT_FALSE(snaps().Valid(-1));
    EXPECT_FALSE(snaps().Rename(2, "X"));
}

// The tests' reset puts back what the root installs: a snapshot still beeps
// once, not once for each reset.
TEST_F(SnapTest, AfterAResetEachSnapshotStillBeepsOnce) {
    // Two resets in a row: if each one added another beep to the list, the single add below would
    // be counted more than once.
    R12Services::ResetForTests();
    R12Services::ResetForTests();
    // Set after the resets, so that the beep is counted in this test's box.
    FileServices::SetMessages(&box);
    add("A");
    EXPECT_EQ(box.beeps, 1);
}

TEST_F(SnapTest, ClearingTheListStartsAgainAtNumberOne) {
    add("A");
    add("B");
    // Row 1 is made current first, so that clearing has a current row to drop.
    acts().SetCurrent(1);
    acts().FileCommand(SnapCommands::ClearTag);
    EXPECT_EQ(snaps().Count(), 0);
    EXPECT_FALSE(acts().HasCurrent());
    // Row 0 no longer exists. Sending it must do no harm, and editing or renaming it returns
    // false.
    acts().SendButton(0);
    EXPECT_FALSE(acts().EditButton(0));
    EXPECT_FALSE(acts().RunContext(SnapCommands::RenameTag, {0}));
    add("C");
    // The number shown is the row plus one and is not a running count: "C" is the third snapshot
    // added but shows 1.
    EXPECT_EQ(snaps().data(snaps().index(0, SnapShots::NumberColumn), Qt::DisplayRole).toString(), QStringLiteral("1"));
}

TEST_F(SnapTest, ContextCaptionsNameTheCurrentSnapshotAndTheClipboard) {
    add("ALPHA");
    add("BETA");
    add("GAMMA");
    ProgramClipboard& clip = services->Clipboard();
    const auto image = [](const char* n) { return *ProgramImage::From(programBytes(n)); };
    struct Case {
        const char* what;
        int current;
        QList<ProgramImage> clipboard;
        QStringList items;
    };
    // Copy and rename captions pad the name to 20 characters, so "GAMMA" is followed by 15 spaces.
    // Paste captions use the names unpadded.
    const QString gamma = QStringLiteral("GAMMA").leftJustified(20);
    // Rows count from 0 and captions from 1 with three digits, so current row 2 reads "003", and
    // -1 stands for no current row. The paste caption depends on the clipboard's size: one name
    // alone, two joined by "and", three as the first and last around dots.
    const QList<Case> cases = {
        {"no current, empty clipboard", -1, {}, {"Copy", "Paste", "Rename"}},
        {"row 3, one on the clipboard", 2, {image("A")}, {"Copy 003 " + gamma, "Paste A", "Rename 003 " + gamma}},
        {"two", 2, {image("A"), image("B")}, {"Copy 003 " + gamma, "Paste A and B", "Rename 003 " + gamma}},
        {"three", 0, {image("A"), image("B"), image("C")},
         {"Copy 001 " + QStringLiteral("ALPHA").leftJustified(20), "Paste A ... C",
          "Rename 001 " + QStringLiteral("ALPHA").leftJustified(20)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        acts().SetCurrent(c.current);
        clip.Set(c.clipboard);
        EXPECT_EQ(captions(), c.items);
    }
}

TEST_F(SnapTest, CopyAndPasteGoThroughTheProgramClipboard) {
    add("ONE");
    add("TWO");
    add("THREE");
    // The current row is "TWO", but the copy is given rows 0 and 2: rows passed in take precedence
    // over the current one.
    acts().SetCurrent(1);
    acts().RunContext(SnapCommands::CopyTag, {0, 2});
    ASSERT_EQ(services->Clipboard().Count(), 2);
    // A paste appends in clipboard order, here as rows 3 and 4, and leaves the clipboard filled
    // for another paste.
    acts().RunContext(SnapCommands::PasteTag, {});
    ASSERT_EQ(snaps().Count(), 5);
    EXPECT_EQ(snaps().At(3)->TrimmedName(), "ONE");
    EXPECT_EQ(snaps().At(4)->TrimmedName(), "THREE");
    EXPECT_EQ(services->Clipboard().Count(), 2);
    // No rows are passed, so the current one is meant. True tells the caller to edit the name cell
    // itself.
    EXPECT_TRUE(acts().RunContext(SnapCommands::RenameTag, {}));
}

TEST_F(SnapTest, ClicksSendSetTheCategoryAndSilence) {
    add("CLICKED");
    QStringList statuses;
    // The flag is folded into the text, so one comparison checks both the words and whether the
    // status is timed.
    QObject::connect(&acts(), &SnapCommands::status, [&](const QString& t, bool timed) {
        statuses << t + (timed ? " (timed)" : "");
    });
    wire.clear();
    EXPECT_TRUE(acts().Click(0, SnapShots::SendColumn, false, false));
    EXPECT_EQ(statuses.last(), QStringLiteral("Sent: ") + QStringLiteral("CLICKED").leftJustified(20) + " (timed)");
    // One message more than the 16 that the category click sends below. The program must also have
    // landed in the edit buffer.
    EXPECT_EQ(wire.sent().size(), 17);
    EXPECT_EQ(editImage(), programBytes("CLICKED"));

    // Answers 12 to whatever menu is shown, which becomes the snapshot's category.
    ScriptedPopup categories([](const Popup::MenuItem&, const Popup::PopupPlace&) {
        return std::optional<qint64>(12);
    });
    {
        const SeamScope<Popup::PopupMenu> menus(Popup::Popups(), &categories);
        wire.clear();
        acts().Click(0, SnapShots::CategoryColumn, false, false);
        EXPECT_EQ(snaps().At(0)->Cat(), 12);
        EXPECT_EQ(wire.sent().size(), 16);  // all notes off only
    }

    // The Send button leaves its status standing.
    acts().SendButton(0);
    EXPECT_EQ(statuses.last(), QStringLiteral("Sent: ") + QStringLiteral("CLICKED").leftJustified(20));
    // A contextual click only makes the row current.
    wire.clear();
    EXPECT_FALSE(acts().Click(0, SnapShots::SendColumn, true, false));
    EXPECT_TRUE(wire.sent().isEmpty());
    // With the instrument's port gone neither says it was sent.
    wire.layer().DropPort(Wire::PortName);
    acts().Click(0, SnapShots::SendColumn, false, false);
    EXPECT_EQ(statuses.last(), QStringLiteral("Not sent: ") + QStringLiteral("CLICKED").leftJustified(20) + " (timed)");
    acts().SendButton(0);
    EXPECT_EQ(statuses.last(), QStringLiteral("Not sent: ") + QStringLiteral("CLICKED").leftJustified(20));
}

// The menus pop up where the root installed them, and what is chosen runs;
// with none installed nothing happens. The loading flag is the root's.
TEST_F(SnapTest, TheMenusRunWhatIsChosenAndClicksWaitWhileTheEditorLoads) {
    add("ONE");
    add("TWO");
    acts().FileButton();
    acts().SetCurrent(1);
    EXPECT_FALSE(acts().ContextMenuAt({40, 50}, {1}));
    EXPECT_EQ(snaps().Count(), 2);

    QList<std::optional<QPoint>> places;
    // Each menu shown takes the next answer, and an empty list answers as if nothing were chosen.
    // Copy puts row 1, "TWO", on the clipboard, paste appends it as row 2, and rename returns
    // true.
    QList<qint64> answers = {SnapCommands::CopyTag, SnapCommands::PasteTag, SnapCommands::RenameTag};
    ScriptedPopup menus([&](const Popup::MenuItem&, const Popup::PopupPlace& where) {
        places << where.Screen;
        return answers.isEmpty() ? std::nullopt : std::optional<qint64>(answers.takeFirst());
    });
    Popup::Popups() = &menus;
    EXPECT_FALSE(acts().ContextMenuAt({40, 50}, {1}));
    EXPECT_FALSE(acts().ContextMenuAt({40, 50}, {}));
    ASSERT_EQ(snaps().Count(), 3);
    EXPECT_EQ(snaps().At(2)->TrimmedName(), "TWO");
    EXPECT_EQ(places.first(), std::optional<QPoint>(QPoint(40, 50)));
    // No rename window here: the window is to edit the name cell itself.
    EXPECT_TRUE(acts().ContextMenuAt({40, 50}, {}));
    // The scripted menu reads this list by reference, so refilling it is enough to script the next
    // choice.
    answers = {SnapCommands::ClearTag};
    acts().FileButton();
    EXPECT_EQ(snaps().Count(), 0);
    Popup::Popups() = nullptr;

    EXPECT_FALSE(acts().Busy());
    {
        // The editor counts as loading for as long as this object lives. Both command objects must
        // see it, and the end of the block must clear it.
        Declarations::LoadingHold loading;
        EXPECT_TRUE(acts().Busy());
        EXPECT_TRUE(services->PhantomActs().Busy());
    }
    EXPECT_FALSE(acts().Busy());
}

TEST_F(SnapTest, AFileOfTwelveProgramsIsAppendedToTheList) {
    // Three rows exist before the load, so the twelve from the file have to land in rows 3 to 14.
    add("A");
    add("B");
    add("C");
    QList<QByteArray> images;
    for (int i = 0; i < 12; ++i) images << programBytes("FILE " + QByteArray::number(i));
    const QString path = PreferencesFolder::Path() + "twelve.r12l";
    ASSERT_TRUE(WholeFiles::Write(path, DataFiles::SnapFile(images)));
    dialogs.opens << path;
    // The three adds have beeped already. Starting from zero leaves one beep for each loaded
    // program.
    box.beeps = 0;
    acts().FileCommand(SnapCommands::LoadTag);
    ASSERT_EQ(snaps().Count(), 15);
    EXPECT_EQ(snaps().At(3)->TrimmedName(), "FILE 0");
    EXPECT_EQ(snaps().At(14)->TrimmedName(), "FILE 11");
    EXPECT_EQ(box.beeps, 12);

    // Saved again: the same images in list order.
    const QString out = PreferencesFolder::Path() + "saved.r12l";
    dialogs.saves << out;
    acts().FileCommand(SnapCommands::SaveTag);
    // The expected bytes are built from all 15 rows, so the three that were there before the load
    // must be saved too.
    EXPECT_EQ(WholeFiles::Read(out), DataFiles::SnapFile(snaps().Images()));
}

}  // namespace

// The category column names a snapshot's category from the names the list
// is handed, not from the editor's.
TEST(SnapShotList, TheCategoryColumnReadsTheNamesHandedIn) {
    CategoryLabels names = CategoryNames::DefaultLabels();
    // Only entry 5 differs from the default labels, so a list that ignored the names handed in
    // would show another text.
    names[5] = QStringLiteral("Handed In");
    SnapShots list(names);
    QByteArray bytes = programBytes("CATEGORY FIVE");
    // The category is written straight into the raw bytes before the image is made from them.
    bytes[ProgramFields::CategoryByte] = 5;
    list.Add(*ProgramImage::From(bytes));
    EXPECT_EQ(list.data(list.index(0, SnapShots::CategoryColumn), Qt::DisplayRole).toString(), QStringLiteral("Handed In"));
}
