// The library's file image and its autosave: round trips, records filed by
// their own category, names read back, a close marker inside a program, the
// cap, foreign and broken data, and an autosave that can't be read.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/KeptFiles.h"
#include "core/WholeFiles.h"
#include "files/DataFiles.h"
#include "library/LibraryFile.h"
#include "model/CategoryNames.h"
#include "library/ProgramLibrary.h"
#include "LibraryPrograms.h"

namespace {

QByteArray program(const QByteArray& name, int cat, char fill = 'p') { return LibraryPrograms::Named(name, cat, fill); }
QStringList namesOf(const ProgramLibrary& lib, int cat) { return LibraryPrograms::Names(lib, cat); }

QByteArray names(const QList<std::pair<int, QByteArray>>& given) {
    QByteArray out;
    for (int n = 0; n < 31; ++n) {
        QByteArray name = CategoryNames::Default_Category(n).toLatin1();
        for (const auto& [k, v] : given)
            if (k == n) name = v;
        out += ProgramLibrary::Header(n) + name;
    }
    return out;
}

QByteArray file(const QByteArray& records, const QByteArray& nameSection) {
    return DataFiles::LibrOpen + records + DataFiles::LibrClose + nameSection;
}

// The bytes as a file on the disk, loaded the way the library's commands
// load one: read whole, then cut into records.
LibraryFile::Loaded loadFromDisk(ProgramLibrary& lib, const QByteArray& data) {
    QTemporaryDir dir;
    const QString path = dir.filePath("lib.r12l");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) return {};
    f.close();
    QString error;
    const LibraryFile::Loaded loaded = LibraryFile::Load(lib, LibraryFile::Read(path, &error));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return loaded;
}

}  // namespace

TEST(LibraryFile, SavedAndLoadedBackKeepsEveryProgramInPlace) {
    ProgramLibrary saved;
    saved.AddItem(program("Bass One", 0), 9);
    saved.AddItem(program("Bass Two", 0), 9);
    saved.AddItem(program("Keys", 0), 1);
    saved.AddItem(program("High", 0), 30);
    saved.SetCatLabel(4, "My Leads");
    saved.SetCatLabel(28, "Mine");
    // A close marker inside a program (its name) cuts nothing.
    saved.AddItem(program("<Vedav12 Libr", 0), 2);
    const QByteArray image = LibraryFile::Collect(saved);
    EXPECT_TRUE(image.startsWith(DataFiles::LibrOpen));

    ProgramLibrary loaded;
    const LibraryFile::Loaded r = LibraryFile::Load(loaded, image);
    EXPECT_TRUE(r.programs);
    EXPECT_EQ(r.added, 5);
    EXPECT_EQ(namesOf(loaded, 9), (QStringList{"Bass One", "Bass Two"}));
    EXPECT_EQ(namesOf(loaded, 1), QStringList{"Keys"});
    EXPECT_EQ(namesOf(loaded, 30), QStringList{"High"});
    EXPECT_EQ(namesOf(loaded, 2), QStringList{"<Vedav12 Libr"});
    EXPECT_EQ(loaded.CatLabel(4), "My Leads");
    EXPECT_EQ(loaded.CatLabel(28), CategoryNames::Default_Category(28));  // 26-30 are not read
    // Loading appends.
    LibraryFile::Load(loaded, image);
    EXPECT_EQ(namesOf(loaded, 9), (QStringList{"Bass One", "Bass Two", "Bass One", "Bass Two"}));
}

