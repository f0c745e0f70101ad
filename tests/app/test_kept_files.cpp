// The files the editor keeps between runs, under one rule: a file that is
// there but could not be read whole loses no byte. Every kind of kept file,
// found unreadable, over its reader's size cap, cut short or with a folder
// in its place, and every file read when a window opens, found with bytes
// its reader skips or can't take (stray bytes inside, a record cut short,
// bytes outside), goes through a whole run (start, the windows that read
// it, quit, end): its old bytes are still there, in place or as a backup,
// and the user is told once, by the file's name and the reason; each note
// is also one line of the log, naming the file and what was done with it.
// The same files found whole are taken as they are, and logged nowhere.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "SeamScope.h"
#include "FailingWrites.h"
#include "LogLines.h"
#include "MessageRecorder.h"
#include "RecordedStart.h"
#include "commands/CommandService.h"
#include "app/Startup.h"
#include "arp/ArpTemplateLibrary.h"
#include "commands/ProgramCommands.h"
#include "core/PreferencesFolder.h"
#include "core/WholeFiles.h"
#include "files/DataFiles.h"
#include "generator/PadPresets.h"
#include "generator/ProgramGenerator.h"
#include "library/LibraryFile.h"
#include "mainwin/EditorWindow.h"
#include "menus/MenuHandlers.h"
#include "midi/MemoryMidiLayer.h"
#include "library/ProgramLibrary.h"
#include "phantom/PhantomFile.h"
#include "protocol/FileServices.h"

namespace {

// --- the kinds of kept file, each as the editor writes it ------------------------

QByteArray image(char fill, int category = 0) {
    QByteArray d(ProgramImage::Size, fill);
    d[ProgramLibrary::CategoryAt] = char(category);
    return d;
}

QByteArray settingsLines(const QList<QByteArray>& values, int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i) out += (i < values.size() ? values[i] : QByteArray()) + "\n\n";
    return out;
}

QByteArray library() {
    ProgramLibrary lib;
    lib.AddItem(image('a'), 3);
    lib.AddItem(image('b'), 5);
    return LibraryFile::Collect(lib);
}

QByteArray phantomBanks() {
    return QByteArray(3 * PhantomBanks::BankBytes, 'p') + PhantomFile::EndMarker + "ONE\r\nTWO\r\nTHREE\r\n";
}

// The pad record of a preset as the pad writes it.
QByteArray padRecord() {
    PadPresets pad;
    pad.AddPreset(QStringLiteral("Filter Sweep"), 12, 40, 13, 41);
    pad.set_CurPad(pad.Size());
    return pad.Pad_Collect();
}

// A generator view's settings as the view writes them: some rows and group
// switches excluded, its pad's record.
QByteArray generatorSettings() {
    QByteArray out(ProgramGenerator::SettingsSize, '\0');
    for (int r = 0; r < ProgramGenerator::RowCount; r += 3) out[r] = 1;
    for (int j : {2, 5, 22, 100}) out[ProgramGenerator::FilterBytes + j] = 1;
    out.replace(2 * ProgramGenerator::FilterBytes, ProgramGenerator::PadBytes, padRecord());
    return out;
}

// What a kept file may be found as.
enum class Found {
    Unreadable,
    OverItsCap,
    CutShort,
    Folder,
    // Read when a window opens, in part (each kind as its format has it):
    StrayBytesInside,  // bytes among what the reader takes that it skips or can't take
    CutInARecord,      // a record cut short, where the reader takes whole ones
    BytesOutside,      // bytes before or past what the reader takes
};

QByteArray arpTemplatesInPart(Found found) {
    const QByteArray t = image('t'), u = image('u');
    const QByteArray start = ArpTemplateLibrary::StartMarker(), end = ArpTemplateLibrary::EndMarker();
    switch (found) {
    case Found::StrayBytesInside: return start + t + u + QByteArray(500, 's') + end;
    case Found::CutInARecord: return start + t + u.first(600) + end;
    case Found::BytesOutside: return "Templates\n" + start + t + u + end + "\n";
    default: return {};
    }
}

