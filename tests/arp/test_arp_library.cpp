// The "Arp Templates" window offscreen: its controls and menus, the texts of
// its grid, adding, loading from the banks, editing, Auto Send, resizing,
// the library file, and a template applied to the edit buffer (only the
// bytes that differ sent); its screenshot.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include "ArpFixture.h"
#include "Patience.h"
#include "app/ToolsArp.h"
#include "TestSeams.h"
#include "arp/TemplateGridView.h"
#include "arp/ArpTemplateLibrary.h"
#include "arp/ArpTemplatesWindow.h"
#include "controls/CommandButton.h"
#include "core/PreferencesFolder.h"
#include "core/WholeFiles.h"
#include "model/ProgramFields.h"
#include "model/ProgramStore.h"
#include "SimInstrument.h"
#include "model/PopupMenus.h"
#include "protocol/FileServices.h"

#include <QSignalSpy>

namespace {

QByteArray named(const QByteArray& name, bool arpOn, int seed) {
    QByteArray image = SimInstrument::makeImage(seed, name);
    image[296] = char(arpOn ? 1 : 0);
    image[808] = 0;
    image[426] = char(seed % 20);  // a category
    image[256] = char(100 + seed);
    image[298] = char(seed % 11);
    image[294] = char(seed % 5);
    return image;
}

class ArpLibrary : public ArpTest {
protected:
    void SetUp() override {
        ArpTest::SetUp();
        templates = &services->ArpTemplates();
    }
    void TearDown() override {
        delete window;
        ArpTest::TearDown();
    }
    ArpTemplatesWindow& open() {
        window = new ArpTemplatesWindow(App::ArpTemplateParts(state(), *templates));
        return *window;
    }
    void choose(qint64 row) {
        const int y = int((row - window->ArpGrid->Grid.TopIndex) * 46 + 10);
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(100, y), QPointF(100, y), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(window->ArpGrid, &e);
    }
    QString prefsPath(const QString& name) const { return PreferencesFolder::Path() + name; }

    ArpTemplateLibrary* templates = nullptr;
    ArpTemplatesWindow* window = nullptr;
};

TEST_F(ArpLibrary, ControlsAndMenusAsMade) {
    ArpTemplatesWindow& w = open();
    EXPECT_EQ(w.windowTitle(), "Arp Templates");
    EXPECT_EQ(w.size(), QSize(414, 314));
    EXPECT_EQ(w.minimumSize(), QSize(414, 100));
    EXPECT_FALSE(w.ArpGrid->isVisibleTo(&w));  // no templates yet
    EXPECT_EQ(w.ArpGrid->geometry(), QRect(6, 32, 321, 244));
    EXPECT_EQ(w.ButSend->geometry(), QRect(339, 258, 63, 18));
    const struct {
        CommandButton* button;
        const char* caption;
    } captions[] = {{w.ButAdd, "ADD"}, {w.ButLoad, "LOAD FROM..."}, {w.ButSave, "SAVE"}, {w.ButEdit, "EDIT"}, {w.ButSend, "SEND"}};
    for (const auto& c : captions) EXPECT_EQ(c.button->Caption, c.caption);
    // The menus as the buttons report their items: 0-based, separators
    // counted.
    EXPECT_EQ(w.ButLoad->Menu_Item.mid(1),
              (QList<QString>{"From File...", "-", "From User Bank1", "From User Bank2", "From User Bank3",
                              "From User Bank4", "From Factory Bank5", "From Factory Bank6", "From Factory Bank7",
                              "From Factory Bank8", "-", "Active Arp from All Banks"}));
    EXPECT_EQ(w.ButEdit->Menu_Item.mid(1), (QList<QString>{"Copy", "Paste", "-", "Delete", "-", "Clear All"}));
    ScriptedPopup popup([](const Popup::MenuItem&, const Popup::PopupPlace&) {
        return std::optional<qint64>(12);  // the twelfth item: index 11
    });
    const SeamScope<Popup::PopupMenu> menus(Popup::Popups(), &popup);
    for (int b = 0; b < 8; ++b)
        for (int p = 0; p < 99; ++p) state().Store().Put(b, p, QByteArrayView(named("P", b == 2 && p == 5, p)));
    QSignalSpy chosen(w.ButLoad, &CommandButton::PopMenu);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w.ButLoad, &press);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toLongLong(), 11);
    EXPECT_EQ(templates->ARP_COL_count(), 1);  // the one program whose arpeggiator is on
}

