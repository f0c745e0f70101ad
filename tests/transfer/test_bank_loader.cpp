// The Bank Loader and the saver opened over the root's transfers, the
// in-memory MIDI layer and the stepped clock: what a staged file lists, what
// SEND and "Send to Oridinal Locations" write, the program list's menu, the
// File menu's loads, and the saver's files. Screenshots go to the build's
// screenshots/transfers.
#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "TransferFixture.h"
#include "controls/DisplayTableView.h"
#include "core/R12Sysex.h"
#include "files/DataFiles.h"
#include "transfer/BankLoaderWindow.h"
#include "transfer/SysexSaverWindow.h"
#include "library/ProgramLibrary.h"
#include "model/ProgramStore.h"
#include "protocol/FileServices.h"
#include "transfer/Transfers.h"

namespace {

// Drives the two windows through their own buttons and menu actions, then reads the outcome from
// the widgets, the staging banks, the recorded message boxes, the dumps on the wire and the
// program store. The Bank Loader fixture stages a file of bank index 2 before each test, so a test
// starts with that bank listed and loads another file over it when it needs one. Sending tests
// press a button, advance the clock and settle, and only then count dumps. The two tests on the
// plain TransferWindows fixture set up their own windows, message sinks and file answers. Bank
// indexes run from 0 to 7, where 0-3 are U-1 to U-4 and 4-7 are F-1 to F-4.
struct ToldRecorder : MessageBoxService {
    QStringList told;
    // Answers 1 at once, so a message never stops a test to wait for a click; the text is kept for
    // the test to compare.
    int ask(const QString& message, bool, bool, bool) override {
        told << message;
        return 1;
    }
};

// Program dumps of a whole bank as a file holds them, "FILE" programs.
QList<QByteArray> bankDumps(int bank) {
    QList<QByteArray> out;
    // The seed bank * 99 + p differs for each place in the eight banks, so a program that lands in
    // the wrong bank or slot shows up as a different image. Bank 2, program 37 has seed 235.
    for (int p = 0; p < 99; ++p) out << R12Sysex::BuildProgramDump(SimInstrument::makeImage(bank * 99 + p, "FILE"), bank, p);
    return out;
}
// The views point into the dumps' own bytes and copy nothing, so the list passed in has to outlive
// their use.
QList<QByteArrayView> views(const QList<QByteArray>& dumps) { return QList<QByteArrayView>(dumps.begin(), dumps.end()); }

// The Bank Loader as a sysex file of bank U3 opens it, its boxes written
// down, the spool at its quickest.
class BankLoaderWindowTest : public TransferWindows {
protected:
    EditorHarness::Builder& Prepare(EditorHarness::Builder& builder) override {
        return TransferWindows::Prepare(builder).WithMessages(&boxes);
    }
    void SetUp() override {
        TransferWindows::SetUp();
        transfers().SetSpoolPeriod(1);
        // The last argument is the destination bank to preselect; -1 leaves both source and
        // destination open.
        transfers().Load_SysexToBanks(views(u3), "/files/u3.syx", -1);
        w = window<BankLoaderWindow>(Tool::BankLoader);
        ASSERT_TRUE(w);
        w->show();
    }
    void TearDown() override {
        // The pointer is null if a test's window is already gone. Closing comes before the base
        // class takes down what the window works on.
        if (w) w->close();
        settle();
        TransferWindows::TearDown();
    }

    ToldRecorder boxes;
    const QList<QByteArray> u3 = bankDumps(2);
    QPointer<BankLoaderWindow> w;
};

// The source button of bank 2 is the one shown, since the file holds no other bank. The bank's own
// row is the third in the list, index 2, with its name in column 1 and its count in column 2.
TEST_F(BankLoaderWindowTest, ASysexFileListsItsBanksWithTheirSourcesAndNothingChosen) {
    EXPECT_EQ(w->StatC->text(), "/files/u3.syx");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w->PushL[size_t(i)]->isVisible(), i == 2) << i;
    EXPECT_EQ(w->NoP[2]->text(), "99");
    ASSERT_EQ(w->ContList->topLevelItemCount(), 3);
    EXPECT_EQ(w->ContList->topLevelItem(2)->text(1), "Bank: U-3");
    EXPECT_EQ(w->ContList->topLevelItem(2)->text(2), "99  programs.");
    EXPECT_TRUE(w->PushAll->isVisible());
    EXPECT_EQ(w->source_Bank, -1);
    EXPECT_EQ(w->destin_Bank, -1);
    EXPECT_FALSE(w->PushSend->isVisible());
}

