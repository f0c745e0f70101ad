// What the quit writes: nothing when nothing changed, whatever the library
// holds; every kept file the user changed, by whatever road it changed. Each
// case is a whole run of the editor (start, the windows that read their
// files, the change, quit, end) over a preferences folder a first run made.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "Patience.h"
#include "SeamScope.h"
#include "FolderWrites.h"
#include "MessageRecorder.h"
#include "RecordedStart.h"
#include "SimInstrument.h"
#include "commands/CommandService.h"
#include "app/Startup.h"
#include "arp/ArpTemplateLibrary.h"
#include "arp/ArpTemplatesWindow.h"
#include "commands/ProgramCommands.h"
#include "generator/PadControl.h"
#include "core/PreferencesFolder.h"
#include "core/Preferences.h"
#include "core/WholeFiles.h"
#include "files/DataFiles.h"
#include "library/LibraryFile.h"
#include "generator/MorpherView.h"
#include "generator/GeneticsView.h"
#include "phantom/PhantomFile.h"
#include "library/BankGrid.h"
#include "library/LibraryGrid.h"
#include "library/BankManagerBank.h"
#include "library/BankManagerCategories.h"
#include "library/BankManagerWindow.h"
#include "mainwin/EditorWindow.h"
#include "menus/MenuHandlers.h"
#include "midi/MidiAccess.h"
#include "midi/MidiClient.h"
#include "midi/MidiService.h"
#include "midi/MemoryMidiLayer.h"
#include "library/DragBroker.h"
#include "generator/GenFilterState.h"
#include "library/ProgramLibrary.h"
#include "model/ModelState.h"
#include "phantom/PhantomBanksWindow.h"
#include "phantom/PhantomPanel.h"
#include "phantom/PhantomViews.h"
#include "generator/XYPadWindow.h"
#include "piano/PianoWindow.h"
#include "protocol/FileServices.h"
#include "setupwin/MidiSetupWindow.h"
#include "setupwin/SetupControls.h"
#include "shellwin/PreferencesWindow.h"
#include "transfer/RenameWindow.h"
#include "app/LibraryRoot.h"
#include "RunningRoot.h"

namespace {

QByteArray libraryProgram(char fill, int category) {
    QByteArray d(ProgramImage::Size, fill);
    d[ProgramLibrary::CategoryAt] = char(category);
    return d;
}

// The shown window of a kind (the tool windows are windows of their own).
template <class Window>
Window* shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<Window*>(w); window && window->isVisible()) return window;
    return nullptr;
}

// Chooses a menu item of a window's bar by its name (and index).
bool choose(QWidget* window, const char* item, int index = -1) {
    if (!window) return false;
    for (QAction* action : window->findChildren<QAction*>(QString::fromLatin1(item)))
        if (index < 0 || action->data().toInt() == index) {
            action->trigger();
            return true;
        }
    return false;
}

// A kept file and one road by which the user changes what it holds: the
// change, made in the running editor, gives the check of the file after
// the quit.
struct Road {
    QString path;
    const char* what;
    std::function<std::function<bool()>()> change;
};