TEST_F(ArpLibrary, FirstOpeningAddThenTheRowsTexts) {
    ArpTemplatesWindow& w = open();
    // Without templates Copy, SEND and SAVE do nothing.
    w.ButEdit_PopMenu(0);
    w.ButSend_Changed();
    w.ButSave_Changed();
    EXPECT_FALSE(templates->ARP_COPY().has_value());
    EXPECT_TRUE(nrpns().isEmpty());

    edit().Program() = *ProgramImage::From(named("FIRST TEMPLATE", true, 3));
    w.ButAdd_Changed();
    // A copy of the edit buffer at that moment.
    edit().Program().SetByte(402, 'X');
    ASSERT_EQ(templates->ARP_COL_count(), 1);
    EXPECT_TRUE(w.ArpGrid->isVisibleTo(&w));
    EXPECT_EQ(w.ArpGrid->Grid.Rows, 1);
    EXPECT_EQ(w.ArpGrid_GetCaption(0, 0), "1");
    EXPECT_EQ(w.ArpGrid_GetCaption(0, 1), "FIRST TEMPLATE      ");
    EXPECT_EQ(w.ArpGrid_GetCaption(0, 3), "103 bpm 1/8 Half Swing");
    EXPECT_EQ(w.ArpGrid_GetCaption(0, 4), "Assign");
    EXPECT_EQ(w.ArpGrid_GetCaption(0, 5), "");
    // A template whose arpeggiator is off in both layers is starred.
    edit().Program() = *ProgramImage::From(named("OFF", false, 1));
    w.ButAdd_Changed();
    EXPECT_TRUE(w.ArpGrid_GetCaption(1, 3).startsWith('*'));
    EXPECT_EQ(w.ArpGrid_GetCaption(1, 4), "*Down");
}

// A template's tempo, clock division and mode texts come from the layer
// whose arpeggiator is on: A first, B only when A's is off and B's on.
TEST_F(ArpLibrary, TheTextsOfTheLayerWhoseArpeggiatorIsOn) {
    const struct {
        bool onA, onB;
        const char* tempo;
        const char* mode;
    } cases[] = {
        {true, false, "90 bpm", "Up"},
        {false, true, "200 bpm", "Random"},
        {true, true, "90 bpm", "Up"},
        {false, false, "90 bpm", "Up"},
    };
    for (const auto& c : cases) {
        QByteArray image(ProgramFields::Size, '\0');
        image[256] = char(90);
        image[294] = 0;
        image[296] = char(c.onA);
        image[256 + 512] = char(200);
        image[294 + 512] = 4;
        image[296 + 512] = char(c.onB);
        ProgramImage tImage = ProgramImage::From(image).value();
        ProgramFields t(tImage);
        EXPECT_EQ(t.Arp_Tempo(), c.tempo) << c.onA << c.onB;
        EXPECT_EQ(t.Arp_Mode(), c.mode) << c.onA << c.onB;
    }
}

