// Files by kind through the dialogs (DialogFiles), the known extensions,
// whole files, the message box and the pop-up menu; the dialogs, the message
// box and the pop-up are scripted.
#include "core/WholeFiles.h"
#include "model/ModelState.h"
#include "protocol/ProtocolFiles.h"
#include "test_datafiles_support.h"
#include "SeamScope.h"
#include "protocol/ProtocolState.h"

using namespace filetest;

namespace {

// Stands in for the pop-up: records the menu it is shown and answers with a tag.
struct ScriptedMenus : Popup::PopupMenu {
    // The pop-up is installed for as long as this object lives, so a test limits it with a block.
    const SeamScope<Popup::PopupMenu> installed{Popup::Popups(), this};
    std::optional<qint64> PopUp(const Popup::MenuItem& root,
                                const Popup::PopupPlace& where) override {
        shown.clear();
        // Separators are recorded as "-", which lets one string list describe the whole menu.
        for (const auto& c : root.Children) shown << (c.Separator ? QStringLiteral("-") : c.Text);
        // A place without a screen position is recorded as (-1, -1), so it can't be mistaken for a
        // real point.
        at = where.Screen.value_or(QPoint(-1, -1));
        return answer;
    }
    qint64 answer = -1;
    QStringList shown;
    QPoint at;
};

}  // namespace

// --- loading and saving by kind -----------------------------------------------------------------

TEST_F(FilesTest, LoadByKindDispatchesByTarget) {
    // Kind 15 is raw sysex and the last argument is the target: 0 keeps the bytes in FILEMANData,
    // 98 hands the program dumps to the bank loader. The content isn't checked for target 0, so
    // five plain characters load.
    const QString small = workFile("small.syx");
    writeFile(small, "12345");
    dialogs.answers << small;
    DialogFiles::F_LOAD(15, QString(), 0);
    EXPECT_EQ(DialogFiles::FILEMANData(), QByteArray("12345"));
    EXPECT_EQ(dialogs.calls[0].title, QString("Load Raw Sysex Data"));
    EXPECT_EQ(typeNames(dialogs.calls[0].types), QStringList{"Raw Sysex Data .syx"});
    EXPECT_TRUE(stagedDumps.isEmpty());

    // No answer is left, so the dialog is cancelled. The bytes of the previous load must not
    // remain, or a caller would take them for the new file.
    DialogFiles::F_LOAD(15, QString(), 0);  // cancelled
    EXPECT_TRUE(DialogFiles::FILEMANData().isEmpty());

    const QString syx = workFile("banks.syx");
    writeFile(syx, programDump(0, 0, image(1)) + programDump(0, 1, image(2)));
    dialogs.answers << syx;
    // Target 99 is not served: the file is good, yet the load beeps and stages nothing.
    DialogFiles::F_LOAD(15, QString(), 99);
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_TRUE(stagedDumps.isEmpty());

    dialogs.answers << syx;
    DialogFiles::F_LOAD(15, QString(), 98);
    // The beep count stays at 1, so the successful load made no sound of its own.
    EXPECT_EQ(messages.beeps, 1);
    ASSERT_EQ(stagedDumps.size(), 1);
    EXPECT_EQ(stagedDumps[0].size(), 2);
    // The loader gets the full path as the name, not just the file name.
    EXPECT_EQ(stagedNames[0], syx);
}

TEST_F(FilesTest, SaveByKindAddsTheDefaultExtension) {
    fillBanks(0, 1);
    struct Case {
        QString chosen, written;
    };
    // An ending counts as an extension when it is a known one, in upper or lower case. That is why
    // c.txt gets .syx added and d.SYX stays as it is.
    const Case cases[] = {
        {"a.syx", "a.syx"},
        {"b", "b.syx"},
        {"c.txt", "c.txt.syx"},
        {"d.SYX", "d.SYX"},
    };
    for (const Case& c : cases) {
        dialogs.answers << workFile(c.chosen);
        DialogFiles::F_SAVE(15, QString());
        EXPECT_EQ(KeptDataFiles::FILEMANFileName(), workFile(c.written));
        // The whole file is 396 program dumps of 1178 bytes, 466488 bytes, plus 325 bytes for the
        // playlist dump.
        EXPECT_EQ(readFile(workFile(c.written)).size(), 466813) << c.chosen.toStdString();
    }
    EXPECT_EQ(dialogs.calls[0].title, QString("Save Raw Sysex Data As"));

    dialogs.answers << workFile("sel");
    // Kind 151 writes the bytes it is given instead of the store, and the name passed in becomes
    // the suggestion in the dialog.
    DialogFiles::F_SAVE(151, "Rodazed 12 Bank U1", 0, "\xF0\x01\xF7");
    EXPECT_EQ(readFile(workFile("sel.syx")), QByteArray("\xF0\x01\xF7"));
    EXPECT_EQ(dialogs.calls.last().suggested, QString("Rodazed 12 Bank U1"));
}