// Dumps taken by their frames: one with an eight-bit byte inside stages and
// shows nothing, the window keeps the file it lists; clean ones are listed
// as a sysex file's.
TEST_F(BankLoaderWindowTest, FramedDumpsStageOnlyWhenEveryByteIsClean) {
    QList<QByteArray> f3 = bankDumps(6);
    // Data bytes inside a sysex message stay below 80 hex; 90 hex in the middle of program 50
    // makes this one dump unclean, and that refuses the whole load.
    f3[50][700] = char(0x90);
    EXPECT_FALSE(transfers().Load_FramedSysexToBanks(views(f3), "/files/bad.syx", -1));
    EXPECT_EQ(w->StatC->text(), "/files/u3.syx");
    // The staging still holds bank 2 alone: the 50 clean dumps ahead of the bad one have left no
    // trace in bank 6.
    EXPECT_EQ(transfers().Staging().Filled(), QList<qint64>{2});
    EXPECT_TRUE(boxes.told.isEmpty());
    // With that one dump replaced the same list loads, so the refusal hung on the single byte.
    f3[50] = bankDumps(6)[50];
    EXPECT_TRUE(transfers().Load_FramedSysexToBanks(views(f3), "/files/f3.syx", -1));
    EXPECT_EQ(w->StatC->text(), "/files/f3.syx");
    EXPECT_EQ(w->ContList->topLevelItem(2)->text(1), "Bank: F-3");
    EXPECT_EQ(transfers().Staging().Wy_Bank(6)->PRG[50].GetData(), SimInstrument::makeImage(6 * 99 + 50, "FILE"));
}

