// What the start leaves for after the main window's first frame: MIDI, the
// library autosave and the phantom banks. Before the frame none of them is
// there; a window opened before they come in shows them arriving; a quit
// before then writes nothing over their files; what the musician made
// meanwhile stays beside what the files hold.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "Patience.h"
#include "core/KeptFiles.h"
#include "FolderWrites.h"
#include "MessageRecorder.h"
#include "RecordedStart.h"
#include "app/AfterFirstFrame.h"
#include "app/Startup.h"
#include "core/PreferencesFolder.h"
#include "library/LibraryFile.h"
#include "phantom/PhantomFile.h"
#include "library/BankManagerWindow.h"
#include "library/LibraryGrid.h"
#include "mainwin/VoiceEditSurface.h"
#include "mainwin/EditorWindow.h"
#include "menus/MenuHandlers.h"
#include "midi/MidiClient.h"
#include "midi/MemoryMidiLayer.h"
#include "library/ProgramLibrary.h"
#include "model/ModelState.h"
#include "phantom/PhantomBanks.h"
#include "model/ProgramClipboard.h"
#include "app/LibraryRoot.h"
#include "RunningRoot.h"

namespace {

QByteArray program(const char* name, int category) {
    QByteArray image(int(ProgramLibrary::ItemSize), '\0');
    image.replace(ProgramLibrary::NameAt, ProgramLibrary::NameLength, QByteArray(name).leftJustified(20, ' '));
    image[ProgramLibrary::CategoryAt] = char(category);
    return image;
}

// A preferences folder with a library autosave of three programs of
// category 0 and a phantom bank file of the banks ONE and TWO.
class AfterTheFirstFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(prefs.isValid());
        PreferencesFolder::SetFolderPreference(prefs.path());
        ProgramLibrary kept;
        for (const char* name : {"KEPT ONE", "KEPT TWO", "KEPT THREE"}) kept.AddItem(program(name, 0), 0);
        ASSERT_TRUE(LibraryFile::SaveAutosave(KeptFiles::Run(), kept, prefs.path()));
        QFile banks(phantomPath());
        ASSERT_TRUE(banks.open(QIODevice::WriteOnly));
        banks.write(QByteArray(2 * PhantomBanks::BankBytes, '\0') + PhantomFile::EndMarker + "ONE\r\nTWO\r\n");
    }
    void TearDown() override {
        App::QuitApp();
        telling.reset();
        App::Shutdown();
        PreferencesFolder::ForgetUnreadableStateFiles();
        PreferencesFolder::SetFolderPreference({});
    }
    QString phantomPath() const { return prefs.filePath(PhantomFile::FileName); }
    static qint64 autosaved(const QString& folder) {
        ProgramLibrary read;
        return LibraryFile::LoadAutosave(KeptFiles::Run(), read, folder).loaded.added;
    }
    void start() {
        EXPECT_TRUE(App::RunStartSteps(StepsTellingTo(told, telling, std::make_unique<MemoryMidiLayer>())).isEmpty());
    }
    QTemporaryDir prefs;
    MessageRecorder told;
    std::optional<SeamScope<MessageBoxService>> telling;
};

}  // namespace

TEST_F(AfterTheFirstFrame, NothingIsTakenInBeforeAndAQuitThenWritesNothingOverTheFiles) {
    start();
    EXPECT_EQ(RunningServices().Library().Library().Total(), 0);
    EXPECT_EQ(MidiClient::Layer(), nullptr);
    // The quit takes them in first, so it writes them back whole.
    EXPECT_FALSE(App::QuitApp());
    App::Shutdown();
    EXPECT_EQ(autosaved(prefs.path()), 3);
    KeptFiles::Reading read;
    read.bytes = PhantomFile::Read(phantomPath());
    ASSERT_TRUE(PhantomFile::Parse(read.bytes));
    EXPECT_EQ(PhantomFile::Parse(read.bytes)->banks, 2);
}

TEST_F(AfterTheFirstFrame, TheBankManagerOpenedBeforeTheLibraryCameInShowsItArrive) {
    start();
    EditorWindow* window = App::OpenMainWindow();
    ASSERT_TRUE(window->Handlers().Run(QStringLiteral("FileKelvaneBankManagerLibrarian")));
    BankManagerWindow* bank = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<BankManagerWindow*>(w)) bank = b;
    ASSERT_NE(bank, nullptr);
    QAbstractItemModel* rows = bank->LibGrid()->model();
    EXPECT_EQ(rows->rowCount(), 0);
    EXPECT_EQ(MidiClient::Layer(), nullptr);
    // The first frame, then MIDI and the files.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows->rowCount() == 3; }, Patient(10000)));
    EXPECT_NE(MidiClient::Layer(), nullptr);
    EXPECT_TRUE(told.texts.isEmpty()) << told.texts.join("\n").toStdString();
}