TEST_F(FilesTest, ArpTemplatesSavedUnderTheirOwnExtensionOpenAgain) {
    struct Templates : FileHooks::ArpTemplates {
        QByteArray loaded;
        qint64 count = 0;
        void Load_Arp_Templates(const QByteArray& d) override { loaded = d; }
        QByteArray Save_Arp_Templates() override {
            return QByteArray("Zu12ArpTempl>") + QByteArray(1024, 't') + "<Zu12ArpTempl";
        }
        qint64 ARP_COL_count() const override { return count; }
    } arp;
    Protocol::Current().Arp = &arp;
    QByteArray& loaded = arp.loaded;
    qint64& count = arp.count;

    // The count is still 0, so the save ends before it asks for a file name.
    DialogFiles::F_SAVE(16, QString());  // no templates: no dialog
    EXPECT_TRUE(dialogs.calls.isEmpty());

    count = 1;
    dialogs.answers << workFile("mine");
    DialogFiles::F_SAVE(16, QString());
    EXPECT_EQ(DialogFiles::DefExt(), QString(".r12a"));
    EXPECT_EQ(dialogs.calls[0].title, QString("Save Rodazed 12 Arp Templates As"));
    const QString saved = workFile("mine.r12a");
    ASSERT_EQ(KeptDataFiles::FILEMANFileName(), saved);

    dialogs.answers << saved;
    DialogFiles::F_LOAD(16, QString(), 0);
    EXPECT_EQ(dialogs.calls[1].title, QString("Load Rodazed 12 Arp Templates"));
    EXPECT_EQ(typeNames(dialogs.calls[1].types), QStringList{"Rodazed 12 Arp Templates .r12a"});
    // The window receives the file with its markers, 13 + 1024 + 13 = 1050 bytes. Cutting them off
    // is left to the receiver.
    EXPECT_EQ(loaded.size(), 1050);

    // A name that already carries the extension keeps it.
    dialogs.answers << workFile("again.r12a");
    DialogFiles::F_SAVE(16, QString());
    EXPECT_EQ(KeptDataFiles::FILEMANFileName(), workFile("again.r12a"));
}

TEST_F(FilesTest, UnknownKindsAndEmptyDataDoNothing) {
    // Kind 151 has data to save or it does nothing. It has no load side, so F_LOAD treats it like
    // the unknown kind 7.
    DialogFiles::F_SAVE(151, QString(), 0, QByteArray());
    DialogFiles::F_SAVE(7, QString());
    DialogFiles::F_LOAD(7, QString(), 98);
    DialogFiles::F_LOAD(151, QString(), 98);
    EXPECT_TRUE(dialogs.calls.isEmpty());
    EXPECT_FALSE(DialogFiles::SetFileDial(15, 3, QString()));
    EXPECT_FALSE(DialogFiles::ShowMeOpen(0, FileTypes::RawSysex, QString()));
}

TEST_F(FilesTest, SaveByKindOfIncompleteBanksTells) {
    // The store is empty after SetUp. The check comes before the dialog, so the user isn't asked
    // to name a file that can't be written.
    DialogFiles::F_SAVE(15, QString());
    EXPECT_TRUE(dialogs.calls.isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{"Program Bank not complete!"});
}