TEST_F(ArpLibrary, BanksAppendEveryTime) {
    for (int p = 0; p < 99; ++p) state().Store().Put(0, p, QByteArrayView(named("U1", p % 2 == 0, p)));
    state().Store().ClearSlot(0, 50);  // an empty slot has nothing to add
    ArpTemplatesWindow& w = open();
    w.ButLoad_PopMenu(2);
    EXPECT_EQ(templates->ARP_COL_count(), 98);
    EXPECT_EQ(templates->Template(0).ToByteArray(), named("U1", true, 0));
    w.ButLoad_PopMenu(2);
    EXPECT_EQ(templates->ARP_COL_count(), 196);
    // Only programs whose arpeggiator is on, bank by bank.
    w.ButEdit_PopMenu(5);
    w.ButLoad_PopMenu(11);
    EXPECT_EQ(templates->ARP_COL_count(), 49);
    // An index without an action changes nothing.
    w.ButLoad_PopMenu(1);
    w.ButLoad_PopMenu(12);
    EXPECT_EQ(templates->ARP_COL_count(), 49);
}

TEST_F(ArpLibrary, EditMenuAndTheGridAfterDeleting) {
    ArpTemplatesWindow& w = open();
    for (int k = 0; k < 12; ++k) templates->Add(named("T", true, k));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.ArpGrid->Grid.SetMax();
    w.ArpGrid->Grid.SetPosition(8);
    choose(11);
    EXPECT_EQ(w.ArpGrid->Grid.Row, 11);
    w.ButEdit_PopMenu(0);  // Copy
    w.ButEdit_PopMenu(3);  // Delete
    EXPECT_EQ(templates->ARP_COL_count(), 11);
    EXPECT_EQ(w.ArpGrid->Grid.Row, 10);  // the new last row
    EXPECT_LE(w.ArpGrid->Grid.TopIndex, w.ArpGrid->Grid.Row);
    w.ButEdit_PopMenu(1);  // Paste
    EXPECT_EQ(templates->Template(11).ToByteArray(), named("T", true, 11));
    w.ButEdit_PopMenu(5);  // Clear All: no question
    EXPECT_EQ(templates->ARP_COL_count(), 0);
    EXPECT_FALSE(w.ArpGrid->isVisible());
    EXPECT_EQ(w.ArpGrid->Grid.Row, -1);
    EXPECT_EQ(w.ArpGrid->Grid.TopIndex, 0);
    w.ButSend_Changed();
    EXPECT_TRUE(nrpns().isEmpty());
}

TEST_F(ArpLibrary, ResizingKeepsWholeRows) {
    ArpTemplatesWindow& w = open();
    templates->Add(named("T", true, 1));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Until the first change of size the places of creation.
    EXPECT_EQ(w.ArpGrid->height(), 244);
    const struct {
        int height, grid, send;
    } cases[] = {{400, 368, 382}, {399, 322, 336}, {100, 46, 60}, {314, 276, 290}};
    for (const auto& c : cases) {
        w.resize(414, c.height);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.height() == c.height; }, Patient(2000))) << c.height;
        EXPECT_EQ(w.ArpGrid->height(), c.grid) << c.height;
        EXPECT_EQ(w.ButSend->y(), c.send) << c.height;
        EXPECT_EQ(w.ArpGrid->x(), 6);
        EXPECT_EQ(w.ArpGrid->width(), 321);
    }
}

TEST_F(ArpLibrary, AutoSendAppliesEveryChoice) {
    ArpTemplatesWindow& w = open();
    QByteArray a = edit().Program().ToByteArray();
    for (int k = 0; k < 32; ++k) a[818 + k] = char(70);
    templates->Add(a);
    w.ArpGrid->setVisible_();
    choose(0);
    EXPECT_TRUE(nrpns().isEmpty());  // Auto Send off: a choice applies nothing
    w.CheckAuto->click();
    EXPECT_TRUE(w.AutoSend);
    EXPECT_FALSE(w.ButSend->isVisibleTo(&w));
    choose(0);
    EXPECT_EQ(nrpns().size(), 32);  // the layer-B notes that differ
    EXPECT_EQ(byte(818), 70);
    wire.clear();
    choose(0);  // the same again: nothing differs any more
    EXPECT_TRUE(nrpns().isEmpty());
    w.CheckAuto->click();
    EXPECT_TRUE(w.ButSend->isVisibleTo(&w));
}