class QuitWrites : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        PreferencesFolder::SetFolderPreference(root.filePath("config/Tessarine"));
        ASSERT_TRUE(QDir().mkpath(PreferencesFolder::Path()));
        ASSERT_TRUE(QDir().mkpath(PreferencesFolder::PanelStateFolder()));
    }
    void TearDown() override {
        telling.reset();
        App::Shutdown();
        PreferencesFolder::ForgetUnreadableStateFiles();
        PreferencesFolder::SetFolderPreference({});
    }
    static QStringList folders() { return {PreferencesFolder::Path(), PreferencesFolder::PanelStateFolder()}; }
    static QString prefs(const QString& name) { return PreferencesFolder::Path() + name; }
    static QString panels(const QString& name) { return PreferencesFolder::PanelStateFolder() + name; }

    // One run: the start (an instrument plugged in, a message box that
    // writes down what it is told and answers OK), the main window with
    // every window and view that reads a file of its own, then what the user
    // does, quit and end. The files the quit and the end wrote.
    QStringList run(const std::function<void()>& user = {}) {
        EXPECT_TRUE(App::RunStartSteps(StepsTellingTo(told, telling, instrument())).isEmpty());
        window = App::OpenMainWindow();
        EXPECT_NE(window, nullptr);
        if (!window) return {};
        // The user acts once the kept files came in after the first frame.
        App::FinishStart();
        for (const char* item : {"ParametersArpTemplates", "OptionsXYPad", "FilePreferences", "OptionsProgramGenetics"})
            EXPECT_TRUE(window->Handlers().Run(QString::fromLatin1(item))) << item;
        window->Commands().ByName(QStringLiteral("Morpher"));
        QCoreApplication::processEvents();
        if (user) user();
        FolderWrites writes(folders());
        QStringList atQuit;
        EXPECT_FALSE(App::QuitApp({}, [&](const QString& m) { atQuit << m; }));
        App::Shutdown();
        window = nullptr;
        memory = nullptr;
        EXPECT_TRUE(atQuit.isEmpty()) << atQuit.join('\n').toStdString();
        lastBytes = writes.Bytes();
        return writes.Written();
    }
    std::unique_ptr<MidiLayer> instrument() {
        auto layer = std::make_unique<MemoryMidiLayer>();
        layer->sources = {"Rodazed 12 MIDI 1"};
        layer->destinations = {"Rodazed 12 MIDI 1"};
        memory = layer.get();
        return layer;
    }
    static Model::State& state() { return Model::Current(); }
    static ProgramLibrary& library() { return RunningServices().Library().Library(); }
    // Both ports of the instrument connected, as the port search does a
    // second after the start.
    static void connectInstrument() {
        MidiService::instance().State().MIDI_IN_NUMBER = 0;
        MidiClient::ConnectInput();
        MidiService::instance().State().MIDI_OUT_NUMBER = 0;
        MidiClient::ConnectOutput();
    }
    // The start's port search, a second after it, has run and the
    // instrument's ports are connected.
    static bool searched() {
        const MidiService& midi = MidiService::instance();
        return !midi.SearchForIF.IsRunning() && midi.State().MIDI_IN_NUMBER >= 0 && midi.State().MIDI_OUT_NUMBER >= 0;
    }
    static void waitForSearch() { EXPECT_TRUE(QTest::qWaitFor(searched, Patient(3000))); }
    // A window of the main window's menu, shown.
    template <class Window>
    Window* open(const char* item) {
        window->Handlers().Run(QString::fromLatin1(item));
        QCoreApplication::processEvents();
        Window* w = shown<Window>();
        EXPECT_NE(w, nullptr) << item;
        return w;
    }

    QList<Road> libraryRoads();
    QList<Road> phantomRoads();
    QList<Road> dataRoads();
    QList<Road> settingsRoads();
    QList<Road> panelRoads();

    MessageRecorder told;
    std::optional<SeamScope<MessageBoxService>> telling;
    QTemporaryDir root;
    qint64 lastBytes = 0;
    EditorWindow* window = nullptr;
    MemoryMidiLayer* memory = nullptr;
};

// The library as the next start reads it.
std::unique_ptr<ProgramLibrary> libraryKept() {
    auto library = std::make_unique<ProgramLibrary>();
    LibraryFile::Load(*library, WholeFiles::Read(PreferencesFolder::Path() + LibraryFile::AutosaveName, nullptr,
                                                 DataFiles::MaxLibraryFileSize));
    return library;
}