TEST(LibraryFile, ReadsWhatTheBytesSay) {
    struct Case {
        const char* what;
        QByteArray data;
        bool programs;
        QList<std::pair<int, QStringList>> categories;
        QList<std::pair<int, QString>> labels;
    };
    const QByteArray dflt = names({});
    const Case cases[] = {
        {"a record in block 0 naming 5", file(program("Five", 5), dflt), true, {{5, {"Five"}}, {0, {}}}, {}},
        // The second record names no category: it is filed under 0 and the load goes on.
        {"a record naming 31", file(program("A", 1) + program("B", 31) + program("C", 2), names({{1, "One"}})), true,
         {{1, {"A"}}, {0, {"B"}}, {2, {"C"}}}, {{1, "One"}}},
        {"an empty name", file(program("A", 3), names({{4, ""}})), true, {{3, {"A"}}},
         {{4, CategoryNames::Default_Category(4)}}},
        {"a trailing part", QByteArray("junk") + DataFiles::LibrOpen + program("A", 0) + program("B", 0) +
                                QByteArray(500, 'q') + DataFiles::LibrClose + dflt,
         true, {{0, {"A", "B"}}}, {}},
        {"text ahead of the marker", QByteArray("Hello ") + file(program("A", 6), names({{6, "Six"}})), true,
         {{6, {"A"}}}, {{6, "Six"}}},
        {"a name with control bytes", file(program("A", 0), names({{2, QByteArray("a\tb")}})), true, {},
         {{2, "a b"}}},
        {"a name too long", file(program("A", 0), names({{2, QByteArray(40, 'n')}})), true, {},
         {{2, QString(20, 'n')}}},
        {"markers without programs", file({}, names({{1, "Not read"}})), false, {{0, {}}},
         {{1, CategoryNames::Default_Category(1)}}},
        {"a section of 1023 bytes", file(QByteArray(1023, 'a'), dflt), false, {{0, {}}}, {}},
        {"no markers", program("A", 0) + dflt, false, {{0, {}}}, {}},
        {"nothing", {}, false, {{0, {}}}, {}},
    };
    for (const Case& c : cases) {
        for (const bool disk : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (disk ? " (from the disk)" : ""));
            ProgramLibrary lib;
            const LibraryFile::Loaded r = disk ? loadFromDisk(lib, c.data) : LibraryFile::Load(lib, c.data);
            EXPECT_EQ(r.programs, c.programs);
            for (const auto& [cat, expected] : c.categories) EXPECT_EQ(namesOf(lib, cat), expected) << cat;
            for (const auto& [cat, label] : c.labels) EXPECT_EQ(lib.CatLabel(cat), label) << cat;
        }
    }
}

TEST(LibraryFile, AFullLibraryTakesNothingFromAFile) {
    const QByteArray data = file(program("A", 0) + program("B", 0), names({{1, "X"}}));
    for (const bool disk : {false, true}) {
        SCOPED_TRACE(disk ? "from the disk" : "from bytes");
        ProgramLibrary lib(nullptr, 2);
        lib.AddItem(program("Kept", 0), 0);
        const LibraryFile::Loaded r = disk ? loadFromDisk(lib, data) : LibraryFile::Load(lib, data);
        EXPECT_TRUE(r.full);
        EXPECT_EQ(r.added, 0);
        EXPECT_EQ(namesOf(lib, 0), QStringList{"Kept"});
        EXPECT_EQ(lib.CatLabel(1), CategoryNames::Default_Category(1));
    }
    // A file that seems to hold too many until a close marker on a record
    // boundary ends it early still loads what it holds.
    QByteArray early = program("A", 4) + QByteArray(DataFiles::LibrClose).leftJustified(ProgramImage::Size, 'x');
    for (int k = 0; k < 80; ++k) early += program("Beyond", 4);
    ProgramLibrary lib(nullptr, 3);
    const LibraryFile::Loaded r = loadFromDisk(lib, file(early, names({{1, "X"}})));
    EXPECT_FALSE(r.full);
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(namesOf(lib, 4), QStringList{"A"});
}

TEST(LibraryFile, RandomAndTruncatedBytesNeverCrash) {
    ProgramLibrary good;
    for (int i = 0; i < 5; ++i) good.AddItem(program(QByteArray::number(i), i), i);
    const QByteArray whole = LibraryFile::Collect(good);
    QRandomGenerator rng(7);
    for (int round = 0; round < 200; ++round) {
        QByteArray data = whole.left(rng.bounded(whole.size() + 1));
        for (int k = rng.bounded(20); k > 0 && !data.isEmpty(); --k) data[rng.bounded(data.size())] = char(rng.bounded(256));
        ProgramLibrary lib;
        LibraryFile::Load(lib, data);
        EXPECT_LE(lib.Total(), 5);
    }
}

TEST(LibraryFile, SavingAnEmptyLibraryWritesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.r12l");
    ProgramLibrary lib;
    EXPECT_EQ(LibraryFile::Save(lib, path), LibraryFile::Saved::Nothing);
    EXPECT_FALSE(QFile::exists(path));
    lib.AddItem(program("One", 0), 0);
    EXPECT_EQ(LibraryFile::Save(lib, path), LibraryFile::Saved::Written);
    QString error;
    EXPECT_EQ(LibraryFile::Read(path, &error), LibraryFile::Collect(lib));
    EXPECT_TRUE(error.isEmpty());
    // A library of many parts (files are written 64 KB at a time), both as
    // a library file and as the autosave.
    for (int k = 0; k < 200; ++k) lib.AddItem(program("P" + QByteArray::number(k), 0, char('a' + k % 26)), k % 31);
    EXPECT_EQ(LibraryFile::Save(lib, path), LibraryFile::Saved::Written);
    EXPECT_TRUE(LibraryFile::SaveAutosave(KeptFiles::Run(), lib, dir.path()));
    for (const QString& written : {path, dir.filePath(LibraryFile::AutosaveName)})
        EXPECT_EQ(LibraryFile::Read(written), LibraryFile::Collect(lib)) << written.toStdString();
}