QByteArray generatorSettingsInPart(Found found) {
    QByteArray settings = generatorSettings();
    switch (found) {
    case Found::StrayBytesInside:
        // An exclusion byte past the generator's rows.
        settings[ProgramGenerator::RowCount + 100] = 1;
        return settings;
    case Found::CutInARecord: return settings + QByteArray(50, 'p');
    case Found::BytesOutside: return settings + QByteArray(ProgramGenerator::PadBytes, 'p') + "\n";
    default: return {};
    }
}

QByteArray padInPart(Found found) {
    QByteArray record = padRecord();
    switch (found) {
    case Found::StrayBytesInside:
        // A byte between the record's fields.
        record[65] = 7;
        return record;
    case Found::CutInARecord: return record + record.first(50);
    case Found::BytesOutside: return record + "\n";
    default: return {};
    }
}

struct Kind {
    const char* name;
    bool panel;  // in the panels' folder, not the preferences folder
    qint64 cap;  // the largest file its reader takes
    QByteArray (*whole)();
    // Of a file read when a window opens: the file read in part as found
    // (none for the other kinds).
    QByteArray (*inPart)(Found) = nullptr;
};

const Kind kinds[] = {
    {"vedav12.dat", false, WholeFiles::MaxFileSize,
     [] { return DataFiles::UserFile(QByteArray(DataFiles::BankSectionSize, 'u'), QByteArray(320, '\0')); }},
    {"vedav12fk.dat", false, WholeFiles::MaxFileSize,
     [] { return DataFiles::FactoryFile(QByteArray(DataFiles::BankSectionSize, 'f')); }},
    {"Zu12lib.ini", false, DataFiles::MaxLibraryFileSize, library},
    {"R12_phantombanks.dat", false, PhantomFile::MaxFileSize, phantomBanks},
    {"Zu12arplib.ini", false, WholeFiles::MaxFileSize,
     [] { return ArpTemplateLibrary::StartMarker() + image('t') + image('u') + ArpTemplateLibrary::EndMarker(); },
     arpTemplatesInPart},
    {"Tessarinepro.ini", false, WholeFiles::MaxFileSize,
     [] { return settingsLines({"", "", "-1", "-1", "-1", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                        "", "", "", "", "", "", "3", "", "", "90"},
                               49); }},
    {"qordsiph12.ini", false, WholeFiles::MaxFileSize,
     [] { return settingsLines({"-1", "-1", "-1", "", "", "", "off", "on", "off", "off"}, 10); }},
    {"zu12rf.ini", false, WholeFiles::MaxFileSize,
     [] { return settingsLines({"", "", "", "", "", "", "-1", "2", "1"}, 27); }},
    {"soundGen.prfn", true, WholeFiles::MaxFileSize, generatorSettings, generatorSettingsInPart},
    {"soundMorph.prfn", true, WholeFiles::MaxFileSize, generatorSettings, generatorSettingsInPart},
    {"soundPad.prfn", true, WholeFiles::MaxFileSize, padRecord, padInPart},
};

bool readInPart(Found found) { return found >= Found::StrayBytesInside; }

// The kind's file is there as found in the row.
bool isPlaced(const Kind& kind, Found found) { return !readInPart(found) || kind.inPart; }

std::string nameOf(Found found) {
    switch (found) {
    case Found::Unreadable: return "Unreadable";
    case Found::OverItsCap: return "OverItsCap";
    case Found::CutShort: return "CutShort";
    case Found::Folder: return "Folder";
    case Found::StrayBytesInside: return "StrayBytesInside";
    case Found::CutInARecord: return "CutInARecord";
    case Found::BytesOutside: return "BytesOutside";
    }
    return "?";
}
void PrintTo(Found found, std::ostream* out) { *out << nameOf(found); }

// The reader's reason for a file it could not read at all (none for a file
// read but cut short: its owner gives the reason).
QString reasonFor(Found found) {
    switch (found) {
    case Found::Unreadable: return QStringLiteral("Permission denied.");
    case Found::OverItsCap: return QStringLiteral("The file is too large.");
    case Found::Folder: return QStringLiteral("It is not a file.");
    default: break;
    }
    return {};
}

// The bytes of a file, by their digest; empty for anything but a readable
// file. Of a file over a few megabytes (the sparse ones past a reader's cap,
// which only a whole new file could change) its size, first and last
// megabyte stand for it.
QByteArray digest(const QString& path) {
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) return {};
    constexpr qint64 Part = 1024 * 1024;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (f.size() <= 8 * Part) {
        hash.addData(&f);
    } else {
        hash.addData(QByteArray::number(f.size()));
        hash.addData(f.read(Part));
        f.seek(f.size() - Part);
        hash.addData(f.read(Part));
    }
    return hash.result();
}