// The bank manager's commands, a drop on a category box, the renames of a
// category and of a program (through the "Rename" window).
QList<Road> QuitWrites::libraryRoads() {
    const QString path = prefs(LibraryFile::AutosaveName);
    const auto manager = [this] {
        BankManagerWindow* w = open<BankManagerWindow>("FileKelvaneBankManagerLibrarian");
        if (w) w->activateWindow();
        return w;
    };
    return {
        {path, "Load From User Bank", [=, this] {
             const qint64 before = library().Total();
             manager()->Handlers().Run(QStringLiteral("Librarian_LoadFromUserBank"));
             EXPECT_EQ(library().Total(), before + 99);
             return std::function<bool()>([=] { return libraryKept()->Total() == before + 99; });
         }},
        {path, "bank programs dropped on a category box", [=, this] {
             BankManagerWindow* w = manager();
             QItemSelectionModel* rows = w->PrgGrid()->selectionModel();
             rows->clearSelection();
             for (int r : {4, 5}) rows->select(w->PrgGrid()->model()->index(r, 0), QItemSelectionModel::Select);
             EXPECT_TRUE(w->Bank().PrgGrid_DragRow(4));
             std::unique_ptr<QMimeData> item(RunningServices().Library().Drags().DragItem());
             const qint64 before = library().getCatSize(7);
             w->Categories().CatBox_DropObject(7, item.get());
             EXPECT_EQ(library().getCatSize(7), before + 2);
             return std::function<bool()>([=] { return libraryKept()->getCatSize(7) == before + 2; });
         }},
        {path, "a category renamed", [=, this] {
             EXPECT_TRUE(manager()->Categories().RenameCategory(QStringLiteral("Kept Keys"), 3));
             return std::function<bool()>([] { return libraryKept()->CatLabel(3) == QStringLiteral("Kept Keys"); });
         }},
        {path, "a program renamed in the Rename window", [=, this] {
             BankManagerWindow* w = manager();
             library().SetCurrentCat(3);
             w->LibGrid()->setCurrentIndex(w->LibGrid()->model()->index(0, 0));
             w->LibGrid()->RunMenu(4);
             RenameWindow* rename = shown<RenameWindow>();
             EXPECT_NE(rename, nullptr);
             if (!rename) return std::function<bool()>([] { return false; });
             rename->EText->setText(QStringLiteral("RENAMED IN LIBRARY"));
             rename->PushButton2->click();
             return std::function<bool()>([] { return libraryKept()->get_Name(3, 0).trimmed() == "RENAMED IN LIBRARY"; });
         }},
        {path, "Clear Category", [=, this] {
             library().SetCurrentCat(3);
             EXPECT_GT(library().getCatSize(3), 0);
             manager()->Handlers().Run(QStringLiteral("Librarian_ClearCategory"));
             return std::function<bool()>([] { return libraryKept()->getCatSize(3) == 0; });
         }},
    };
}

// The phantom banks as the next start reads them.
std::optional<PhantomCollection> phantomKept() { return PhantomFile::Parse(PhantomFile::Read(PhantomFile::Path(PreferencesFolder::Path()))); }

// The phantom window's commands, a bank renamed in its list, and a program
// the instrument sent for "Add Current Program".
QList<Road> QuitWrites::phantomRoads() {
    const QString path = PhantomFile::Path(PreferencesFolder::Path());
    const auto banks = [] { return phantomKept() ? phantomKept()->banks : -1; };
    return {
        {path, "Load Banks From > User Bank U-1", [=, this] {
             PhantomBanksWindow* w = open<PhantomBanksWindow>("FilePhantomBanks");
             const int before = w->Panel().BankList().model()->rowCount();
             EXPECT_TRUE(choose(w, "UserBankBank", 0));
             EXPECT_EQ(w->Panel().BankList().model()->rowCount(), before + 1);
             return std::function<bool()>([=] { return banks() == before + 1; });
         }},
        {path, "a bank renamed in the bank list", [=, this] {
             PhantomBanksWindow* w = open<PhantomBanksWindow>("FilePhantomBanks");
             QAbstractItemModel* list = w->Panel().BankList().model();
             EXPECT_TRUE(list->setData(list->index(0, 0), QStringLiteral("RENAMED BANK"), Qt::EditRole));
             return std::function<bool()>([] { return phantomKept() && phantomKept()->names.value(0) == "RENAMED BANK"; });
         }},
        {path, "a program received for Add Current Program", [=, this] {
             connectInstrument();
             PhantomBanksWindow* w = open<PhantomBanksWindow>("FilePhantomBanks");
             PhantomProgramView& programs = w->Panel().ProgramList();
             programs.selectionModel()->select(programs.model()->index(2, 0), QItemSelectionModel::ClearAndSelect);
             EXPECT_TRUE(choose(w, "EditAddCurrentProgram"));
             memory->Deliver(MidiInput::Instrument,
                             SimInstrument::editBufferDump(SimInstrument::makeImage(9, "RECEIVED PHANTOM")));
             QCoreApplication::processEvents();
             return std::function<bool()>([] { return PhantomFile::Read(PhantomFile::Path(PreferencesFolder::Path())).contains("RECEIVED PHANTOM"); });
         }},
        {path, "Remove Bank", [=, this] {
             PhantomBanksWindow* w = open<PhantomBanksWindow>("FilePhantomBanks");
             const int before = w->Panel().BankList().model()->rowCount();
             EXPECT_GT(before, 1);
             EXPECT_TRUE(choose(w, "EditClearBank"));
             return std::function<bool()>([=] { return banks() == before - 1; });
         }},
    };
}

