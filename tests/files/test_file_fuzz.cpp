// The file readers fed with random and mangled files from a fixed seed, for a
// fixed number of rounds: whatever the bytes, nothing reads outside its
// input, every store slot stays a valid program and only well-formed data
// reaches the windows the loaders hand it to. Every loader is reached, the
// ones behind the open dialogs (program, bank, all-data, snapshot and sysex
// files) through a file on disk. A file that arrives undamaged comes through
// whole: every program of it, in its place.
#include <QDirIterator>
#include <QRandomGenerator>

#include "core/R12Sysex.h"
#include "test_datafiles_support.h"
#include "files/FilesState.h"

using namespace filetest;

namespace {

constexpr int Rounds = 200;

// The seed index decides how strict a round is: at 0 or above the contents must arrive whole, at
// -1 just the general limits are checked.
struct Mangled {
    QByteArray data;
    int seed = -1;  // the seed it is, unchanged; -1 when damaged
};

class Mangler {
public:
    explicit Mangler(quint32 seed) : m_rng(seed) {}

    Mangled next(const QList<QByteArray>& seeds) {
        // Seven of the eight draws damage or invent data and the last hands out a seed as it is,
        // so about 25 of 200 rounds can be expected to be undamaged.
        switch (m_rng.bounded(8)) {
            case 0: return {random(m_rng.bounded(0, 3000))};
            case 1: {  // cut short or cut at the front
                QByteArray s = pick(seeds);
                // The extra one lets the cut fall at the very end, giving an empty file or the
                // whole seed. A whole seed from here still counts as damaged, which merely skips
                // the strict checks.
                const int at = m_rng.bounded(s.size() + 1);
                return {m_rng.bounded(2) ? s.left(at) : s.mid(at)};
            }
            case 2: {  // flipped bytes
                QByteArray s = pick(seeds);
                // Between 1 and 19 positions are overwritten. The emptiness test guards bounded
                // and the index, which need at least one byte to choose from.
                for (int k = m_rng.bounded(1, 20); k > 0 && !s.isEmpty(); --k) s[m_rng.bounded(s.size())] = char(m_rng.bounded(256));
                return {s};
            }
            case 3: {  // a marker or a message byte dropped somewhere
                // Section markers and sysex bytes in the wrong place test how the readers find
                // their boundaries, for example a second opening marker or an F7 in the middle of
                // a dump.
                static const QByteArray pieces[] = {"Vedav12 Data>", "<Vedav12 Data", "Vedav12pList>", "<Vedav12pList",
                                                    "Vedav12 Libr>", "<Vedav12 Libr", "\xF0", "\xF7", "\xF0\x01\x2A\x02"};
                QByteArray s = pick(seeds);
                s.insert(m_rng.bounded(s.size() + 1), pieces[m_rng.bounded(int(std::size(pieces)))]);
                return {s};
            }
            case 4: {  // bytes inserted or removed
                QByteArray s = pick(seeds);
                // A position at the end appends when inserting and removes nothing when removing.
                // Even one byte more or less shifts what follows, so fixed offsets no longer fit.
                const int at = m_rng.bounded(s.size() + 1);
                if (m_rng.bounded(2))
                    s.insert(at, random(m_rng.bounded(1, 40)));
                else
                    s.remove(at, m_rng.bounded(1, 40));
                return {s};
            }
            case 5: return {pick(seeds) + pick(seeds).left(m_rng.bounded(5000))};  // two files run together
            case 6: return {random(m_rng.bounded(0, 20)) + pick(seeds) + random(m_rng.bounded(0, 20))};
            default: {
                const int k = m_rng.bounded(int(seeds.size()));
                return {seeds[k], k};
            }
        }
    }

private:
    QByteArray pick(const QList<QByteArray>& seeds) { return seeds[m_rng.bounded(int(seeds.size()))]; }
    QByteArray random(int n) {
        QByteArray out(n, '\0');
        for (int i = 0; i < n; ++i) out[i] = char(m_rng.bounded(256));
        return out;
    }
    QRandomGenerator m_rng;
};

// The values are indexes into the fixture's list of seeds, so the order here must match the order
// in which SetUp fills that list.
enum Seed { UserFile, FactoryFile, AllBanksSysex, BankFile, SnapFile, EditDump, ProgramDump };

// The cut messages are views into the data. Copies are returned so that callers may pass a
// temporary.
QList<QByteArray> cut(const QByteArray& data) {
    QList<QByteArrayView> views;
    R12Sysex::CutMessages(data, views);
    QList<QByteArray> out;
    for (QByteArrayView v : views) out << v.toByteArray();
    return out;
}

class FileFuzz : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        // The user banks get seeds 1 to 396 and the factory banks 400 to 795, so a program that
        // lands in the wrong half doesn't compare equal.
        fillBanks(0, 1);
        fillBanks(4, 400);
        setPlaylists(4);
        // Rounds overwrite the store and nothing refills it between them, so the expected contents
        // are copied once, before the first load.
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 99; ++p) images[b][p] = slotData(b, p);
        lists = playlistsNow();
        for (int p = 0; p < 99; ++p) bankImage += image(p);
        QByteArray bankFile;
        // The dumps name bank 1, but their programs, seeds 0 to 98, differ from what the store
        // holds there.
        for (int p = 0; p < 99; ++p) bankFile += programDump(1, p, image(p));
        // The files are built while the store is still as filled above. Later rounds reuse these
        // bytes and don't save again.
        seeds = {
            KeptDataFiles::Save_Synth_All_Banks(),
            KeptDataFiles::Save_Synth_Factory_Banks(),
            KeptDataFiles::SaveAllBanksasSysexFile(),
            bankFile,
            DataFiles::SnapFile({image(1), image(2), image(3)}),
            editDump(image(9)),
            programDump(3, 4, image(10)),
        };
    }

    bool banksAsSaved(int first) const {
        for (int b = first; b < first + 4; ++b)
            for (int p = 0; p < 99; ++p)
                if (slotData(b, p) != images[b][p]) return false;
        return true;
    }

    // One round: every loader takes the bytes; an undamaged seed must come
    // through whole.
    void round(const QByteArray& data, int seed) {
        const QString path = workFile("fuzz.bin");
        ASSERT_TRUE(writeFile(path, data));

        // No section may be longer than the file it was found in, which would mean a length was
        // believed instead of checked.
        ASSERT_LE(DataFiles::BankSection(data).size(), data.size());
        ASSERT_LE(DataFiles::PlaylistSection(data).size(), data.size());
        ASSERT_LE(DataFiles::SnapSectionView(data).size(), data.size());
        for (const QByteArray& m : cut(data)) {
            ASSERT_EQ(quint8(m.front()), 0xF0);
            ASSERT_EQ(quint8(m.back()), 0xF7);
        }

        // The banks are compared before the factory load runs, because that load works on the same
        // store with the same bytes.
        const bool userLoaded = KeptDataFiles::LoadUserData(data);
        if (seed == UserFile) {
            ASSERT_TRUE(userLoaded);
            ASSERT_TRUE(banksAsSaved(0));
            ASSERT_EQ(playlistsNow(), lists);
        }
        const bool factoryLoaded = KeptDataFiles::LoadFactoryData(data);
        if (seed == FactoryFile) {
            ASSERT_TRUE(factoryLoaded);
            ASSERT_TRUE(banksAsSaved(4));
        }
        // Even after damaged input, all eight banks must be full of valid programs: a load may
        // replace slots but not leave one empty.
        ASSERT_TRUE(allSlotsValid(0, 7));
        for (const auto& pl : R12Module::PLAY_LIST)
            for (int i = 0; i < 40; ++i) {
                // These are the highest bank and program that exist, so a playlist entry can be
                // used as an index into the store.
                ASSERT_LE(pl.BankAt(i), 7);
                ASSERT_LE(pl.ProgramAt(i), 98);
            }

        // The edit buffer is never empty here: SetUp loaded a program, and a refused file must
        // leave a whole 1024-byte image behind.
        KeptDataFiles::Load_Program_Single_File(data);
        ASSERT_EQ(ModelAccess::EditedProgram()->ToByteArray().size(), 1024);
        if (seed == EditDump) {
            ASSERT_EQ(ModelAccess::EditedProgram()->ToByteArray(), image(9));
        }
        if (seed == ProgramDump) {
            ASSERT_EQ(ModelAccess::EditedProgram()->ToByteArray(), image(10));
        }

        // The recorders append, so they are emptied to make the counts below belong to this round.
        stagedBanks.clear();
        stagedDumps.clear();
        snapshots.clear();
        KeptDataFiles::Load_Synth_All(data);
        // A staged set is four banks of 99 programs of 1024 bytes, 405504 bytes, or nothing at
        // all.
        for (const QByteArray& b : stagedBanks) ASSERT_EQ(b.size(), 405504);
        if (seed == UserFile) {
            ASSERT_EQ(stagedBanks.size(), 1);
            ASSERT_EQ(stagedBanks[0], DataFiles::BankSection(seeds[UserFile]));
        }
        // Dumps may be missing after damage, but whatever is handed on must be a program dump,
        // since the bank window gets nothing else to go by.
        KeptDataFiles::LoadSysexFileToBanks(data);
        for (const auto& dumps : stagedDumps)
            for (const QByteArray& d : dumps) ASSERT_TRUE(R12Sysex::IsProgramDump(d, true));
        // The bank file holds 99 program dumps and the all-banks file 396, followed by the
        // playlist dump that first() leaves out.
        if (seed == AllBanksSysex || seed == BankFile) {
            ASSERT_EQ(stagedDumps.size(), 1);
            // Every program dump of the file, in order (the playlist dump is no program).
            const QList<QByteArray> dumps = cut(seeds[seed]).first(seed == BankFile ? 99 : 396);
            ASSERT_EQ(stagedDumps[0], dumps);
        }
        KeptDataFiles::Load_Snap_File(data);
        for (const QByteArray& s : snapshots) ASSERT_EQ(s.size(), 1024);
        if (seed == SnapFile) {
            ASSERT_EQ(snapshots, (QList<QByteArray>{image(1), image(2), image(3)}));
        }

        // The loaders behind the open dialogs, each reading the file.
        stagedBanks.clear();
        stagedDumps.clear();
        snapshots.clear();
        // Five loaders follow and each shows one dialog, so five answers send them all to the same
        // file. A loader that asked twice would leave the last one with a cancelled dialog.
        dialogs.answers = QStringList(5, path);
        ProgramFiles::Load_RAM_Program_As(QString(), 0, 0);
        ASSERT_EQ(ModelAccess::EditedProgram()->ToByteArray().size(), 1024);
        if (seed == EditDump) {
            ASSERT_EQ(ModelAccess::EditedProgram()->ToByteArray(), image(9));
        }
        ProgramFiles::Load_Single_Bank_As(2, QString());
        // A single bank is checked for whole images here, while the all-data load below has a
        // fixed size, which is why the list is cleared between the two.
        for (const QByteArray& b : stagedBanks) ASSERT_EQ(b.size() % 1024, 0);
        if (seed == BankFile) {
            ASSERT_EQ(stagedBanks.size(), 1);
            ASSERT_EQ(stagedBanks[0], bankImage);
        }
        stagedBanks.clear();
        ProgramFiles::Load_All_Data_As();
        for (const QByteArray& b : stagedBanks) ASSERT_EQ(b.size(), 405504);
        if (seed == UserFile) {
            ASSERT_EQ(stagedBanks.size(), 1);
        }
        ProgramFiles::Load_Snap_Shots(QString());
        for (const QByteArray& s : snapshots) ASSERT_EQ(s.size(), 1024);
        if (seed == SnapFile) {
            ASSERT_EQ(snapshots.size(), 3);
        }
        DialogFiles::F_LOAD(15, QString(), 98);
        for (const auto& dumps : stagedDumps)
            for (const QByteArray& d : dumps) ASSERT_TRUE(R12Sysex::IsProgramDump(d, true));
        if (seed == BankFile) {
            ASSERT_EQ(stagedDumps.size(), 1);
            ASSERT_EQ(stagedDumps[0].size(), 99);
        }

        // Damaged files are kept aside in the preferences folder; start each
        // round with none.
        messages.boxes.clear();
        QDirIterator it(prefs.path(), {"*.bad*"}, QDir::Files);
        while (it.hasNext()) QFile::remove(it.next());
        // The file state is reset so that what one round left there can't change how the next one
        // behaves.
        Files::Current().Reset();
    }

    std::array<std::array<QByteArray, 99>, 8> images;
    QByteArray lists;
    QByteArray bankImage;
    QList<QByteArray> seeds;
};

}  // namespace

TEST_F(FileFuzz, UndamagedFilesComeThroughWhole) {
    for (int k = 0; k < seeds.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "seed " << k);
        // An empty seed would mean that a save had failed in SetUp, and the round would then prove
        // nothing about it.
        ASSERT_FALSE(seeds[k].isEmpty());
        round(seeds[k], k);
        if (HasFatalFailure()) return;
    }
}

TEST_F(FileFuzz, MangledFilesNeverBreakTheReaders) {
    // The fixed seed makes the same rounds come up on each run, so the round number in the trace
    // is enough to find a failure again.
    Mangler mangler(0xF11E5);
    int undamaged = 0;
    for (int r = 0; r < Rounds; ++r) {
        const Mangled m = mangler.next(seeds);
        SCOPED_TRACE(testing::Message() << "round " << r << ", " << m.data.size() << " bytes, seed " << m.seed);
        round(m.data, m.seed);
        if (HasFatalFailure()) return;
        // The count goes into the test report, where a value of zero would show that the strict
        // checks never ran.
        if (m.seed >= 0) ++undamaged;
    }
    RecordProperty("undamaged", undamaged);
}