// What was made in the library and the phantom banks before their files came
// in stays, after what the files hold.
TEST_F(AfterTheFirstFrame, WhatWasMadeMeanwhileStaysAfterTheFiles) {
    ProgramClipboard clipboard;
    PhantomBanks banks(clipboard);
    ProgramLibrary library;
    AfterFirstFrame later({});
    later.ReadLibrary(library, prefs.path());
    later.ReadPhantomBanks(banks, phantomPath());
    library.AddItem(program("MINE", 0), 0);
    banks.AddBank(QByteArray(PhantomBanks::BankBytes, '\0'), "MINE");
    later.Finish();
    ASSERT_EQ(library.Total(), 4);
    EXPECT_EQ(library.get_Name(0, 0).trimmed(), "MINE");
    EXPECT_EQ(library.get_Name(0, 3).trimmed(), "KEPT THREE");
    ASSERT_EQ(banks.Count(), 3);
    EXPECT_EQ(banks.Name(0), "ONE");
    EXPECT_EQ(banks.Name(2), "MINE");
}

// The bank manager is made, hidden, after the first frame: its first opening
// shows the window made then.
TEST_F(AfterTheFirstFrame, TheBankManagerIsMadeAheadOfItsFirstOpening) {
    start();
    EditorWindow* window = App::OpenMainWindow();
    const auto made = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<BankManagerWindow*>(w)) return b;
        return static_cast<BankManagerWindow*>(nullptr);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return made() != nullptr; }, Patient(10000)));
    BankManagerWindow* bank = made();
    EXPECT_FALSE(bank->isVisible());
    ASSERT_TRUE(window->Handlers().Run(QStringLiteral("FileKelvaneBankManagerLibrarian")));
    EXPECT_EQ(made(), bank);
    EXPECT_TRUE(bank->isVisible());
}

// The library autosave read after the first frame, with the quit's change
// marks: taken in, it is no change (nothing written); a change the user
// makes before it came in, while it comes in or after, is written and kept
// beside what the file held. The file's programs come in whole into a
// category still empty, behind the user's programs over many turns of the
// event loop into one that holds some.
TEST_F(AfterTheFirstFrame, TheQuitWritesTheLibraryExactlyWhenTheUserChangedIt) {
    constexpr qint64 Kept = 20'000;
    const auto keep = [&] {
        ProgramLibrary kept;
        std::vector<QByteArray> category(size_t(Kept), program("KEPT", 4));
        kept.AddItems(category, 4);
        KeptFiles::Run().Forget();
        return LibraryFile::SaveAutosave(KeptFiles::Run(), kept, prefs.path());
    };
    ProgramLibrary* library = nullptr;
    struct Case {
        const char* what;
        std::function<void(ProgramLibrary&)> before, meanwhile, after;
        qint64 total;     // programs the file holds after the quit
        QString label2;   // its name of category 2
        qint64 mine = 0;  // programs added before the file's were all in
    };
    const auto addMine = [](ProgramLibrary& l) { l.AddItem(program("MINE", 6), 6); };
    const auto addMineToTheFilesCategory = [](ProgramLibrary& l) { l.AddItem(program("MINE", 4), 4); };
    const QString standard = ProgramLibrary().CatLabel(2);
    const QList<Case> cases = {
        {"nothing", {}, {}, {}, Kept, standard},
        {"a program added before the first frame", addMine, {}, {}, Kept + 1, standard, 1},
        {"a category renamed before the first frame", [](ProgramLibrary& l) { l.SetCatLabel(2, "MINE"); }, {}, {},
         Kept, QStringLiteral("MINE")},
        {"programs added to the file's category before it came in and while it comes in", addMineToTheFilesCategory,
         addMineToTheFilesCategory, {}, Kept + 2, standard, 2},
        {"a program deleted after it came in", {}, {}, [](ProgramLibrary& l) { l.DeleteItem(0, 4); }, Kept - 1,
         standard},
    };
    const QString path = prefs.filePath(LibraryFile::AutosaveName);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(keep());
        start();
        library = &RunningServices().Library().Library();
        const auto whole = [&] { return library->Total() >= Kept + c.mine; };
        if (c.before) c.before(*library);
        App::OpenMainWindow();
        if (c.meanwhile) {
            // Some of the file's programs are in, not all.
            ASSERT_TRUE(QTest::qWaitFor([&] { return library->Total() > c.mine; }, Patient(10000)));
            ASSERT_FALSE(whole());
            c.meanwhile(*library);
        }
        ASSERT_TRUE(QTest::qWaitFor(whole, Patient(10000)));
        if (c.after) c.after(*library);
        FolderWrites writes({prefs.path()});
        EXPECT_FALSE(App::QuitApp());
        App::Shutdown();
        EXPECT_EQ(writes.Written().contains(path), c.total != Kept || c.label2 != standard);
        ProgramLibrary next;
        EXPECT_EQ(LibraryFile::LoadAutosave(KeptFiles::Run(), next, prefs.path()).status, LibraryFile::Autosave::Read);
        EXPECT_EQ(next.Total(), c.total);
        EXPECT_EQ(next.CatLabel(2), c.label2);
    }
    EXPECT_TRUE(told.texts.isEmpty()) << told.texts.join("\n").toStdString();
}