// Programs the instrument sent for user bank U-2 and factory bank F-2, its
// playlists, and a program renamed in the "Rename" window (sent, then kept).
QList<Road> QuitWrites::dataRoads() {
    const QString user = prefs(QStringLiteral("vedav12.dat")), factory = prefs(QStringLiteral("vedav12fk.dat"));
    const auto holds = [](const QString& path, const QByteArray& name) {
        return std::function<bool()>([=] { return DataFiles::BankSection(WholeFiles::Read(path)).contains(name); });
    };
    const auto received = [=, this](const QString& path, int bank, const QByteArray& name) {
        return [=, this] {
            memory->Deliver(MidiInput::Instrument,
                            SimInstrument::programDump(bank, 5, SimInstrument::makeImage(bank, name)));
            EXPECT_EQ(state().Store().Image(bank, 5)->TrimmedName(), name);
            return holds(path, name);
        };
    };
    return {
        {user, "a program received for U-2", received(user, 1, "RECEIVED USER")},
        {factory, "a program received for F-2", received(factory, 5, "RECEIVED FACTORY")},
        {user, "the playlists received", [=, this] {
             QByteArray lists(320, '\0');
             lists[0] = 2;  // playlist 1, entry 1: bank U-3
             lists[1] = 7;  // program 8
             memory->Deliver(MidiInput::Instrument, QByteArray::fromHex("F0012A5C") + lists + char(0xF7));
             return std::function<bool()>([=] {
                 const QByteArray kept = DataFiles::PlaylistSection(WholeFiles::Read(user));
                 return kept.size() == 320 && kept[0] == 2 && kept[40] == 7;
             });
         }},
        {user, "a bank program renamed in the Rename window", [=, this] {
             connectInstrument();
             BankManagerWindow* w = open<BankManagerWindow>("FileKelvaneBankManagerLibrarian");
             w->Bank().ChooseBank(2);
             w->PrgGrid()->setCurrentRow(8);  // chosen: the current program
             w->Handlers().Run(QStringLiteral("Bank_Rename"));
             RenameWindow* rename = shown<RenameWindow>();
             EXPECT_NE(rename, nullptr);
             if (!rename) return std::function<bool()>([] { return false; });
             rename->EText->setText(QStringLiteral("RENAMED IN BANK"));
             rename->PushButton2->click();
             QCoreApplication::processEvents();
             EXPECT_EQ(state().Store().Image(2, 8)->TrimmedName(), "RENAMED IN BANK");
             return holds(user, "RENAMED IN BANK");
         }},
    };
}