class KeptFilesRun : public ::testing::TestWithParam<Found> {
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
    static QString pathOf(const Kind& kind) {
        return (kind.panel ? PreferencesFolder::PanelStateFolder() : PreferencesFolder::Path()) + kind.name;
    }
    // The log's lines that name the file, by its path or by its name alone;
    // taken out of lines.
    static QStringList takeLines(QStringList& lines, const QString& name) {
        QStringList taken;
        for (qsizetype i = 0; i < lines.size();) {
            if (lines[i].contains(QStringLiteral("/%1\"").arg(name)) || lines[i].contains(QStringLiteral("\"%1\"").arg(name)))
                taken << lines.takeAt(i);
            else
                ++i;
        }
        return taken;
    }
    // Puts the kind's file there as found; its digest (empty for a folder,
    // or a kind not placed in the row).
    static QByteArray place(const Kind& kind, Found found) {
        const QString path = pathOf(kind);
        if (!isPlaced(kind, found)) return {};
        if (found == Found::Folder) {
            EXPECT_TRUE(QDir().mkpath(path));
            return {};
        }
        QByteArray bytes = readInPart(found) ? kind.inPart(found) : kind.whole();
        if (found == Found::CutShort) bytes.truncate(bytes.size() / 2);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        // Sparse: no real bytes past the file's own.
        if (found == Found::OverItsCap) {
            EXPECT_TRUE(f.resize(kind.cap + 1));
        }
        f.close();
        const QByteArray made = digest(path);
        if (found == Found::Unreadable) QFile::setPermissions(path, QFile::WriteOwner);
        return made;
    }
    // The start with a message box that writes down what it is told.
    void start() {
        EXPECT_TRUE(App::RunStartSteps(StepsTellingTo(told, telling, std::make_unique<MemoryMidiLayer>())).isEmpty());
        // MIDI, the library and the phantom banks, as after the first frame.
        App::FinishStart();
    }
    // The windows and views that read their files when they open.
    static void openTheReaders() {
        EditorWindow* window = App::OpenMainWindow();
        ASSERT_NE(window, nullptr);
        for (const char* item : {"ParametersArpTemplates", "OptionsXYPad", "FilePreferences", "OptionsProgramGenetics"})
            EXPECT_TRUE(window->Handlers().Run(QString::fromLatin1(item))) << item;
        window->Commands().ByName(QStringLiteral("Morpher"));
        // The template window tells what it found once it is there.
        QCoreApplication::processEvents();
    }
    MessageRecorder told;
    std::optional<SeamScope<MessageBoxService>> telling;
    QTemporaryDir root;
};

}  // namespace