// The file's programs come into categories still empty whole: the first
// turn that shows any of them shows them all, each category in the file's
// order.
TEST_F(AfterTheFirstFrame, ProgramsComeIntoEmptyCategoriesAllAtOnce) {
    constexpr qint64 Each = 10'000;
    {
        ProgramLibrary kept;
        for (int cat : {4, 6}) {
            std::vector<QByteArray> programs;
            for (qint64 k = 0; k < Each; ++k) programs.push_back(program(QByteArray::number(k).constData(), cat));
            kept.AddItems(programs, cat);
        }
        KeptFiles::Run().Forget();
        ASSERT_TRUE(LibraryFile::SaveAutosave(KeptFiles::Run(), kept, prefs.path()));
    }
    start();
    ProgramLibrary& library = RunningServices().Library().Library();
    App::OpenMainWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return library.Total() > 0; }, Patient(10000)));
    EXPECT_EQ(library.Total(), 2 * Each);
    for (int cat : {4, 6}) {
        EXPECT_EQ(library.get_Name(cat, 0).trimmed(), "0");
        EXPECT_EQ(library.get_Name(cat, Each - 1).trimmed(), QString::number(Each - 1));
    }
    EXPECT_TRUE(told.texts.isEmpty()) << told.texts.join("\n").toStdString();
}

// The application's own menu bar is made after the first frame; asked for
// before, it is made then.
TEST_F(AfterTheFirstFrame, TheApplicationsMenuBarFollowsTheFirstFrame) {
    const auto made = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* bar = qobject_cast<QMenuBar*>(w); bar && bar->findChild<QAction*>(QStringLiteral("VoiceMenu")))
                return bar;
        return static_cast<QMenuBar*>(nullptr);
    };
    start();
    EXPECT_EQ(made(), nullptr);
    App::OpenMainWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return made() != nullptr; }, Patient(10000)));
    EXPECT_EQ(App::ApplicationMenuBar(), made());
    App::Shutdown();

    start();
    QMenuBar* asked = App::ApplicationMenuBar();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(made(), asked);
}

// Of the voice editor's pages only the first is made for the first frame;
// every other is made, with its graphs and canvases, when the musician first
// turns to it.
TEST_F(AfterTheFirstFrame, EachPageOfTheVoiceEditorIsMadeWhenFirstTurnedTo) {
    start();
    EditorWindow* window = App::OpenMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    VoiceEditSurface& surface = *window->EdP;
    EXPECT_TRUE(window->PanelVisible(0, 1) && window->PanelVisible(1, 1));
    for (int group : {3, 5, 9, 10, 14})
        EXPECT_TRUE(!surface.MadeGroup(0, group) && !surface.MadeEnvelope(0, group)) << group;
    struct Case {
        const char* item;
        QList<int> groups, graphs;
    };
    const QList<Case> cases = {{"ParametersVCALPFHPF", {3, 5}, {3, 5}},
                               {"ParametersAuxEnvelopes", {9, 10}, {9, 10}},
                               {"ParametersArpeggiator", {14}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(window->Handlers().Run(QLatin1String(c.item)));
        for (int layer : {0, 1}) {
            for (int group : c.groups) EXPECT_TRUE(window->PanelVisible(layer, group)) << group;
            for (int graph : c.graphs) {
                ASSERT_NE(surface.MadeEnvelope(layer, graph), nullptr) << graph;
                EXPECT_TRUE(surface.MadeEnvelope(layer, graph)->Widget()->isVisible()) << graph;
            }
        }
    }
    for (int layer : {0, 1})
        EXPECT_TRUE(surface.Arp_Surf(layer)->Widget()->isVisible() && surface.Arp_Vel(layer)->Widget()->isVisible());
}
