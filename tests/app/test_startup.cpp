// Start-up and quit of the whole editor on an empty preferences folder, with
// an in-memory MIDI layer that has the instrument plugged in.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <optional>
#include <stdexcept>

#include "SeamScope.h"
#include "MessageRecorder.h"
#include "RecordedStart.h"
#include "core/PreferencesFolder.h"
#include "model/ModelAccess.h"
#include "model/ModelState.h"
#include "midi/MidiAccess.h"
#include "midi/MidiClient.h"
#include "midi/MemoryMidiLayer.h"
#include "protocol/FileServices.h"
#include "midi/MidiService.h"
#include "setupwin/MidiSetupWindow.h"
#include "commands/CommandService.h"
#include "app/QuitSequence.h"
#include "app/Startup.h"
#include "dialogs/NoticeBox.h"
#include "app/TerminalSignals.h"
#include "browser/BankColumns.h"
#include "controls/StoreListView.h"
#include "mainwin/EditorWindow.h"
#include "core/Preferences.h"
#include "protocol/FileServices.h"
#include "midi/KeyPianoState.h"
#include "controls/KnobFilm.h"
#include "menus/MenuHandlers.h"
#include "commands/ProgramCommands.h"
#include "shellwin/About.h"
#include "shellwin/PreferencesWindow.h"
#include "model/ProgramFields.h"
#include <QComboBox>

namespace {

MemoryMidiLayer* memoryLayer = nullptr;

// An in-memory layer with the instrument plugged in.
std::unique_ptr<MidiLayer> instrumentLayer() {
    auto layer = std::make_unique<MemoryMidiLayer>();
    layer->sources = {"Rodazed 12 MIDI 1"};
    layer->destinations = {"Rodazed 12 MIDI 1"};
    memoryLayer = layer.get();
    return layer;
}

class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(prefs.isValid());
        PreferencesFolder::SetFolderPreference(prefs.path());
    }
    void TearDown() override {
        telling.reset();
        App::Shutdown();
        PreferencesFolder::ForgetUnreadableStateFiles();
        PreferencesFolder::SetFolderPreference({});
        memoryLayer = nullptr;
    }
    static QStringList stateFiles() {
        return {"qordsiph12.ini", "vedav12.dat", "vedav12fk.dat", "Tessarinepro.ini"};
    }
    // The start's steps with a message box that writes down what it is asked
    // instead of showing it.
    QList<App::StartStep> stepsTellingTheRecorder() { return StepsTellingTo(told, telling, instrumentLayer()); }
    MessageRecorder told;
    std::optional<SeamScope<MessageBoxService>> telling;
    QTemporaryDir prefs;
};

}  // namespace

// The main window's first frame comes before the kept banks are read; they
// are read right after it, before MIDI starts (no bank received can land in
// banks not yet read).
TEST_F(StartUp, TheBanksAreReadAfterTheFirstFrameBeforeMidiStarts) {
    // The layer, first asked for its ports when MIDI starts, notes whether
    // the banks were there then.
    struct Noting : MemoryMidiLayer {
        std::optional<bool> banksWhenOpened;
        QStringList Sources() override {
            if (!banksWhenOpened) banksWhenOpened = ModelAccess::Slot(7, 98).has_value();
            return MemoryMidiLayer::Sources();
        }
    };
    auto layer = std::make_unique<Noting>();
    layer->sources = {"Rodazed 12 MIDI 1"};
    layer->destinations = {"Rodazed 12 MIDI 1"};
    Noting* noting = layer.get();
    App::Start(std::move(layer));
    EXPECT_FALSE(ModelAccess::Slot(0, 0));
    EXPECT_FALSE(ModelAccess::Slot(7, 98));
    EXPECT_FALSE(noting->banksWhenOpened);
    App::FinishStart();
    for (int bank = 0; bank < 8; ++bank) EXPECT_TRUE(ModelAccess::Slot(bank, 98)) << bank;
    ASSERT_TRUE(noting->banksWhenOpened);  // MIDI started
    EXPECT_TRUE(*noting->banksWhenOpened);
}