// The autosave as found at start, and the new one written at quit: a file
// that could not be read whole is never written over.
TEST(LibraryFile, TheAutosaveIsLoadedSetAsideOrHeld) {
    ProgramLibrary filled;
    filled.AddItem(program("Kept", 0), 3);
    filled.SetCatLabel(3, QStringLiteral("Kept Keys"));
    const QByteArray good = LibraryFile::Collect(filled);
    // The section's other layouts: no names behind it (a snapshot's), bytes
    // before the open marker, a close marker beginning a program of a long
    // file (it ends the section there).
    const QByteArray snapshot = DataFiles::LibrOpen + program("A", 0) + program("B", 1) + DataFiles::LibrClose;
    QByteArray inside = program("B", 1);
    inside.replace(0, DataFiles::MarkerSize, DataFiles::LibrClose);
    QByteArray many;
    for (int k = 0; k < 70; ++k) many += program("C", 2);
    const QByteArray early = file(program("A", 0) + inside + many, names({{3, "Kept Keys"}}));
    const QByteArray emptyLibrary = LibraryFile::Collect(ProgramLibrary());
    // Three programs for a library that takes two (the named one first).
    const QByteArray three = file(program("Kept", 3) + program("B", 1) + program("C", 2), names({{3, "Kept Keys"}}));
    enum Kind { Missing, Bytes, Folder, TooLarge };
    using S = LibraryFile::Autosave;
    struct Case {
        const char* what;
        Kind kind;
        QByteArray bytes;
        S::Status status;
        qint64 programs;
        bool named = false;  // category 3's name read from the file
        qint64 leftOut = 0;
    };
    const Case cases[] = {
        {"missing", Missing, {}, S::Missing, 0},
        {"empty", Bytes, {}, S::Missing, 0},
        {"an empty library's", Bytes, emptyLibrary, S::Read, 0},
        {"a library", Bytes, good, S::Read, 1, true},
        {"a snapshot's section", Bytes, snapshot, S::Read, 2},
        {"text before the open marker", Bytes, "text" + good, S::Read, 1, true},
        {"a close marker early on", Bytes, early, S::Read, 1, true},
        {"markerless", Bytes, QByteArray(3000, 'z'), S::SetAside, 0},
        {"only the open marker", Bytes, DataFiles::LibrOpen + program("A", 0), S::SetAside, 0},
        {"more than the library takes", Bytes, three, S::SetAside, 2, true, 1},
        {"a folder in its place", Folder, {}, S::Held, 0},
        {"too large", TooLarge, good, S::Held, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(LibraryFile::AutosaveName);
        if (c.kind == Bytes || c.kind == TooLarge) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
            if (c.kind == TooLarge) {
                ASSERT_TRUE(f.resize(DataFiles::MaxLibraryFileSize + 1));  // sparse: no real bytes
            }
        } else if (c.kind == Folder) {
            ASSERT_TRUE(QDir(dir.path()).mkdir(LibraryFile::AutosaveName));
        }
        const QFileInfo before(path);
        ProgramLibrary lib(nullptr, 2);
        const S r = LibraryFile::LoadAutosave(KeptFiles::Run(), lib, dir.path());
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(lib.Total(), c.programs);
        EXPECT_EQ(r.leftOut, c.leftOut);
        EXPECT_EQ(lib.CatLabel(3) == QStringLiteral("Kept Keys"), c.named);
        const bool setAside = c.status == S::SetAside;
        EXPECT_EQ(QFile::exists(dir.filePath(LibraryFile::SetAsideName)), setAside);
        if (setAside) {
            EXPECT_EQ(WholeFiles::Read(dir.filePath(LibraryFile::SetAsideName)), c.bytes);
            EXPECT_TRUE(r.message.contains(LibraryFile::SetAsideName)) << r.message.toStdString();
        }
        if (c.leftOut > 0) {
            EXPECT_TRUE(r.message.contains("1 were left out")) << r.message.toStdString();
        }
        EXPECT_EQ(r.message.contains('"' + LibraryFile::AutosaveName + '"'), c.status == S::SetAside || c.status == S::Held)
            << r.message.toStdString();

        // The quit writes a new autosave that the next start reads, over
        // any file but a held one.
        QString error;
        EXPECT_EQ(LibraryFile::SaveAutosave(KeptFiles::Run(), lib, dir.path(), &error), c.status != S::Held) << error.toStdString();
        if (c.status == S::Held) {
            EXPECT_TRUE(error.contains("kept as it is")) << error.toStdString();
            const QFileInfo after(path);
            EXPECT_EQ(after.isDir(), before.isDir());
            EXPECT_EQ(after.size(), before.size());
            continue;
        }
        ProgramLibrary next(nullptr, 2);
        EXPECT_EQ(LibraryFile::LoadAutosave(KeptFiles::Run(), next, dir.path()).status, S::Read);
        EXPECT_EQ(next.Total(), c.programs);
    }
}

