// The file readers fed with random and mangled files from a fixed seed, for a
// bounded time: whatever the bytes, nothing reads outside its input, every
// store slot stays a valid program and only well-formed data reaches the
// windows the loaders hand it to.
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include "test_datafiles_support.h"

using namespace filetest;

namespace {

// Damages a small pool of valid files with a seeded generator and pushes each result through the
// section and message cutters, the two preloads, and the program, bank, dump and snapshot loads in
// turn. The checks look at the shared state these leave behind: program slots, playlists, the edit
// buffer and the fixture's lists of delivered data. Those lists are emptied before the loads they
// are checked after, and the modules are reset at the end of a round, so that a round is judged on
// its own input.
constexpr int MaxIterations = 3000;
constexpr qint64 TimeBudgetMs = 3000;

// The generator is the only state, so the seed and the order of draws decide which files come out;
// one more draw anywhere shifts all that follow.
class Mangler {
public:
    explicit Mangler(quint32 seed) : m_rng(seed) {}

    // Draws one of eight outcomes; 7 falls to the default and passes a seed through unchanged, so
    // the readers' accepting paths run too. The pool must not be empty, since pick indexes into
    // it.
    QByteArray next(const QList<QByteArray>& seeds) {
        switch (m_rng.bounded(8)) {
            case 0: return random(m_rng.bounded(0, 3000));
            case 1: {  // cut short or cut at the front
                QByteArray s = pick(seeds);
                // The + 1 lets the cut fall at the very end: in a 10-byte file the position runs
                // from 0 to 10, so the empty file and the whole one can both come out.
                const int at = m_rng.bounded(s.size() + 1);
                return m_rng.bounded(2) ? s.left(at) : s.mid(at);
            }
            case 2: {  // flipped bytes
                QByteArray s = pick(seeds);
                // The upper bound is exclusive, so 1 to 19 bytes are overwritten; the empty check
                // keeps the index from being drawn out of a size of zero.
                for (int k = m_rng.bounded(1, 20); k > 0 && !s.isEmpty(); --k) s[m_rng.bounded(s.size())] = char(m_rng.bounded(256));
                return s;
            }
            case 3: {  // a marker or a message byte dropped somewhere
                static const QByteArray pieces[] = {"Vedav12 Data>", "<Vedav12 Data", "Vedav12pList>", "<Vedav12pList",
                                                    "Vedav12 Libr>", "<Vedav12 Libr", "\xF0", "\xF7", "\xF0\x01\x2A\x02"};
                QByteArray s = pick(seeds);
                s.insert(m_rng.bounded(s.size() + 1), pieces[m_rng.bounded(int(std::size(pieces)))]);
                return s;
            }
            case 4: {  // bytes inserted or removed
                QByteArray s = pick(seeds);
                // At the end position an insert appends and a remove takes nothing; a remove
                // reaching past the end is clipped by QByteArray.
                const int at = m_rng.bounded(s.size() + 1);
                if (m_rng.bounded(2))
                    s.insert(at, random(m_rng.bounded(1, 40)));
                else
                    s.remove(at, m_rng.bounded(1, 40));
                return s;
            }
            case 5: return pick(seeds) + pick(seeds).left(m_rng.bounded(5000));  // two files run together
            case 6: return random(m_rng.bounded(0, 20)) + pick(seeds) + random(m_rng.bounded(0, 20));
            default: return pick(seeds);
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

}  // namespace

TEST_F(FilesTest, MangledFilesNeverBreakTheReaders) {
    fillBanks(0, 1);
    fillBanks(4, 400);
    setPlaylists(4);
    QByteArray bankFile;
    for (int p = 0; p < 99; ++p) bankFile += programDump(1, p, image(p));
    const QList<QByteArray> seeds = {
        VOD_FileL_Module::Save_Synth_All_Banks(),
        VOD_FileL_Module::Save_Synth_Factory_Banks(),
        VOD_FileL_Module::SaveAllBanksasSysexFile(),
        bankFile,
        DataFiles::SnapFile({image(1), image(2), image(3)}),
        editDump(image(9)),
        programDump(3, 4, image(10)),
    };
    // An empty seed would leave the cuts and overwrites nothing to work on, so a saver that
    // returns nothing stops the test here.
    for (const QByteArray& s : seeds) ASSERT_FALSE(s.isEmpty());

    Mangler mangler(0xF11E5);
    QElapsedTimer clock;
    clock.start();
    int iterations = 0;
    // The clock is read between rounds only, so a round already begun runs to its end.
    for (; iterations < MaxIterations && clock.elapsed() < TimeBudgetMs; ++iterations) {
        const QByteArray data = mangler.next(seeds);
        SCOPED_TRACE(testing::Message() << "iteration " << iterations << ", " << data.size() << " bytes");

        ASSERT_LE(DataFiles::BankSection(data).size(), data.size());
        ASSERT_LE(DataFiles::PlaylistSection(data).size(), data.size());
        ASSERT_LE(DataFiles::SnapSection(data).size(), data.size());
        for (const QByteArray& m : DataFiles::CutMessages(data)) {
            ASSERT_EQ(quint8(m.front()), 0xF0);
            ASSERT_EQ(quint8(m.back()), 0xF7);
        }

        VOD_FileL_Module::PreLoad_App(data);
        VOD_FileL_Module::PreLoad_Falstory(data);
        ASSERT_TRUE(allSlotsValid(0, 7));
        for (const auto& pl : R12Module::PLAY_LIST)
            for (int i = 0; i < 40; ++i) {
                ASSERT_LE(pl.BankAt(i), 7);
                ASSERT_LE(pl.ProgramAt(i), 98);
            }

        VOD_FileL_Module::Load_Program_Single_File(data);
        // Must hold whether the file was taken or refused: the edit buffer stays one whole image.
        ASSERT_EQ(Declaration_Module::EVL_EDIT->GetData().size(), 1024);

        stagedBanks.clear();
        stagedDumps.clear();
        snapshots.clear();
        VOD_FileL_Module::Load_Synth_All(data);
        // An empty list passes, as a file may be refused; 405504 is 396 times 1024, a whole number
        // of images.
        for (const QByteArray& b : stagedBanks) ASSERT_EQ(b.size(), 405504);
        VOD_FileL_Module::LoadSysexFileToBanks(data);
        for (const auto& dumps : stagedDumps)
            for (const QByteArray& d : dumps) ASSERT_TRUE(DataFiles::IsProgramDump(d, true));
        VOD_FileL_Module::Load_Snap_File(data);
        for (const QByteArray& s : snapshots) ASSERT_EQ(s.size(), 1024);

        // Damaged files are kept aside in the preferences folder; start each
        // round with none.
        messages.boxes.clear();
        QDirIterator it(prefs.path(), {"*.bad*"}, QDir::Files);
        while (it.hasNext()) QFile::remove(it.next());
        VOD_FileL_Module::ResetForTests();
    }
    RecordProperty("iterations", iterations);
    // The time budget can end the loop early; a run of 20 rounds or fewer fails rather than
    // passing on next to no input.
    EXPECT_GT(iterations, 20);
}
