// What the quit writes: nothing when nothing changed, whatever the library
// holds; every kept file the user changed, by whatever road it changed. Each
// case is a whole run of the editor (start, the windows that read their
// files, the change, quit, end) over a preferences folder a first run made.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FolderWrites.h"
#include "MessageRecorder.h"
#include "app/R12Services.h"
#include "app/Startup.h"
#include "commands/ModPop.h"
#include "core/App_Module.h"
#include "mainwin/EditX.h"
#include "menus/MenuHandlers.h"
#include "midi/MemoryMidiLayer.h"
#include "model/Library_Class.h"
#include "model/ModelState.h"
#include "protocol/FileServices.h"

namespace {

QByteArray libraryProgram(char fill, int category) {
    QByteArray d(ProgramImage::Size, fill);
    d[Library_Class::CategoryAt] = char(category);
    return d;
}

class QuitWrites : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        App_Module::SetFolderPreference(root.filePath("config/Tessarine"));
        ASSERT_TRUE(QDir().mkpath(App_Module::FOLDER_PREFERENCE()));
        ASSERT_TRUE(QDir().mkpath(App_Module::PanelStateFolder()));
    }
    void TearDown() override {
        FileServices::SetMessages(nullptr);
        App::Shutdown();
        App_Module::ForgetUnreadableStateFiles();
        App_Module::SetFolderPreference({});
    }
    static QStringList folders() { return {App_Module::FOLDER_PREFERENCE(), App_Module::PanelStateFolder()}; }
    static QString prefs(const QString& name) { return App_Module::FOLDER_PREFERENCE() + name; }
    static QString panels(const QString& name) { return App_Module::PanelStateFolder() + name; }

    // One run: the start (an instrument plugged in, a message box that
    // writes down what it is told), the main window with every window and
    // view that reads a file of its own, then what the user does, quit and
    // end. The files the quit and the end wrote.
    QStringList run(const std::function<void()>& user = {}) {
        QList<App::StartStep> steps = App::StartSteps(instrument());
        for (App::StartStep& step : steps)
            if (step.name == QLatin1String("the message boxes and file dialogs"))
                step.run = [this] {
                    FileServices::SetMessages(&told);
                    return true;
                };
        EXPECT_TRUE(App::RunStartSteps(steps).isEmpty());
        EditX* window = App::OpenMainWindow();
        EXPECT_NE(window, nullptr);
        if (!window) return {};
        for (const char* item : {"ParametersArpTemplates", "OptionsXYPad", "FilePreferences", "OptionsProgramGenetics"})
            EXPECT_TRUE(window->Handlers().Run(QString::fromLatin1(item))) << item;
        ModPop::EditorsListMenu(QStringLiteral("Morpher"));
        QCoreApplication::processEvents();
        if (user) user();
        FolderWrites writes(folders());
        QStringList atQuit;
        EXPECT_FALSE(App::QuitApp({}, [&](const QString& m) { atQuit << m; }));
        App::Shutdown();
        EXPECT_TRUE(atQuit.isEmpty()) << atQuit.join('\n').toStdString();
        lastBytes = writes.Bytes();
        return writes.Written();
    }
    static std::unique_ptr<MidiLayer> instrument() {
        auto layer = std::make_unique<MemoryMidiLayer>();
        layer->sources = {"Rodazed 12 MIDI 1"};
        layer->destinations = {"Rodazed 12 MIDI 1"};
        return layer;
    }
    static Model::State& state() { return Model::Current(); }

    MessageRecorder told;
    QTemporaryDir root;
    qint64 lastBytes = 0;
};

}  // namespace

// The first run writes every kept file it wrote before; a run that changes
// nothing writes no byte, with an empty library or a full one.
TEST_F(QuitWrites, NothingChangedWritesNothing) {
    struct Case {
        const char* name;
        int programs;  // put into the library by the first run
    };
    for (const Case& c : {Case{"an empty library", 0}, Case{"a library of programs", 500}}) {
        SCOPED_TRACE(c.name);
        for (const QString& folder : folders()) QDir(folder).removeRecursively(), QDir().mkpath(folder);
        run([&] {
            for (int k = 0; k < c.programs; ++k) state().Library().AddItem(libraryProgram(char('a' + k % 26), k % 31), k % 31);
        });
        for (const char* name : {"qordsiph12.ini", "Zu12lib.ini", "vedav12.dat", "vedav12fk.dat", "Tessarinepro.ini",
                                 "R12_phantombanks.dat", "Zu12arplib.ini", "zu12rf.ini"})
            EXPECT_TRUE(QFileInfo(prefs(QString::fromLatin1(name))).size() > 0) << name;
        for (const char* name : {"soundGen.prfn", "soundMorph.prfn", "soundPad.prfn"})
            EXPECT_TRUE(QFileInfo(panels(QString::fromLatin1(name))).size() > 0) << name;

        const QStringList second = run();
        EXPECT_TRUE(second.isEmpty()) << second.join('\n').toStdString();
        EXPECT_EQ(lastBytes, 0);
        EXPECT_TRUE(told.texts.isEmpty()) << told.texts.join('\n').toStdString();
    }
}