// Applying a template changes the edit buffer step by step, and whoever
// follows those changes may change the templates meanwhile: what is applied
// is still the template chosen when "SEND" was pressed.
TEST_F(ArpLibrary, SendAppliesTheChosenTemplateWhileTheTemplatesChange) {
    ArpTemplatesWindow& w = open();
    QList<QByteArray> added;
    for (int k = 0; k < 3; ++k) {
        QByteArray a = edit().Program().ToByteArray();
        for (int b = ProgramFields::ArpNotes; b <= ProgramFields::ArpBlockEnd; ++b) a[b] = char(10 + 20 * k);
        ASSERT_TRUE(templates->Add(a));
        added.append(a);
    }
    w.ArpGrid->setVisible_();
    choose(1);
    ASSERT_EQ(w.ArpGrid->Grid.Row, 1);
    bool deleted = false;
    const QMetaObject::Connection c = QObject::connect(&edit(), &EditBuffer::parameterApplied, [&] {
        if (!std::exchange(deleted, true)) templates->Delete(1);
    });
    w.ButSend_Changed();
    QObject::disconnect(c);
    ASSERT_TRUE(deleted);
    const QByteArray steps = added[1].mid(ProgramFields::ArpNotes, ProgramFields::ArpBlockEnd - ProgramFields::ArpNotes + 1);
    EXPECT_EQ(edit().Program().ToByteArray().mid(ProgramFields::ArpNotes, steps.size()), steps);
}

// The root's file buttons: "SAVE" writes the templates where the save
// dialog says, "From File..." appends those of the file the open dialog names.
TEST_F(ArpLibrary, SaveAndFromFileGoThroughTheTemplateFileDialogs) {
    struct Dialogs : FileDialogService {
        QString path;
        QStringList asked;
        QString openPath(const QString&, const QList<FileType>&, const QString&) override {
            asked << QStringLiteral("open");
            return path;
        }
        QString savePath(const QString&, const QList<FileType>&, const QString&) override {
            asked << QStringLiteral("save");
            return path;
        }
    } dialogs;
    QTemporaryDir dir;
    dialogs.path = dir.filePath(QStringLiteral("two.r12a"));
    const SeamScope<FileDialogService> scope(FileServices::Dialogs, FileServices::SetDialogs, &dialogs);
    ArpTemplatesWindow& w = open();
    templates->Reset();
    templates->Add(named("ONE", true, 1));
    templates->Add(named("TWO", false, 2));
    w.ButSave_Changed();
    EXPECT_EQ(dialogs.asked, QStringList{"save"});
    EXPECT_EQ(WholeFiles::Read(dialogs.path).size(), 26 + 2 * 1024);
    templates->Reset();
    w.ButLoad_PopMenu(0);
    EXPECT_EQ(dialogs.asked, (QStringList{"save", "open"}));
    ASSERT_EQ(templates->ARP_COL_count(), 2);
    EXPECT_EQ(templates->Template(1).Name().trimmed(), QByteArray("TWO"));
}

TEST_F(ArpLibrary, LibraryReadWhenMadeWrittenAtQuit) {
    ArpTemplateLibrary seed(KeptFiles::Run(), {});
    seed.Add(named("KEPT", true, 2));
    ASSERT_TRUE(PreferencesFolder::WriteStateFile(ArpTemplateLibrary::LibraryFile, seed.Save_Arp_Templates()));
    EXPECT_TRUE(templates->SaveAtQuit());  // never read: nothing written
    ArpTemplatesWindow& w = open();
    ASSERT_EQ(templates->ARP_COL_count(), 1);
    EXPECT_TRUE(w.ArpGrid->isVisibleTo(&w));
    templates->Add(named("NEW", true, 4));
    ASSERT_TRUE(templates->SaveAtQuit());
    EXPECT_EQ(WholeFiles::Read(prefsPath(ArpTemplateLibrary::LibraryFile)).size(), 26 + 2 * 1024);
    // The close box only hides it.
    w.show();
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(templates->ARP_COL_count(), 2);
}