// The velocity set in "V-Piano", the clock switch of "MIDI Setup", the knob
// mode of Preferences.
QList<Road> QuitWrites::settingsRoads() {
    return {
        {prefs(PreferencesFolder::MainSettingsFile), "the velocity in V-Piano", [=, this] {
             PianoWindow* piano = open<PianoWindow>("OptionsVPiano");
             piano->ShowSlider(2);
             const int velocity = piano->Slid->value() == 77 ? 78 : 77;
             piano->Slid->setValue(velocity);
             return std::function<bool()>([=] {
                 PreferencesFolder::MainSettings kept;
                 PreferencesFolder::ReadWrite_Ini(QStringLiteral("R"), kept);
                 return kept.midiVolume == velocity;
             });
         }},
        {prefs(PreferencesFolder::MidiPortFile), "the clock switch of MIDI Setup", [=, this] {
             window->Handlers().Run(QStringLiteral("meuMIDISet"));
             MidiSetupWindow* setup = MidiSetupWindow::Existing(MidiService::instance());
             EXPECT_NE(setup, nullptr);
             if (!setup) return std::function<bool()>([] { return false; });
             setup->SetViews(1);
             QTest::mouseClick(setup->MIDIClock1, Qt::LeftButton);
             const bool on = MidiAccess::ClockOn();
             return std::function<bool()>([=] {
                 PreferencesFolder::MidiPortSettings kept;
                 PreferencesFolder::ReadWrite_MIDI(QStringLiteral("R"), kept);
                 return kept.clockOn == on && kept.clockOn;
             });
         }},
        {prefs(Preferences::PreferencesFile), "the knob mode in Preferences", [=, this] {
             PreferencesWindow* prefs = PreferencesWindow::Existing();
             EXPECT_NE(prefs, nullptr);
             if (!prefs) return std::function<bool()>([] { return false; });
             QComboBox* mode = prefs->ECcom[1];
             mode->setCurrentIndex((mode->currentIndex() + 1) % mode->count());
             const qint64 chosen = Preferences::Pref_Control[Preferences::DragMode];
             return std::function<bool()>([=] {
                 const auto lines = PreferencesFolder::ReadSettingsFile(Preferences::PreferencesFile);
                 return lines && lines->value(6 + Preferences::DragMode) == QByteArray::number(chosen);
             });
         }},
    };
}

// A row of the generators' filter grids flipped, the X-Y pad's X axis
// given a parameter, the edit buffer added as an arpeggiator template.
QList<Road> QuitWrites::panelRoads() {
    const auto flipped = [](auto& view, const QString& path) {
        GenFilterState& filters = view.Control().Filters();
        filters.FlipRow(12);
        const char excluded = char(filters.Generator().FilterBlock[12]);
        return std::function<bool()>([=] { const QByteArray kept = WholeFiles::Read(path);
            return kept.size() > 12 && kept[12] == excluded; });
    };
    const QString arp = prefs(ArpTemplateLibrary::LibraryFile);
    const auto templates = [arp] { return ArpTemplateLibrary::Section(WholeFiles::Read(arp)).size() / ArpTemplateLibrary::RecordSize; };
    return {
        {panels(QStringLiteral("soundGen.prfn")), "a row of the genetics filters", [=, this] {
             window->Handlers().Run(QStringLiteral("OptionsProgramGenetics"));
             return flipped(*window->findChild<GeneticsView*>(), panels(QStringLiteral("soundGen.prfn")));
         }},
        {panels(QStringLiteral("soundMorph.prfn")), "a row of the morpher filters", [=, this] {
             window->Commands().ByName(QStringLiteral("Morpher"));
             return flipped(*window->findChild<MorpherView*>(), panels(QStringLiteral("soundMorph.prfn")));
         }},
        {panels(XYPadWindow::FileName()), "the X-Y pad's X axis", [=, this] {
             XYPadWindow* pad = shown<XYPadWindow>();
             EXPECT_NE(pad, nullptr);
             if (!pad) return std::function<bool()>([] { return false; });
             const qint64 row = pad->PadPanel->SavePad().mid(60, 2) == QByteArray::fromHex("0025") ? 38 : 37;
             pad->PadPanel->Assign(0, row);
             return std::function<bool()>([=] {
                 const QByteArray kept = WholeFiles::Read(panels(XYPadWindow::FileName()));
                 return kept.size() == 100 && kept.mid(60, 2) == QByteArray::fromHex(QByteArray::number(row, 16).rightJustified(4, '0'));
             });
         }},
        {arp, "the edit buffer added as a template", [=, this] {
             ArpTemplatesWindow* w = shown<ArpTemplatesWindow>();
             EXPECT_NE(w, nullptr);
             if (!w) return std::function<bool()>([] { return false; });
             const qsizetype before = templates();
             w->ButAdd_Changed();
             return std::function<bool()>([=] { return templates() == before + 1; });
         }},
    };
}

}  // namespace