TEST_P(KeptFilesRun, NoKindOfKeptFileLosesAByte) {
    const Found found = GetParam();
    if (found == Found::Unreadable && geteuid() == 0)
        GTEST_SKIP() << "root reads a file of mode 0200 all the same: run this as a user other than root "
                        "(e.g. setpriv --reuid=65534 --regid=65534 --clear-groups) to see the row";
    QList<QByteArray> before;
    for (const Kind& kind : kinds) before << place(kind, found);

    const LogLines log(LogLines::AnyCategory);
    start();
    openTheReaders();
    QStringList atQuit;
    EXPECT_FALSE(App::QuitApp({}, [&](const QString& m) { atQuit << m; }));
    App::Shutdown();
    ASSERT_LE(atQuit.size(), 1);
    const QString quitText = atQuit.value(0);
    QStringList logged = log.Lines();

    for (qsizetype k = 0; k < qsizetype(std::size(kinds)); ++k) {
        const Kind& kind = kinds[k];
        if (!isPlaced(kind, found)) continue;
        SCOPED_TRACE(kind.name);
        const QString path = pathOf(kind);
        const QString quoted = QLatin1Char('"') + QLatin1String(kind.name) + QLatin1Char('"');
        QStringList naming;
        for (const QString& text : told.texts)
            if (text.contains(quoted)) naming << text;
        // Told once, by name and reason.
        EXPECT_EQ(naming.size(), 1) << told.texts.join("\n").toStdString();
        const QString said = naming.value(0);
        // The system's reason stands as a sentence of the text: one full stop.
        EXPECT_FALSE(said.contains(QStringLiteral(".).")) || said.contains(QStringLiteral(".."))) << said.toStdString();
        // The old bytes are there, in place or kept beside.
        if (found == Found::Folder) {
            EXPECT_TRUE(QFileInfo(path).isDir() || QFileInfo(path + ".bad").isDir());
        } else {
            for (const QString& there : {path, path + ".bad"})
                if (QFileInfo(there).isFile()) QFile::setPermissions(there, QFile::ReadOwner | QFile::WriteOwner);
            EXPECT_TRUE(digest(path) == before[k] || digest(path + ".bad") == before[k]);
        }
        // One line of the log for each note: the finding, by the file's
        // path, and the quit's, by the name it gives.
        const QStringList lines = takeLines(logged, QLatin1String(kind.name));
        const QString byPath = QStringLiteral("The file \"%1\" ").arg(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
        const QStringList atStart = lines.filter(byPath);
        const QStringList quitLines = lines.filter(QStringLiteral("The file \"%1\" ").arg(kind.name));
        EXPECT_EQ(lines.size(), atStart.size() + quitLines.size()) << lines.join("\n").toStdString();
        ASSERT_EQ(atStart.size(), 1) << lines.join("\n").toStdString();
        if (found == Found::CutShort || readInPart(found)) {
            // Read, but not whole: kept aside, and the new file written.
            EXPECT_TRUE(said.contains(QLatin1String(kind.name) + QStringLiteral(".bad"))) << said.toStdString();
            EXPECT_FALSE(quitText.contains(QLatin1String(kind.name) + QStringLiteral(":"))) << quitText.toStdString();
            EXPECT_TRUE(atStart[0].contains(QStringLiteral("could not be read completely: "))) << atStart[0].toStdString();
            EXPECT_TRUE(atStart[0].endsWith(QStringLiteral(" It was kept as \"%1.bad\".").arg(kind.name)))
                << atStart[0].toStdString();
            EXPECT_TRUE(quitLines.isEmpty()) << quitLines.join("\n").toStdString();
        } else {
            // Not read at all: the reader's reason, and the quit names it
            // (it is not written over).
            EXPECT_TRUE(said.contains(reasonFor(found))) << said.toStdString();
            EXPECT_TRUE(quitText.contains(QLatin1String(kind.name) + QStringLiteral(":"))) << quitText.toStdString();
            EXPECT_TRUE(atStart[0].contains(QStringLiteral("could not be read: ") + reasonFor(found) +
                                            QStringLiteral(" It is kept as it is and will not be written over.")))
                << atStart[0].toStdString();
            ASSERT_EQ(quitLines.size(), 1) << quitLines.join("\n").toStdString();
            EXPECT_TRUE(quitLines[0].contains(QStringLiteral("was not saved at the quit: ")) &&
                        quitLines[0].endsWith(QStringLiteral(" The file on disk was left as it was.")))
                << quitLines[0].toStdString();
        }
    }
    // No line of a file nothing was done with.
    EXPECT_TRUE(logged.filter(QStringLiteral("The file \"")).isEmpty()) << logged.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWayAFileIsFound, KeptFilesRun,
                         ::testing::Values(Found::Unreadable, Found::OverItsCap, Found::CutShort, Found::Folder,
                                           Found::StrayBytesInside, Found::CutInARecord, Found::BytesOutside),
                         [](const testing::TestParamInfo<Found>& info) { return nameOf(info.param); });

// The files read when a window opens, found as the editor writes them: no
// word of them, nothing kept aside, and the run leaves their bytes as they
// were.
TEST_F(KeptFilesRun, FilesReadWhenAWindowOpensAreTakenWhole) {
    for (const Kind& kind : kinds) {
        if (kind.inPart) {
            ASSERT_TRUE(WholeFiles::Write(pathOf(kind), kind.whole()));
        }
    }
    const LogLines log("r12.files");
    start();
    openTheReaders();
    QStringList atQuit;
    EXPECT_FALSE(App::QuitApp({}, [&](const QString& m) { atQuit << m; }));
    App::Shutdown();
    EXPECT_TRUE(atQuit.isEmpty()) << atQuit.join("\n").toStdString();
    EXPECT_TRUE(log.Lines().isEmpty()) << log.Lines().join("\n").toStdString();
    for (const Kind& kind : kinds) {
        if (!kind.inPart) continue;
        SCOPED_TRACE(kind.name);
        for (const QString& text : told.texts) EXPECT_FALSE(text.contains(QLatin1String(kind.name))) << text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pathOf(kind) + ".bad"));
        EXPECT_EQ(WholeFiles::Read(pathOf(kind)), kind.whole());
    }
}