TEST_F(ArpLibrary, AnUnreadableLibraryIsKeptAndTheUserTold) {
    ASSERT_TRUE(PreferencesFolder::WriteStateFile(ArpTemplateLibrary::LibraryFile, QByteArray(500, 'j')));
    QStringList told;
    QObject::connect(services, &R12Services::userMessage, [&](const QString& t) { told << t; });
    open();
    QApplication::processEvents();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("Zu12arplib.ini.bad"));
    EXPECT_TRUE(QFile::exists(prefsPath(ArpTemplateLibrary::LibraryBackup)));
}

TEST_F(ArpLibrary, ATemplateAppliedSendsOnlyWhatDiffers) {
    QByteArray t = edit().Program().ToByteArray();
    t[294] = 2;                     // mode
    t[298] = 5;                     // clock division
    for (int b = 301; b <= 305; ++b) t[b] = 77;  // no parameter: stays
    t[256] = 99;                    // the tempo: stays
    t[306] = 61;                    // one step note
    t[850] = 33;                    // one layer-B velocity
    t[806] = 1;
    const ProgramImage chosen = *ProgramImage::From(t);
    const QByteArray before = edit().Program().ToByteArray();

    edit().Paste_Arpegio(chosen, true, true, false);  // written and shown, not sent
    EXPECT_TRUE(nrpns().isEmpty());
    EXPECT_EQ(byte(294), 2);
    EXPECT_EQ(byte(306), 61);

    edit().Program() = *ProgramImage::From(before);
    wire.clear();
    edit().Paste_Arpegio(chosen, true, true, true);
    EXPECT_EQ(nrpns(), (QList<std::pair<int, int>>{{290, 2}, {292, 5}, {301, 61}, {802, 1}, {845, 33}}));
    for (int b = 301; b <= 305; ++b) EXPECT_EQ(byte(b), 0) << b;
    EXPECT_EQ(byte(256), 120);
    EXPECT_EQ(edit().Program().ToByteArray().mid(306, 64), t.mid(306, 64));

    // Only layer A asked for: layer B untouched.
    edit().Program() = *ProgramImage::From(before);
    wire.clear();
    edit().Paste_Arpegio(chosen, true, false, true);
    EXPECT_EQ(nrpns().size(), 3);
    EXPECT_EQ(byte(850), 0);
}

TEST_F(ArpLibrary, Screenshot) {
    const char* names[] = {"SILK PAD ARP", "BASS RUNNER", "GLASS STEPS", "TRANCE GATE", "ANALOG BELLS", "SLOW CHORDS",
                           "ACID LINE"};
    for (int k = 0; k < 7; ++k) templates->Add(named(names[k], k != 3, k + 1));
    ArpTemplatesWindow& w = open();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    choose(1);
    QDir().mkpath(QStringLiteral(R12_SHOT_DIR));
    EXPECT_TRUE(w.grab().save(QStringLiteral(R12_SHOT_DIR "/arp_templates.png")));
}

}  // namespace

// The grid names a template's category from the names it is handed, not from
// the editor's.
TEST_F(ArpLibrary, TheCategoryColumnReadsTheNamesHandedIn) {
    CategoryLabels names = state().CategoryLabels();
    names[3] = QStringLiteral("Handed In");
    ArpTemplatesWindow::Parts parts = App::ArpTemplateParts(state(), *templates);
    window = new ArpTemplatesWindow({parts.store, parts.edit, parts.events, parts.templates, parts.loadFile,
                                     parts.saveFile, parts.popups, names});
    QByteArray image = named("CATEGORY THREE", true, 1);
    image[ProgramFields::CategoryByte] = 3;
    ASSERT_TRUE(templates->Add(image));
    EXPECT_EQ(window->ArpGrid_GetCaption(0, 2), QStringLiteral("Handed In"));
}