// --- a library file read in parts -------------------------------------------------

namespace {
// The file read in parts; as the second reading of its records begins, the
// change is made to the file on the disk.
class ChangingFile : public WholeFiles::PartReader {
public:
    ChangingFile(const QString& path, std::function<void(QFile&)> change)
        : PartReader(path, LibraryFile::MaxFileSize), m_path(path), m_change(std::move(change)) {}
    qint64 ReadAt(qint64 offset, char* to, qint64 n) override {
        if (offset == DataFiles::MarkerSize && ++m_starts == 2 && m_change) {
            QFile f(m_path);
            if (f.open(QIODevice::ReadWrite)) m_change(f);
        }
        return PartReader::ReadAt(offset, to, n);
    }

private:
    QString m_path;
    std::function<void(QFile&)> m_change;
    int m_starts = 0;
};
}  // namespace

// What the file holds arrives as Load would bring it from the whole file's
// bytes, or nothing arrives at all.
TEST(LibraryFile, ALibraryFileIsLoadedInPartsWholeOrNotAtAll) {
    // 150 programs (three parts of 64); program k names category k % 33, so
    // that 31 and 32 name none; one names 255.
    QByteArray records;
    for (int k = 0; k < 150; ++k) records += program("P" + QByteArray::number(k), k % 33);
    records += program("Odd", 255);
    const QByteArray library = file(records, names({{4, "Fours"}}));
    const QByteArray offGrid = file(program("A", 1) + "xy", names({{4, "Fours"}}));
    using P = LibraryFile::InParts;
    struct Case {
        const char* what;
        QByteArray bytes;
        std::function<void(QFile&)> change;
        qint64 capacity;
        P::Result result;
    };
    const qint64 all = ProgramLibrary::MaxPrograms;
    const Case cases[] = {
        {"a library file", library, {}, all, P::Added},
        {"a snapshot file (no names)", DataFiles::LibrOpen + records + DataFiles::LibrClose, {}, all, P::Added},
        {"the close marker off the record grid", offGrid, {}, all, P::NotTaken},
        {"names beyond 64 KB", library + QByteArray(70'000, 'n'), {}, all, P::NotTaken},
        {"more than the library takes", library, {}, 151, P::Full},
        {"shorter on the second reading", library, [](QFile& f) { f.resize(f.size() - 3000); }, all, P::Failed},
        {"the names cut on the second reading", library, [](QFile& f) { f.resize(f.size() - 10); }, all, P::Failed},
        {"longer on the second reading", library,
         [](QFile& f) {
             f.seek(f.size());
             f.write("more");
         },
         all, P::Failed},
        {"a category changed meanwhile", library,
         [](QFile& f) {
             f.seek(DataFiles::MarkerSize + 149 * ProgramImage::Size + ProgramLibrary::CategoryAt);
             f.putChar(5);
         },
         all, P::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("lib.r12l");
        ASSERT_TRUE(WholeFiles::Write(path, c.bytes));
        const auto made = [&] {
            auto lib = std::make_unique<ProgramLibrary>(nullptr, c.capacity);
            lib->AddItem(program("Kept", 0), 9);
            lib->SetCatLabel(4, "Mine");
            return lib;
        };
        const auto lib = made();
        const QByteArray before = LibraryFile::Collect(*lib);
        ChangingFile reader(path, c.change);
        const P r = LibraryFile::LoadInParts(*lib, reader);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.message.contains("changed while it was read"), c.result == P::Failed) << r.message.toStdString();
        if (c.result != P::Added) {
            EXPECT_EQ(LibraryFile::Collect(*lib), before);
            EXPECT_EQ(lib->Total(), 1);
            continue;
        }
        const auto whole = made();
        LibraryFile::Load(*whole, c.bytes);
        EXPECT_EQ(LibraryFile::Collect(*lib), LibraryFile::Collect(*whole));
        EXPECT_EQ(r.added, 151);
        // A record naming no category is filed under 0 with its byte as it was.
        EXPECT_EQ(namesOf(*lib, 0).mid(0, 3), (QStringList{"P0", "P31", "P32"}));
        EXPECT_EQ(lib->get_Cat(0, 1), 31);
        EXPECT_EQ(namesOf(*lib, 0).last(), "Odd");
    }
}

// --- program dumps from a sysex file into the library ---------------------------

#include "core/R12Sysex.h"
#include "library/SysexImport.h"

TEST(SysexImport, SortsOrCollectsTheDumps) {
    // 99 dumps: program k names category k % 33 (31 and 32 name none).
    QByteArray bank("text before");
    for (int k = 0; k < 99; ++k) {
        bank += R12Sysex::BuildProgramDump(program("P" + QByteArray::number(k), k % 33), 0, k);
        bank += QByteArray(3, '\0');
    }
    QByteArray foreign = R12Sysex::BuildProgramDump(program("Foreign", 1), 0, 0);
    foreign[1] = 0x42;
    const QByteArray editBuffer = R12Sysex::BuildEditBufferDump(program("Edit", 1));
    QByteArray notADump = R12Sysex::BuildProgramDump(program("Other", 1), 0, 0);
    notADump[3] = 0x05;
    const QByteArray cutShort = R12Sysex::BuildProgramDump(program("Last", 2), 0, 0).chopped(1);

    struct Case {
        const char* what;
        QByteArray data;
        int answer;
        SysexImport::Result result;
        bool asked;
        qint64 added;
    };
    const Case cases[] = {
        {"a bank, OK", bank, 1, SysexImport::Result::Added, true, 99},
        {"a bank, NO", bank, 2, SysexImport::Result::Added, true, 99},
        {"a bank, Cancel", bank, 0, SysexImport::Result::Cancelled, true, 0},
        {"an edit-buffer dump only", editBuffer, 1, SysexImport::Result::NoDumps, false, 0},
        // Messages of a dump's length are offered even when none of them is
        // the instrument's program dump; then nothing is added.
        {"another maker's dump", foreign, 1, SysexImport::Result::NoneAdded, true, 0},
        {"another command", notADump, 2, SysexImport::Result::NoneAdded, true, 0},
        {"another command, Cancel", notADump, 0, SysexImport::Result::Cancelled, true, 0},
        {"the last dump cut short", bank.left(2 * R12Sysex::ProgramDumpSize + 40) + cutShort, 1,
         SysexImport::Result::Added, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramLibrary lib;
        lib.AddItem(program("Already", 0), 7);
        lib.SetCurrentCat(7);
        bool asked = false;
        const SysexImport::Result r = SysexImport::Load_To_PrgLibrary(lib, c.data, [&](const QString& q) {
            asked = true;
            EXPECT_EQ(q, SysexImport::Question);
            return c.answer;
        });
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(lib.Total(), 1 + c.added);
        if (c.answer == 2 && c.added) {
            EXPECT_EQ(namesOf(lib, 7).mid(0, 3), (QStringList{"Already", "P0", "P1"}));
        }
    }
    // Sorted: each to its own category, in file order; no category gives 0.
    ProgramLibrary lib;
    SysexImport::Load_To_PrgLibrary(lib, bank, [](const QString&) { return 1; });
    EXPECT_EQ(namesOf(lib, 5), (QStringList{"P5", "P38", "P71"}));
    EXPECT_EQ(namesOf(lib, 0), (QStringList{"P0", "P31", "P32", "P33", "P64", "P65", "P66", "P97", "P98"}));
    // 2,000 dumps are taken whole; a full library takes none.
    QByteArray many;
    for (int k = 0; k < 2000; ++k) many += R12Sysex::BuildProgramDump(program("M", 1), 0, 0);
    ProgramLibrary big;
    EXPECT_EQ(SysexImport::Load_To_PrgLibrary(big, many, [](const QString&) { return 2; }), SysexImport::Result::Added);
    EXPECT_EQ(big.Total(), 2000);
    ProgramLibrary small(nullptr, 10);
    EXPECT_EQ(SysexImport::Load_To_PrgLibrary(small, bank, [](const QString&) { return 1; }), SysexImport::Result::Full);
    EXPECT_EQ(small.Total(), 0);
}