// A library autosave of more programs than the library takes: the first
// 100,000 are loaded, the user is told how many were left out, and the whole
// file is kept before the quit writes the library.
TEST_F(KeptFilesRun, ALibraryOverTheLimitLoadsWhatFitsAndKeepsTheWholeFile) {
    const qint64 programs = ProgramLibrary::MaxPrograms + 10;
    const QString path = PreferencesFolder::Path() + LibraryFile::AutosaveName;
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(DataFiles::LibrOpen);
        const QByteArray record = image('L', 4);
        for (qint64 k = 0; k < programs; ++k) f.write(record);
        f.write(DataFiles::LibrClose + ProgramLibrary().cat_getCategories());
    }
    const QByteArray before = digest(path);

    start();
    const QString quoted = QLatin1Char('"') + LibraryFile::AutosaveName + QLatin1Char('"');
    QStringList naming;
    for (const QString& text : told.texts)
        if (text.contains(quoted)) naming << text;
    ASSERT_EQ(naming.size(), 1) << told.texts.join("\n").toStdString();
    EXPECT_TRUE(naming[0].contains("100,010 programs")) << naming[0].toStdString();
    EXPECT_TRUE(naming[0].contains("10 were left out")) << naming[0].toStdString();
    EXPECT_TRUE(naming[0].contains(LibraryFile::SetAsideName)) << naming[0].toStdString();

    QStringList atQuit;
    EXPECT_FALSE(App::QuitApp({}, [&](const QString& m) { atQuit << m; }));
    App::Shutdown();
    EXPECT_TRUE(atQuit.isEmpty()) << atQuit.join("\n").toStdString();
    EXPECT_EQ(digest(PreferencesFolder::Path() + LibraryFile::SetAsideName), before);
    // The library as it was loaded: the first 100,000.
    EXPECT_EQ(QFileInfo(path).size(), 26 + ProgramLibrary::MaxPrograms * 1024 + ProgramLibrary().cat_getCategories().size());
}

// Every file the quit can't write is named with the system's reason.
TEST_F(KeptFilesRun, TheQuitGivesTheSystemsReasonForEveryFileNotWritten) {
    start();
    QStringList atQuit;
    const LogLines log("r12.files");
    {
        FailingWrites failing(16);
        EXPECT_FALSE(App::QuitApp({}, [&](const QString& m) { atQuit << m; }));
    }
    ASSERT_EQ(atQuit.size(), 1);
    const QStringList named = atQuit[0].split(QLatin1Char('\n'));
    QStringList logged = log.Lines();
    for (const char* name : {"qordsiph12.ini", "Zu12lib.ini", "vedav12.dat", "vedav12fk.dat", "Tessarinepro.ini",
                             "R12_phantombanks.dat"}) {
        SCOPED_TRACE(name);
        const auto line = std::find_if(named.begin(), named.end(),
                                       [&](const QString& l) { return l.startsWith(QLatin1String(name) + ": "); });
        ASSERT_NE(line, named.end()) << atQuit[0].toStdString();
        EXPECT_TRUE(line->contains("File too large.")) << line->toStdString();
        EXPECT_FALSE(QFileInfo::exists(PreferencesFolder::Path() + name));
        // And one line of the log, with the reason.
        const QStringList lines = takeLines(logged, QLatin1String(name));
        ASSERT_EQ(lines.size(), 1) << log.Lines().join("\n").toStdString();
        EXPECT_TRUE(lines[0].contains(QStringLiteral("was not saved at the quit: ") + line->mid(qsizetype(strlen(name)) + 2)))
            << lines[0].toStdString();
    }
    // One line for each file of the message (its head, its foot and the two
    // empty lines aside), and no other.
    EXPECT_EQ(log.Lines().size(), named.size() - 4) << log.Lines().join("\n").toStdString();
}