TEST_F(StartUp, FirstStartGivesFullBanksAndQuitKeepsThem) {
    App::Start(instrumentLayer());
    App::FinishStart();
    ASSERT_TRUE(ModelAccess::EditedProgram());
    EXPECT_TRUE(Model::Current().Edit().Ready());
    EXPECT_EQ(ModelAccess::EditedProgram()->TrimmedName(), QByteArray("Init Program"));
    for (int bank = 0; bank < 8; ++bank)
        for (int prog = 0; prog < 99; ++prog) {
            auto slot = ModelAccess::Slot(bank, prog);
            ASSERT_TRUE(slot) << bank << "/" << prog;
        }

    // A program the musician changed survives the quit.
    ProgramImage changed = *ModelAccess::Slot(0, 5);
    ProgramFields(changed).SetNameA("Kept Across Runs");
    ASSERT_TRUE(ModelAccess::SetSlot(0, 5, changed));
    EXPECT_FALSE(App::QuitApp());
    App::Shutdown();
    EXPECT_EQ(QFile(prefs.filePath("vedav12.dat")).size(), 405876);
    EXPECT_EQ(QFile(prefs.filePath("vedav12fk.dat")).size(), 405530);
    EXPECT_EQ(PreferencesFolder::ReadSettingsLines("qordsiph12.ini").size(), 10);

    App::Start(instrumentLayer());
    App::FinishStart();
    EXPECT_EQ(ModelAccess::Slot(0, 5)->TrimmedName(), QByteArray("Kept Across Runs"));
    App::QuitApp();
    for (const QString& f : stateFiles()) EXPECT_TRUE(QFile::exists(prefs.filePath(f))) << f.toStdString();
}