TEST(CheckExtensions, KnownExtensions) {
    for (const char* e : {".r12p", ".m_m", ".syx", ".r12l", ".m_s", ".r12", ".r12b", ".r12a", ".SYX"})
        EXPECT_TRUE(DialogFiles::CheckExtensions(e)) << e;
    // The dot is part of the extension and the whole text must match: "syx" lacks the dot, and
    // ".r12ap" merely begins like a known one.
    for (const char* e : {".txt", "syx", ".r12ap", ""}) EXPECT_FALSE(DialogFiles::CheckExtensions(e)) << e;
}

// --- whole files, message box, pop-up menu --------------------------------------------------------

TEST_F(FilesTest, WholeFilesReadAndWrittenByteForByte) {
    // The length is that of an all-data file, and all 256 byte values occur, so a text conversion
    // of line ends or zero bytes would be noticed.
    QByteArray every(405876, '\0');
    for (int i = 0; i < every.size(); ++i) every[i] = char(i % 256);
    const QString path = workFile("all.bin");
    EXPECT_TRUE(ProtocolFiles::Save_Settings(path, every));
    EXPECT_EQ(ProtocolFiles::Open_File(path), every);
    // Saving over a longer file must cut it down to the new length, with nothing of the old
    // contents left behind the five bytes.
    EXPECT_TRUE(ProtocolFiles::Save_Settings(path, "short"));
    EXPECT_EQ(readFile(path), QByteArray("short"));
    // Saving no bytes succeeds and leaves an empty file. Reading can't tell that from a missing
    // file, as both give an empty array.
    EXPECT_TRUE(ProtocolFiles::Save_Settings(path, QByteArray()));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_TRUE(ProtocolFiles::Open_File(path).isEmpty());
    EXPECT_TRUE(ProtocolFiles::Open_File(workFile("missing")).isEmpty());
    // Missing folders aren't created, so the save reports failure.
    EXPECT_FALSE(ProtocolFiles::Save_Settings(workFile("no/folder/x"), "x"));
    EXPECT_EQ(DialogFiles::Load_File(path), QByteArray());
}

TEST_F(FilesTest, MessageBoxAnswersWithTheButtonPressed) {
    // The third answer is never asked for; the list is replaced before the next box.
    messages.answers = {2, 1, 0};
    EXPECT_EQ(ProtocolFiles::MOKBox("Sort programs into corresponding library categories?", true, true, true), 2);
    EXPECT_EQ(ProtocolFiles::MOKBox("Data not received or received incomplete - request again?", true, true, false), 1);
    ASSERT_EQ(messages.boxes.size(), 2);
    EXPECT_TRUE(messages.boxes[1].cancel && messages.boxes[1].ok && !messages.boxes[1].no);
    // No button asked for: OK is shown, so the box can be closed.
    messages.answers = {1};
    ProtocolFiles::MOKBox("x", false, false, false);
    EXPECT_TRUE(messages.boxes[2].ok);
    // An answer naming a hidden button counts as the safe choice.
    messages.answers = {2};
    EXPECT_EQ(ProtocolFiles::MOKBox("y", true, true, false), 0);
    // Without a message box: Cancel when shown.
    FileServices::SetMessages(nullptr);
    EXPECT_EQ(ProtocolFiles::MOKBox("z", true, true, false), 0);
}

TEST_F(FilesTest, PopMenuReturnsTheIndexOfASelectableEntry) {
    // The result is an index into this list and not a position in the visible menu: "Second" is
    // the third line shown but has index 3.
    const QStringList items{"First", "", "-", "Second"};
    {
        ScriptedMenus menus;
        menus.answer = 3;
        EXPECT_EQ(PopupMenus::PopMenu(items, 10, 20), 3);
        EXPECT_EQ(menus.shown, QStringList({"First", "-", "Second"}));  // the empty entry shows nothing
        EXPECT_EQ(menus.at, QPoint(10, 20));
        menus.answer = 0;
        EXPECT_EQ(PopupMenus::PopMenu(items, 0, 0), 0);
        // These are the answers that must count as no choice: -1 for a closed menu, 1 for the
        // empty entry, 2 for the separator and 4 for an index past the end.
        for (int bad : {-1, 1, 2, 4}) {
            menus.answer = bad;
            EXPECT_EQ(PopupMenus::PopMenu(items, 0, 0), -1) << bad;
        }
    }
    EXPECT_EQ(PopupMenus::PopMenu(items, 0, 0), -1);  // no pop-up at all
}