// The first run writes every kept file it wrote before and lasts until the
// start's port search has connected the instrument, as every run longer than
// a second does. A run that changes nothing then writes no byte, with an
// empty library or a full one, whether it quits before its own search or
// after it (as a busy machine holds it past its first second).
TEST_F(QuitWrites, NothingChangedWritesNothing) {
    struct Case {
        const char* name;
        int programs;  // put into the library by the first run
    };
    for (const Case& c : {Case{"an empty library", 0}, Case{"a library of programs", 500}}) {
        SCOPED_TRACE(c.name);
        for (const QString& folder : folders()) QDir(folder).removeRecursively(), QDir().mkpath(folder);
        run([&] {
            for (int k = 0; k < c.programs; ++k) library().AddItem(libraryProgram(char('a' + k % 26), k % 31), k % 31);
            waitForSearch();
        });
        for (const char* name : {"qordsiph12.ini", "Zu12lib.ini", "vedav12.dat", "vedav12fk.dat", "Tessarinepro.ini",
                                 "R12_phantombanks.dat", "Zu12arplib.ini", "zu12rf.ini"})
            EXPECT_TRUE(QFileInfo(prefs(QString::fromLatin1(name))).size() > 0) << name;
        for (const char* name : {"soundGen.prfn", "soundMorph.prfn", "soundPad.prfn"})
            EXPECT_TRUE(QFileInfo(panels(QString::fromLatin1(name))).size() > 0) << name;

        for (const bool afterSearch : {false, true}) {
            SCOPED_TRACE(afterSearch ? "a quit after the port search" : "a quit at once");
            const QStringList again = run([&] {
                if (afterSearch) waitForSearch();
            });
            EXPECT_TRUE(again.isEmpty()) << again.join('\n').toStdString();
            EXPECT_EQ(lastBytes, 0);
            EXPECT_TRUE(told.texts.isEmpty()) << told.texts.join('\n').toStdString();
        }
    }
}

// Every road that changes what a kept file holds: the quit writes that file,
// and the next start finds the change in it.
TEST_F(QuitWrites, EveryChangeIsWritten) {
    // The first run: the files as a run writes them, a few programs in
    // library category 3.
    run([] {
        for (int k = 0; k < 5; ++k) library().AddItem(libraryProgram(char('k' + k), 3), 3);
    });
    QList<Road> roads;
    for (const QList<Road>& kind : {libraryRoads(), phantomRoads(), dataRoads(), settingsRoads(), panelRoads()})
        roads << kind;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        std::function<bool()> holds;
        const QStringList written = run([&] { holds = road.change(); });
        EXPECT_TRUE(written.contains(road.path)) << written.join('\n').toStdString();
        EXPECT_TRUE(holds && holds());
    }
}

// A file whose content only changes mark (the library, the phantom banks)
// removed or replaced on disk while the editor runs: the quit writes what
// the editor holds again.
TEST_F(QuitWrites, AFileRemovedOrReplacedMeanwhileIsWrittenAgain) {
    run([] { library().AddItem(libraryProgram('r', 4), 4); });
    for (const QString& path : {prefs(LibraryFile::AutosaveName), PhantomFile::Path(PreferencesFolder::Path())}) {
        const QByteArray kept = WholeFiles::Read(path, nullptr, DataFiles::MaxLibraryFileSize);
        ASSERT_FALSE(kept.isEmpty());
        for (const bool removed : {true, false}) {
            SCOPED_TRACE((QFileInfo(path).fileName() + (removed ? " removed" : " replaced")).toStdString());
            const QStringList written = run([&] {
                if (removed)
                    ASSERT_TRUE(QFile::remove(path));
                else
                    ASSERT_TRUE(WholeFiles::Write(path, "another program's bytes"));
            });
            EXPECT_TRUE(written.contains(path));
            EXPECT_EQ(WholeFiles::Read(path, nullptr, DataFiles::MaxLibraryFileSize), kept);
        }
    }
}