TEST_F(StartUp, AFailingStepSkipsNeitherTheSettingsNorMidi) {
    QList<App::StartStep> steps = stepsTellingTheRecorder();
    for (App::StartStep& s : steps)
        if (s.name == "the parameter table" || s.name == "the edit buffer")
            s.run = []() -> bool { throw std::runtime_error("broken"); };
    QFile f(prefs.filePath("Tessarinepro.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray lines;
    for (int i = 0; i < 49; ++i) lines += (i == 32 ? "64" : "") + QByteArray("\n\n");
    f.write(lines);
    f.close();
    EXPECT_EQ(App::RunStartSteps(steps), (QStringList{"the parameter table", "the edit buffer"}));
    // MIDI starts with what the start leaves for after the first frame.
    App::FinishStart();
    EXPECT_EQ(PianoState::MIDIVolume(), 64);
    EXPECT_EQ(PianoState::octave(), 36);
    EXPECT_FALSE(KnobFilm::KnobFilmImage_sm().isNull());
    EXPECT_EQ(Preferences::Pref_Control[0], 1);
    ASSERT_NE(memoryLayer, nullptr);  // MIDI started
    EXPECT_EQ(MidiClient::Layer(), memoryLayer);
    App::QuitApp();
}

// A settings file edited by hand (a line more than the editor writes, the
// port lines emptied) gives its values to the run, and the quit writes its
// first two lines back with the run's settings, keeping nothing aside.
TEST_F(StartUp, AHandEditedSettingsFileKeepsItsFirstTwoLinesThroughAQuit) {
    QByteArray lines;
    const QMap<int, QByteArray> set{{0, "# studio A"}, {1, "edited by hand"}, {29, "2"}, {32, "90"}};
    for (int i = 0; i < 50; ++i) lines += set.value(i) + "\n\n";
    QFile f(prefs.filePath("Tessarinepro.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lines);
    f.close();
    EXPECT_TRUE(App::RunStartSteps(stepsTellingTheRecorder()).isEmpty());
    App::FinishStart();
    EXPECT_EQ(EditorChannel::Channel(), 2);
    EXPECT_EQ(PianoState::MIDIVolume(), 90);
    App::QuitApp();
    const QList<QByteArray> written = PreferencesFolder::ReadTextLines(prefs.filePath("Tessarinepro.ini"));
    ASSERT_EQ(written.size(), 49);
    EXPECT_EQ(written[0], QByteArray("# studio A"));
    EXPECT_EQ(written[1], QByteArray("edited by hand"));
    EXPECT_EQ(written[29], QByteArray("2"));
    EXPECT_EQ(written[32], QByteArray("90"));
    EXPECT_FALSE(QFile::exists(prefs.filePath("Tessarinepro.ini.bad")));
    EXPECT_TRUE(told.texts.isEmpty()) << told.texts.join("\n").toStdString();
}

TEST_F(StartUp, ASaveThatFailsAtQuitIsNamedAndTheOthersAreWritten) {
    // A folder in the user data file's place can't be read or replaced.
    ASSERT_TRUE(QDir(prefs.path()).mkpath("vedav12.dat"));
    App::RunStartSteps(stepsTellingTheRecorder());
    App::FinishStart();
    told.texts.clear();
    QStringList toldAtQuit;
    EXPECT_FALSE(App::QuitApp([] { return true; }, [&](const QString& m) { toldAtQuit << m; }));
    // One box for the quit, naming the file and why; the data file code
    // shows none of its own then.
    EXPECT_TRUE(told.texts.isEmpty()) << told.texts.join("\n").toStdString();
    ASSERT_EQ(toldAtQuit.size(), 1);
    EXPECT_TRUE(toldAtQuit[0].contains("vedav12.dat: The user banks were not saved")) << toldAtQuit[0].toStdString();
    EXPECT_FALSE(toldAtQuit[0].contains("vedav12fk.dat"));
    for (const QString& f : QStringList{"qordsiph12.ini", "vedav12fk.dat", "Tessarinepro.ini"})
        EXPECT_TRUE(QFileInfo(prefs.filePath(f)).isFile()) << f.toStdString();
}

TEST_F(StartUp, SigtermSavesWithoutAsking) {
    App::Start(instrumentLayer());
    TerminalSignals terminal;
    ASSERT_TRUE(terminal.Installed());
    bool quit = false;
    QObject::connect(&terminal, &TerminalSignals::quitRequested, [&] {
        App::QuitApp();
        quit = true;
    });
    std::raise(SIGTERM);
    for (int i = 0; i < 50 && !quit; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(quit);
    EXPECT_TRUE(App::Quited());
    for (const QString& f : stateFiles()) EXPECT_TRUE(QFile::exists(prefs.filePath(f))) << f.toStdString();
}

TEST_F(StartUp, FailingStepsAreToldOnceAndMidiStillStarts) {
    QList<App::StartStep> steps = stepsTellingTheRecorder();
    for (App::StartStep& step : steps) {
        if (step.name == QLatin1String("the user banks")) step.run = [] { return false; };
        if (step.name == QLatin1String("the computer keyboard"))
            step.run = []() -> bool { throw std::runtime_error("no keyboard"); };
    }
    EXPECT_EQ(App::RunStartSteps(steps), (QStringList{"the user banks", "the computer keyboard"}));
    ASSERT_EQ(told.texts.size(), 1);
    EXPECT_TRUE(told.texts[0].contains("the user banks, the computer keyboard")) << told.texts[0].toStdString();
    // The last step, the MIDI start, ran all the same.
    ASSERT_NE(memoryLayer, nullptr);
    EXPECT_TRUE(memoryLayer->IsOpen());
    App::QuitApp();
}

TEST_F(StartUp, DataFileThatIsThereButUnreadableIsToldAtStartAndKeptAtQuit) {
    // A folder in the user data file's place; for a user other than root also
    // a factory data file only its owner may write (root reads it anyway).
    ASSERT_TRUE(QDir(prefs.path()).mkdir("vedav12.dat"));
    const bool root = geteuid() == 0;
    const QByteArray factoryBytes(405530, 'f');
    if (!root) {
        QFile f(prefs.filePath("vedav12fk.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(factoryBytes);
        f.close();
        QFile::setPermissions(prefs.filePath("vedav12fk.dat"), QFile::WriteOwner);
    }
    EXPECT_TRUE(App::RunStartSteps(stepsTellingTheRecorder()).isEmpty());
    App::FinishStart();
    ASSERT_EQ(told.texts.size(), root ? 1 : 2) << told.texts.join("\n").toStdString();
    EXPECT_TRUE(told.texts.last().contains("\"vedav12.dat\"")) << told.texts.last().toStdString();
    EXPECT_TRUE(told.texts.last().contains("could not be read"));
    for (int bank = 0; bank < 8; ++bank) ASSERT_TRUE(ModelAccess::Slot(bank, 98)) << bank;

    // At quit one box names every file not written.
    told.texts.clear();
    QStringList toldAtQuit;
    App::QuitApp({}, [&](const QString& m) { toldAtQuit << m; });
    EXPECT_TRUE(told.texts.isEmpty()) << told.texts.join("\n").toStdString();
    ASSERT_EQ(toldAtQuit.size(), 1);
    EXPECT_TRUE(toldAtQuit[0].contains("vedav12.dat:")) << toldAtQuit[0].toStdString();
    EXPECT_EQ(toldAtQuit[0].contains("vedav12fk.dat:"), !root) << toldAtQuit[0].toStdString();
    EXPECT_TRUE(QFileInfo(prefs.filePath("vedav12.dat")).isDir());
    if (!root) {
        QFile::setPermissions(prefs.filePath("vedav12fk.dat"), QFile::ReadOwner | QFile::WriteOwner);
        QFile f(prefs.filePath("vedav12fk.dat"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), factoryBytes);
    }
}


TEST_F(StartUp, TheApplicationBarsVoiceItemShowsTheMainWindow) {
    App::RunStartSteps(stepsTellingTheRecorder());
    QMenuBar* bar = App::ApplicationMenuBar();
    ASSERT_NE(bar, nullptr);
    QAction* voice = bar->findChild<QAction*>(QStringLiteral("VoiceMenu"));
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->text(), QStringLiteral("Voice"));
    ASSERT_TRUE(voice->isEnabled());
    auto shownMainWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<EditorWindow*>(w) && w->isVisible();
        return n;
    };
    EXPECT_EQ(shownMainWindows(), 0);
    voice->trigger();
    EXPECT_EQ(shownMainWindows(), 1);
    voice->trigger();  // the one window again, never a second
    EXPECT_EQ(shownMainWindows(), 1);
    App::QuitApp();
}

// The preferences file is written when its window closes; a window still open
// when the editor ends is closed then, so its picks reach the file.
TEST_F(StartUp, PreferencesWindowOpenAtTheEndStillWritesItsFile) {
    App::Start(instrumentLayer());
    PreferencesWindow::Instance(Core::Current().Prefs, [](const auto& p) { return Preferences::Write(p); })->show();
    ASSERT_NE(PreferencesWindow::Existing(), nullptr);
    PreferencesWindow::Existing()->ECcom[1]->setCurrentIndex(2);
    EXPECT_FALSE(App::QuitApp());
    App::Shutdown();
    const QStringList lines = PreferencesFolder::ReadSettingsLines("zu12rf.ini");
    ASSERT_EQ(lines.size(), 27);
    EXPECT_EQ(lines[7], QString("2"));
}

// The start registers what opens the windows built today and the main
// window's views; the menus and tool names reach them through the registry.
TEST_F(StartUp, TheWindowsOfTheRunOpenThroughTheRegistry) {
    App::RunStartSteps(stepsTellingTheRecorder());
    App::FinishStart();
    EditorWindow* window = App::OpenMainWindow();
    ASSERT_NE(window, nullptr);
    const Menus::MenuHandlers& menu = window->Handlers();
    for (const char* on : {"AppleAbout", "FilePreferences", "meuMIDISet", "FileProgramBanks", "OptionsMorpher",
                           "OptionsProgramGenetics", "OptionsVPiano", "OptionsXYPad", "SoundGeneratorsPatchMaker",
                           "FilePhantomBanks", "SnapShotAddSnapshot", "SnapShotViewSnapShots",
                           "FileKelvaneBankManagerLibrarian", "EditWriteProgram"})
        EXPECT_TRUE(menu.Has(on)) << on;
    // "Rodazed 12 Bank Manager/Librarian" (Ctrl+L) opens the one bank manager.
    menu.Run(QStringLiteral("FileKelvaneBankManagerLibrarian"));
    window->Commands().ByCode(501);
    int managers = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        managers += w->windowTitle() == QLatin1String("Program Bank Manager") && w->isVisible();
    EXPECT_EQ(managers, 1);

    window->Commands().ByName(QStringLiteral("MIDI"));
    ASSERT_NE(MidiSetupWindow::Existing(MidiService::instance()), nullptr);
    EXPECT_TRUE(MidiSetupWindow::Existing(MidiService::instance())->isVisible());
    window->Commands().ByName(QStringLiteral("Banks"));
    EXPECT_EQ(window->Display_Type(), 1);
    // The bank grids' drags reach the root's broker.
    BankColumns* grids = window->findChild<BankColumns*>();
    ASSERT_NE(grids, nullptr);
    ASSERT_NE(grids->Broker(), nullptr);
    grids->PgGrid(2)->setListindex(4);
    EXPECT_TRUE(grids->PgGrid_DragRow(2, 4));
    grids->Broker()->DragEnded();
    // The generator views are shown over the edit area.
    window->Commands().ByName(QStringLiteral("Morpher"));
    EXPECT_EQ(window->Display_Type(), 3);
    EXPECT_TRUE(window->Morpher()->isVisible());
    menu.Run(QStringLiteral("OptionsProgramGenetics"));
    EXPECT_EQ(window->Display_Type(), 4);
    EXPECT_TRUE(window->SndMut()->isVisible());
    EXPECT_FALSE(window->Morpher()->isVisible());
    menu.Run(QStringLiteral("FilePreferences"));
    ASSERT_NE(PreferencesWindow::Existing(), nullptr);
    EXPECT_TRUE(PreferencesWindow::Existing()->isVisible());
    menu.Run(QStringLiteral("AppleAbout"));
    ASSERT_NE(About::Existing(), nullptr);
    EXPECT_TRUE(About::Existing()->isVisible());
    App::QuitApp();
    App::Shutdown();
    EXPECT_EQ(About::Existing(), nullptr);  // made by the registry, gone with it
}

// Once the quit was confirmed, nothing MIDI has to tell opens a box: nobody
// is there to answer it, and the quit must reach its end.
TEST_F(StartUp, NothingMidiTellsDuringTheQuitOpensABox) {
    EXPECT_TRUE(App::RunStartSteps(stepsTellingTheRecorder()).isEmpty());
    App::FinishStart();
    told.texts.clear();
    EXPECT_FALSE(App::QuitApp());
    MidiService& midi = *MidiService::Current();
    emit midi.userMessage(QStringLiteral("3 MIDI message(s) were not sent: the MIDI server has gone away."));
    midi.Connection().TellNoClient();
    EXPECT_TRUE(told.texts.isEmpty()) << told.texts.join("\n").toStdString();
    ASSERT_NE(App::Notices(), nullptr);
    EXPECT_TRUE(App::Notices()->Shown().isEmpty());
}