// SEND: a state table of clicks.
TEST_F(BankLoaderWindowTest, SendWritesTheSourceToTheDestinationChosenAfterIt) {
    // One row is a series of clicks followed by SEND. The order matters: choosing a source clears
    // a destination chosen before it, so only source then destination sends.
    struct Case {
        const char* what;
        QList<std::pair<char, int>> clicks;  // 'S' source, 'D' destination
        QString told;                         // empty: the bank is sent
    };
    const Case cases[] = {
        {"a destination before any source", {{'D', 0}}, "Please select source."},
        {"a destination, then a source: the destination is cleared", {{'D', 1}, {'S', 2}},
         "Please select destination."},
        {"a source, then a destination: sent", {{'S', 2}, {'D', 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading the file again puts source and destination back to -1, so no case starts with
        // the buttons the case before it pressed.
        transfers().Load_SysexToBanks(views(u3), "/files/u3.syx", -1);
        boxes.told.clear();
        wire.clear();
        // The kind picks the row of buttons, PushL for sources and PushA for destinations, and the
        // number picks the bank in that row.
        for (const auto& [kind, bank] : c.clicks) (kind == 'S' ? w->PushL : w->PushA)[size_t(bank)]->click();
        EXPECT_TRUE(w->PushSend->isVisible());
        w->PushSend->click();
        EXPECT_EQ(boxes.told, c.told.isEmpty() ? QStringList{} : QStringList{c.told});
        // The Transmit window opens exactly when the bank is sent; a refused SEND gives its
        // message and opens nothing.
        EXPECT_EQ(services->Tools().IsOpen(Tool::Transmit), c.told.isEmpty());
        if (!c.told.isEmpty()) continue;
        EXPECT_EQ(w->PushSend->y(), w->PushA[0]->y());
        shot(w, "bank_loader_source_and_send");
        wire.advance(1000);
        settle();
        EXPECT_EQ(dumps().size(), 99);
        // The file's dumps carry bank 2, yet the first one out is addressed to bank 0, program 0:
        // the chosen destination replaces the bank number in the file.
        EXPECT_EQ(dumps().first(), (std::pair<int, int>{0, 0}));
        // The store follows what was sent: slot 37 of bank 0 now holds the image with seed 2 * 99
        // + 37 = 235.
        EXPECT_EQ(store().Image(0, 37)->ToByteArray(), SimInstrument::makeImage(2 * 99 + 37, "FILE"));
        EXPECT_FALSE(services->Tools().IsOpen(Tool::Transmit));
    }
}

// A file of U-1 programs 1-40 and F-3 programs 1-10.
const QList<QByteArray> twoBanks = bankDumps(0).mid(0, 40) + bankDumps(6).mid(0, 10);

TEST_F(BankLoaderWindowTest, TheProgramListsMenuCopiesTheRowsThatHoldPrograms) {
    // Its category column names the run's labels.
    for (int i = 0; i < 32; ++i) services->State().CategoryLabels()[size_t(i)] = QStringLiteral("Kind %1").arg(i);
    transfers().Load_SysexToBanks(views(twoBanks), "/files/two.syx", -1);
    EXPECT_TRUE(w->ContextItems().isEmpty());  // no source
    w->PushL[0]->click();
    // Rows 0 and 39 are the first and the last of the 40 programs held by this bank; row 40 is the
    // first empty one.
    for (int r : {0, 39})
        EXPECT_EQ(w->LDbank->model()->index(r, 2).data().toString(),
                  QStringLiteral("Kind %1").arg(transfers().Staging().Wy_Bank(0)->PRG[size_t(r)].Cat()));
    // Clears the old selection first, because Select alone would add the new rows to it.
    auto select = [&](std::initializer_list<int> rows) {
        w->LDbank->clearSelection();
        for (int r : rows)
            w->LDbank->selectionModel()->select(w->LDbank->model()->index(r, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    select({0});
    const QStringList one = w->ContextItems();
    // One row with a program gives the full menu of three entries, the copy entry naming the
    // program's place and name.
    ASSERT_EQ(one.size(), 3);
    EXPECT_EQ(one[0], "Copy  U1 P 1  " + QString::fromUtf8(transfers().Staging().Wy_Bank(0)->PRG[0].Name()));
    EXPECT_EQ(one[2], "Audit - send to edit buffer");
    select({40});  // an empty row
    EXPECT_EQ(w->LDbank->model()->index(40, 2).data().toString(), BankLoaderWindow::EmptyRow);
    EXPECT_TRUE(w->ContextItems().isEmpty());
    select({38, 39, 40});
    // Several rows give one entry without a name, even though one of the three rows is empty.
    EXPECT_EQ(w->ContextItems(), QStringList{"Copy  Programs"});
    w->ContextChosen(0);  // the rows without a program are skipped
    // Rows 38 and 39 hold programs and row 40 does not, so two blocks reach the clipboard.
    EXPECT_EQ(services->Clipboard().Count(), 2);
}

// "Send to Oridinal Locations": each staged bank to its own number.
TEST_F(BankLoaderWindowTest, SendToOriginalLocationsWritesEachStagedBankToItsNumber) {
    transfers().Load_SysexToBanks(views(twoBanks), "/files/two.syx", -1);
    wire.clear();
    w->PushAll->click();
    wire.advance(3000);
    settle();
    const auto out = dumps();
    // 40 programs of bank 0 and 10 of bank 6 make 50 dumps; empty places send nothing. The banks
    // go out in rising order, so index 39 is the last of U-1 and index 40 the first of F-3.
    ASSERT_EQ(out.size(), 50);
    EXPECT_EQ(out[39], (std::pair<int, int>{0, 39}));
    EXPECT_EQ(out[40], (std::pair<int, int>{6, 0}));
}

// A bank file with destination 2: source 0 and destination 2 chosen.
TEST_F(BankLoaderWindowTest, ABankFileForABankChoosesItsSourceAndThatDestination) {
    QByteArray image;
    for (int p = 0; p < 99; ++p) image += SimInstrument::makeImage(p, "BANK");
    // A bank file is bare program images with no bank number inside, so its programs stage as bank
    // 0 and the destination comes from the argument.
    transfers().Load_BanksToBanks(image, "/files/one.bnk", 2);
    EXPECT_TRUE(w->PushL[0]->isChecked());
    EXPECT_TRUE(w->PushA[2]->isChecked());
    EXPECT_TRUE(w->LDbank->isVisible());
    // With a destination already given, the button that sends each bank to its own number is
    // hidden.
    EXPECT_FALSE(w->PushAll->isVisible());
}

// Data without a whole bank: nothing listed, the user told.
TEST_F(BankLoaderWindowTest, DataWithoutAWholeBankListsNothingAndIsTold) {
    QByteArray image;
    for (int p = 0; p < 99; ++p) image += SimInstrument::makeImage(p, "BANK");
    boxes.told.clear();
    transfers().Load_BanksToBanks(image.left(5000), "/files/short.bnk", -1);
    EXPECT_EQ(boxes.told, QStringList{Transfer::Transfers::NoProgramsText});
    // The rows of the file loaded in SetUp are gone too, while the caption already names the file
    // that failed.
    EXPECT_EQ(w->ContList->topLevelItemCount(), 0);
    EXPECT_EQ(w->StatC->text(), "/files/short.bnk");
}

TEST_F(BankLoaderWindowTest, ItsButtonsAndListFollowALargerWindow) {
    // The menu bar takes its height from the window, so it is added to leave 400 for the content.
    // The buttons then sit at 400 - 36 = 364, Close at 800 - 90 = 710, and the list is 400 - 96 =
    // 304 high.
    w->resize(800, 400 + w->menuBar()->height());  // the content 800 x 400
    EXPECT_EQ(w->ButClose->pos(), QPoint(710, 364));
    EXPECT_EQ(w->PushAll->y(), 364);
    EXPECT_EQ(w->LDbank->height(), 304);
}

TEST_F(TransferWindows, SaverWritesChosenBanksThatLoadBack) {
    struct Case {
        const char* what;
        QList<int> pressed;
        bool chosen, written;  // what the save dialog and the file layer do
        qsizetype bytes;       // what was handed to the file layer (-1 nothing)
        bool open;             // the window stays
        QString told;
    };
    // A bank is 99 dumps of 1,178 bytes, 116,622 in all, and two banks are 233,244. The bytes are
    // handed over before the dialog's answer is known, so a cancelled save counts them as well.
    const Case cases[] = {
        {"no bank: told, nothing written, closed", {}, true, true, -1, false, SysexSaverWindow::NoBanksText},
        {"U1 and F4 saved: 233,244 bytes, closed", {0, 7}, true, true, 233244, false, {}},
        {"a cancelled dialog closes", {3}, false, false, 116622, false, {}},
        {"a failed write keeps the window and its banks", {3}, true, false, 116622, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList told;
        QByteArray saved;
        bool handed = false;
        // The QPointer turns null once the window is deleted, which is how the test tells a closed
        // saver from one that stayed.
        QPointer<SysexSaverWindow> w = new SysexSaverWindow(
            services->State().Store(), BankParts(*services, [&](const QString& m) { told << m; }),
            [&](const QByteArray& bytes, bool& chosen) {
                handed = true;
                saved = bytes;
                // Two answers go back: chosen says whether a path was picked, the return value
                // whether the write worked. Only a picked path with a failed write keeps the
                // window open.
                chosen = c.chosen;
                return c.written;
            });
        w->ShowMe();
        for (int b : c.pressed) w->PushL[size_t(b)]->click();
        if (c.pressed.size() == 2) shot(w, "saver_two_banks");
        w->ButClose->click();
        settle();
        EXPECT_EQ(told, c.told.isEmpty() ? QStringList{} : QStringList{c.told});
        // The flag separates a callback that was never called, -1, from one that was handed no
        // bytes.
        EXPECT_EQ(handed ? saved.size() : -1, c.bytes);
        EXPECT_EQ(!w.isNull(), c.open);
        if (w) {
            // Only the failed write gets here, so the bank still chosen is the one that case
            // pressed.
            EXPECT_EQ(w->Chosen(), QList<qint64>{3});
            w->close();
            settle();
        }
        if (c.bytes != 233244) continue;
        // Bank 0 then bank 7, programs 0-98 each; staged again image for image.
        QList<QByteArrayView> dumps;
        // Cuts the saved bytes into views of one dump each; they stay valid as long as saved is
        // left unchanged.
        for (qsizetype at = 0; at < saved.size(); at += R12Sysex::ProgramDumpSize)
            dumps << QByteArrayView(saved).sliced(at, R12Sysex::ProgramDumpSize);
        ASSERT_EQ(dumps.size(), 198);
        // Byte 4 of a dump is its bank and byte 5 its program. Dump 98 closes bank 0 and dump 99
        // opens bank 7 at program 0.
        EXPECT_EQ(dumps[0][4], 0);
        EXPECT_EQ(dumps[98][5], 98);
        EXPECT_EQ(dumps[99][4], 7);
        EXPECT_EQ(dumps[99][5], 0);
        Transfer::StagingBanks staging;
        EXPECT_EQ(staging.LoadSysexColection(dumps), 198);
        for (int b : {0, 7})
            for (int p = 0; p < 99; ++p)
                ASSERT_EQ(staging.Wy_Bank(b)->PRG[size_t(p)].GetData(), store().Image(b, p)->ToByteArray()) << b << p;
    }

    // The context menu acts on the bank the list shows; a release hides it.
    auto* w = new SysexSaverWindow(services->State().Store(), BankParts(*services, [](const QString&) {}),
                           [](const QByteArray&, bool&) { return true; });
    w->ShowMe();
    w->PushL[4]->click();
    for (int i = 0; i < 32; ++i) services->State().CategoryLabels()[size_t(i)] = QStringLiteral("Kind %1").arg(i);
    // Bank 4 is still pressed, and the list moves on to the bank pressed last. Its category column
    // shows the labels set after the window was opened.
    w->PushL[1]->click();
    EXPECT_TRUE(w->LDbank->isVisible());
    EXPECT_EQ(w->LDbank->model()->index(3, 0).data().toString(), "U2 P 4");
    EXPECT_EQ(w->LDbank->model()->index(3, 2).data().toString(),
              QStringLiteral("Kind %1").arg(store().Image(1, 3)->Cat()));
    w->LDbank->selectionModel()->select(w->LDbank->model()->index(3, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QStringList items = w->ContextItems();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], "Copy  U2 P 4  " + QString::fromUtf8(store().Image(1, 3)->TrimmedName()));
    w->ContextChosen(0);
    ASSERT_EQ(services->Clipboard().Count(), 1);
    EXPECT_EQ(services->Clipboard().Blocks()[0], store().Image(1, 3)->ToByteArray());
    w->PushL[4]->click();  // another bank released: the list goes
    // Bank 1 is still pressed, but releasing any bank hides the list, and with it the context menu
    // has nothing to act on.
    EXPECT_FALSE(w->LDbank->isVisible());
    EXPECT_TRUE(w->ContextItems().isEmpty());
    w->close();
    settle();
}

// A dialog that answers each open with the next path.
struct PathDialogs : FileDialogService {
    QStringList paths;
    QString openPath(const QString&, const QList<FileType>&, const QString&) override {
        // An open beyond the planned paths gets an empty path instead of an old one.
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
    QString savePath(const QString&, const QList<FileType>&, const QString&) override { return {}; }
};

// Finds a menu action by its object name, which does not change with the visible text; null when
// the window has none of that name.
QAction* action(QWidget* window, const char* name) {
    for (QAction* a : window->findChildren<QAction*>())
        if (a->objectName() == QLatin1String(name)) return a;
    return nullptr;
}

TEST_F(TransferWindows, TheBankLoadersMenuLoadsEachKindOfFileAndCloses) {
    QTemporaryDir dir;
    ToldRecorder boxes;
    PathDialogs dialogs;
    // The boxes and dialogs are declared before these scopes, so they are destroyed after them and
    // the services never point at a dead object.
    const SeamScope<MessageBoxService> telling(FileServices::Messages, FileServices::SetMessages, &boxes);
    const SeamScope<FileDialogService> choosing(FileServices::Dialogs, FileServices::SetDialogs, &dialogs);
    // Three files with different program names, so the name found in staging tells which one was
    // loaded: dumps of bank 2, dumps of bank 0, and the images of four banks wrapped as a user
    // file.
    QByteArray u3, bank, users;
    for (int p = 0; p < 99; ++p) {
        u3 += R12Sysex::BuildProgramDump(SimInstrument::makeImage(p, "U3 FILE"), 2, p);
        bank += R12Sysex::BuildProgramDump(SimInstrument::makeImage(p, "BANK FILE"), 0, p);
    }
    for (int b = 0; b < 4; ++b)
        for (int p = 0; p < 99; ++p) users += SimInstrument::makeImage(b * 99 + p, "ALL DATA");
    users = DataFiles::UserFile(users, QByteArray(320, '\0'));
    services->Tools().Open(Tool::BankLoader);
    auto* w = window<BankLoaderWindow>(Tool::BankLoader);
    ASSERT_TRUE(w);
    w->show();
    struct Case {
        const char* item;
        QByteArray file;
        QList<int> listed;        // the banks with a source button
        qint64 source, destination;  // preselected
        QString staged;           // the name of staged program 5 of the first bank
    };
    // Only the program bank item preselects, taking bank 0 as both source and destination; the
    // other two list their banks and leave the choice open.
    const Case cases[] = {
        {"FileLoadSysexFile", u3, {2}, -1, -1, "U3 FILE"},
        {"FileLoadProgramBank", bank, {0}, 0, 0, "BANK FILE"},
        {"FileLoadAllData", users, {0, 1, 2, 3}, -1, -1, "ALL DATA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const QString path = dir.filePath(QLatin1String(c.item));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.file);
        // Closed before the action runs, so the window reads the whole file and not what has been
        // flushed so far.
        f.close();
        dialogs.paths = {path};
        boxes.told.clear();
        QAction* a = action(w, c.item);
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        settle();
        EXPECT_EQ(boxes.told, QStringList{});
        QList<int> listed;
        // isHidden looks at the button's own state, so the result does not depend on whether its
        // parents are on screen.
        for (int i = 0; i < 8; ++i)
            if (!w->PushL[size_t(i)]->isHidden()) listed << i;
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(w->source_Bank, c.source);
        EXPECT_EQ(w->destin_Bank, c.destination);
        const Transfer::StagedBank* first = transfers().Staging().Wy_Bank(c.listed.first());
        EXPECT_TRUE(first->PRG[5].Name().startsWith(c.staged.toLatin1()));
        if (c.destination < 0) shot(w, qPrintable(QStringLiteral("bank_loader_menu_%1").arg(c.item)));
    }
    EXPECT_TRUE(w->menuBar()->isVisible());
    action(w, "FileClose")->trigger();
    settle();
    EXPECT_FALSE(services->Tools().IsOpen(Tool::BankLoader));

    // The saver's "Quit" closes the saver alone.
    QPointer<SysexSaverWindow> saver =
        new SysexSaverWindow(services->State().Store(), BankParts(*services, [](const QString&) {}),
                     [](const QByteArray&, bool&) { return true; });
    saver->ShowMe();
    QAction* quit = action(saver, "FileQuit");
    ASSERT_TRUE(quit);
    EXPECT_TRUE(quit->isEnabled());
    // The quit role lets macOS move the action into the application menu, yet here it has to close
    // this window and nothing more.
    EXPECT_EQ(quit->menuRole(), QAction::QuitRole);
    saver->PushL[0]->click();
    saver->PushL[5]->click();
    shot(saver, "saver_menu_two_banks");
    quit->trigger();
    settle();
    // The saver is gone although two banks were still pressed.
    EXPECT_TRUE(saver.isNull());
}

}  // namespace
