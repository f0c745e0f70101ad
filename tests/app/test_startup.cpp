// Start-up and quit of the whole editor on an empty preferences folder, with
// an in-memory MIDI layer that has the instrument plugged in.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <stdexcept>

#include "core/App_Module.h"
#include "model/Declaration_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MemoryMidiLayer.h"
#include "app/Migration_Module.h"
#include "app/Startup.h"
#include "app/TerminalSignals.h"
#include "core/Pref_Module.h"
#include "protocol/FileServices.h"
#include "midi/KeyPianoState.h"

namespace {

MemoryMidiLayer* memoryLayer = nullptr;

class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(prefs.isValid());
        App_Module::SetFolderPreference(prefs.path());
        MIDI_OSX_Module::MakeLayer = [] {
            auto layer = std::make_unique<MemoryMidiLayer>();
            layer->sources = {"Rodazed 12 MIDI 1"};
            layer->destinations = {"Rodazed 12 MIDI 1"};
            memoryLayer = layer.get();
            return std::unique_ptr<MidiLayer>(std::move(layer));
        };
    }
    void TearDown() override {
        App::Shutdown();
        App_Module::ForgetUnreadableStateFiles();
        App_Module::SetFolderPreference({});
        memoryLayer = nullptr;
    }
    static QStringList stateFiles() {
        return {"qordsiph12.ini", "vedav12.dat", "vedav12fk.dat", "Tessarinepro.ini"};
    }
    QTemporaryDir prefs;
};

}  // namespace

TEST_F(StartUp, FirstStartGivesFullBanksAndQuitKeepsThem) {
    App::Event_Open();
    ASSERT_TRUE(Declaration_Module::EVL_EDIT);
    EXPECT_TRUE(Declaration_Module::EVL_EDIT->OK());
    EXPECT_EQ(Declaration_Module::EVL_EDIT->trimName(), QByteArray("Init Program"));
    for (int bank = 0; bank < 8; ++bank)
        for (int prog = 0; prog < 99; ++prog) {
            auto slot = Declaration_Module::Slot(bank, prog);
            ASSERT_TRUE(slot && slot->OK()) << bank << "/" << prog;
        }

    // A program the musician changed survives the quit.
    Declaration_Module::Slot(0, 5)->SetNameA("Kept Across Runs");
    EXPECT_FALSE(App::QuitApp());
    App::Shutdown();
    EXPECT_EQ(QFile(prefs.filePath("vedav12.dat")).size(), 405876);
    EXPECT_EQ(QFile(prefs.filePath("vedav12fk.dat")).size(), 405530);
    EXPECT_EQ(App_Module::ReadSettingsLines("qordsiph12.ini").size(), 10);

    Declaration_Module::Slot(0, 5)->SetNameA("Something Else");
    App::Event_Open();
    EXPECT_EQ(Declaration_Module::Slot(0, 5)->trimName(), QByteArray("Kept Across Runs"));
    App::QuitApp();
    for (const QString& f : stateFiles()) EXPECT_TRUE(QFile::exists(prefs.filePath(f))) << f.toStdString();
}

TEST_F(StartUp, AFailingStepSkipsNeitherTheSettingsNorMidi) {
    QList<App::Step> steps = App::OpenSteps();
    for (App::Step& s : steps)
        if (s.name == "parameter table" || s.name == "edit buffer") s.run = [] { throw std::runtime_error("broken"); };
    QFile f(prefs.filePath("Tessarinepro.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray lines;
    for (int i = 0; i < 49; ++i) lines += (i == 32 ? "64" : "") + QByteArray("\n\n");
    f.write(lines);
    f.close();
    Key_Piano_Module::MIDIVolume = 0;
    EXPECT_EQ(App::RunSteps(steps), (QStringList{"parameter table", "edit buffer"}));
    EXPECT_EQ(Key_Piano_Module::MIDIVolume, 64);
    EXPECT_EQ(Key_Piano_Module::octave, 36);
    EXPECT_EQ(Pref_Module::Pref_Control[0], 1);
    ASSERT_NE(memoryLayer, nullptr);  // MIDI started
    EXPECT_EQ(MIDI_OSX_Module::Layer(), memoryLayer);
    App::QuitApp();
}

TEST_F(StartUp, ASaveThatFailsAtQuitIsNamedAndTheOthersAreWritten) {
    // A folder in the user data file's place can't be read or replaced.
    ASSERT_TRUE(QDir(prefs.path()).mkpath("vedav12.dat"));
    App::Event_Open();
    // The data file code tells of its own failure too: answered here.
    struct Silent : MessageBoxService {
        int ask(const QString&, bool, bool, bool) override { return 1; }
    } silent;
    FileServices::SetMessages(&silent);
    QStringList told;
    EXPECT_FALSE(App::QuitApp([] { return true; }, [&](const QString& m) { told << m; }));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("vedav12.dat"));
    EXPECT_FALSE(told[0].contains("vedav12fk.dat"));
    for (const QString& f : {"qordsiph12.ini", "vedav12fk.dat", "Tessarinepro.ini"})
        EXPECT_TRUE(QFileInfo(prefs.filePath(f)).isFile()) << f.toStdString();
    FileServices::SetMessages(nullptr);
}

TEST_F(StartUp, SigtermSavesWithoutAsking) {
    App::Event_Open();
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
    EXPECT_TRUE(Migration_Module::QUITED);
    for (const QString& f : stateFiles()) EXPECT_TRUE(QFile::exists(prefs.filePath(f))) << f.toStdString();
}
