// The settings files read and written field by field, the preferences and
// panel-state folders, the file types and the small helpers of the shell.
#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QMap>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "QStringPrinter.h"
#include "RandomBytes.h"
#include "core/PreferencesFolder.h"
#include "core/DoubleClick.h"
#include "core/KeptFiles.h"
#include "core/LogLimit.h"
#include "core/ServiceTimer.h"
#include "core/Backdrops.h"
#include "core/Preferences.h"
#include "core/R12_FileTypes.h"
#include "core/WholeFiles.h"

namespace {

// Gives each test an empty preferences folder of its own and resets the three things that outlive
// a test: the folder override, the register of files that could not be read, and the Preferences
// values.
class Prefs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The panel-state folder is made beside this one, so a path below the temporary folder
        // keeps both inside it.
        PreferencesFolder::SetFolderPreference(dir.path() + "/config/Tessarine");
        // A name left in this register makes WriteStateFile refuse that file, so an entry from an
        // earlier test would fail a save here.
        PreferencesFolder::ForgetUnreadableStateFiles();
        Preferences::Reset();
    }
    void TearDown() override {
        PreferencesFolder::SetFolderPreference({});
        PreferencesFolder::ForgetUnreadableStateFiles();
        Preferences::Reset();
    }
    QString file(const QString& name) { return PreferencesFolder::Path() + name; }
    void writeRaw(const QString& name, const QByteArray& bytes) {
        ASSERT_TRUE(PreferencesFolder::Create());
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file of n lines, each "\n\n"-ended, with the given lines set.
    static QByteArray lines(int n, const QMap<int, QByteArray>& set) {
        QByteArray out;
        // A line not in the map comes out empty but still gets its pair, which keeps the indexes
        // right: lines(3, {{1, "x"}}) is "\n\nx\n\n\n\n". Entries at n or above are left out.
        for (int i = 0; i < n; ++i) out += set.value(i) + "\n\n";
        return out;
    }
    QTemporaryDir dir;
};

// --- "Tessarinepro.ini" --------------------------------------------------------

TEST_F(Prefs, MainSettingsReading) {
    struct Case {
        const char* name;
        QByteArray bytes;  // null: no file
        qint64 in, out, kbd, channel, volume;
    };
    // Start values of every case: ports 5, 6, 7, channel 3, velocity 100.
    const Case cases[] = {
        {"missing file", QByteArray(), 5, 6, 7, 3, 100},
        {"empty file", "", 5, 6, 7, 3, 100},
        {"single LFs only", "1\n2\n3\n4\n", 5, 6, 7, 3, 100},
        {"8 lines", lines(8, {{2, "1"}, {3, "1"}, {4, "1"}}), 5, 6, 7, 3, 100},
        {"30 lines: no velocity line", lines(30, {{2, "1"}, {3, "2"}, {4, "-1"}, {29, "9"}}), 1, 2, -1, 9, 100},
        {"whole file", lines(49, {{2, "1"}, {3, "2"}, {4, "3"}, {29, "15"}, {32, "64"}}), 1, 2, 3, 15, 64},
        // A number line without a number reads as 0 (port 0 and channel 1
        // are real choices), but the velocity keeps its value: 0 would
        // silence every note.
        {"empty number lines read 0, the velocity keeps", lines(49, {}), 0, 0, 0, 0, 100},
        {"blanks and a lone sign read 0", lines(49, {{2, "  "}, {3, "-"}, {4, "\t"}, {29, " "}, {32, "  "}}), 0, 0, 0, 0, 100},
        {"text without a number reads 0", lines(49, {{2, "abc"}, {3, "1x"}, {4, "port"}, {29, "nan"}, {32, "inf"}}), 0, 0, 0, 0, 100},
        {"the velocity alone empty", lines(49, {{2, "1"}, {3, "2"}, {4, "3"}, {29, "9"}}), 1, 2, 3, 9, 100},
        {"fractions truncate", lines(49, {{2, "7.9"}, {3, "6"}, {4, "7"}, {29, "-0.5"}, {32, "99.99"}}), 7, 6, 7, 0, 99},
        {"huge numbers saturate and are out of range",
         lines(49, {{2, "1e300"}, {3, "6"}, {4, "7"}, {29, "-1e300"}, {32, "9223372036854775808"}}), -1, 6, 7, 3, 100},
        {"out of range keeps", lines(49, {{2, "5"}, {3, "-2"}, {4, "7"}, {29, "16"}, {32, "128"}}), 5, -1, 7, 3, 100},
        {"edges of the ranges", lines(49, {{2, "65535"}, {3, "0"}, {4, "-1"}, {29, "0"}, {32, "127"}}), 65535, 0, -1, 0, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the row before has to go, or a row with null bytes would read that one
        // instead of finding none.
        QFile::remove(file("Tessarinepro.ini"));
        if (!c.bytes.isNull()) writeRaw("Tessarinepro.ini", c.bytes);
        PreferencesFolder::MainSettings s;
        // Five different start values, so that a field left alone and two fields swapped both show
        // in the checks.
        s.inNumber = 5, s.outNumber = 6, s.kbdNumber = 7, s.midiChannel = 3, s.midiVolume = 100;
        ASSERT_TRUE(PreferencesFolder::ReadWrite_Ini("R", s));
        EXPECT_EQ(s.inNumber, c.in);
        EXPECT_EQ(s.outNumber, c.out);
        EXPECT_EQ(s.kbdNumber, c.kbd);
        EXPECT_EQ(s.midiChannel, c.channel);
        EXPECT_EQ(s.midiVolume, c.volume);
    }
}

TEST_F(Prefs, MainSettingsWrittenWithTheirCarriedLines) {
    // A lone CR or LF is part of a carried line, as only an LF pair ends one. Both texts therefore
    // have to come back byte for byte.
    writeRaw("Tessarinepro.ini", lines(49, {{0, "carried \r one"}, {1, "two\nlines"}, {32, "90"}}));
    PreferencesFolder::MainSettings s;
    PreferencesFolder::ReadWrite_Ini("R", s);
    // Only the channel is changed between read and write. The velocity 90 checked below can then
    // only have come through the read.
    s.midiChannel = 4;
    ASSERT_TRUE(PreferencesFolder::ReadWrite_Ini("W", s));
    const QByteArray written = PreferencesFolder::ReadStateFile("Tessarinepro.ini");
    // 49 lines with two LFs each make 98; the extra one is inside "two\nlines".
    EXPECT_EQ(written.count('\n'), 98 + 1);  // the carried line's own LF too
    EXPECT_TRUE(written.endsWith("\n\n"));
    const QList<QByteArray> l = PreferencesFolder::ReadTextLines(file("Tessarinepro.ini"));
    ASSERT_EQ(l.size(), 49);
    EXPECT_EQ(l[0], QByteArray("carried \r one"));
    EXPECT_EQ(l[1], QByteArray("two\nlines"));
    EXPECT_EQ(l[29], QByteArray("4"));
    EXPECT_EQ(l[32], QByteArray("90"));
    EXPECT_TRUE(l[33].isEmpty());
}

// Lines 0 and 1 of any file read come back at the next write, from a file
// edited by hand too, as long as they are short texts; a file with anything
// the write would not give back (a line that can't be carried, text on a
// line written empty, a file cut short) is kept aside first, whole. A line
// of bytes that are not text ends the reading: nothing after it comes back.
TEST_F(Prefs, MainSettingsCarryTheFirstTwoLinesOfAnyFile) {
    QByteArray random = RandomBytes(1024 * 1024, 12345);
    // The literal is split because a hex escape takes in every hex digit that follows: in one
    // piece, the b of "binary" would become part of the number. With this line first, the reading
    // ends before any text, so both carried lines are expected empty.
    random.prepend(QByteArray("\x01" "binary\n\n"));
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray line0, line1;  // as written back
        bool keptAside;
    };
    const Case cases[] = {
        {"the editor's own form", lines(49, {{0, "first"}, {1, "second"}, {29, "4"}}), "first", "second", false},
        {"50 lines edited by hand", lines(50, {{0, "# studio A"}, {1, "set by hand"}, {32, "90"}}), "# studio A",
         "set by hand", false},
        {"a malformed number", lines(49, {{0, "kept"}, {29, "NaN"}}), "kept", "", false},
        {"an unknown line", lines(49, {{0, "kept"}, {1, "too"}, {10, "unknown"}}), "kept", "too", true},
        {"a 51st line with text", lines(51, {{0, "kept"}, {50, "more"}}), "kept", "", true},
        {"a garbage text of two lines", "hello world\n\nNaN\n\n", "hello world", "NaN", true},
        {"a binary carried line", lines(49, {{0, QByteArray("\x01\x02", 2)}, {1, "text"}}), "", "", true},
        {"a binary second line", lines(49, {{0, "text"}, {1, QByteArray("\x01\x02", 2)}}), "text", "", true},
        {"an overlong carried line", lines(49, {{0, "text"}, {1, QByteArray(5000, 'x')}}), "text", "", true},
        {"1 MB of random bytes", random, "", "", true},
    };
    const QString bad = file("Tessarinepro.ini.bad");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The register and the .bad copy are cleared for each row, so that neither an earlier
        // entry nor an earlier copy decides the result.
        PreferencesFolder::ForgetUnreadableStateFiles();
        QFile::remove(bad);
        writeRaw("Tessarinepro.ini", c.bytes);
        PreferencesFolder::MainSettings s;
        ASSERT_TRUE(PreferencesFolder::ReadWrite_Ini("R", s));
        // Every number is set to a fixed value after the read. The file written then depends on
        // the row only through its two carried lines, and can be compared whole.
        s.inNumber = 2, s.outNumber = 3, s.kbdNumber = -1, s.midiChannel = 4, s.midiVolume = 90;
        ASSERT_TRUE(PreferencesFolder::ReadWrite_Ini("W", s));
        EXPECT_EQ(PreferencesFolder::ReadStateFile("Tessarinepro.ini"),
                  lines(49, {{0, c.line0}, {1, c.line1}, {2, "2"}, {3, "3"}, {4, "-1"}, {29, "4"}, {32, "90"}}));
        EXPECT_EQ(QFile::exists(bad), c.keptAside);
        if (c.keptAside) {
            // The copy holds the file as it was found, including the lines that were read without
            // trouble.
            EXPECT_EQ(WholeFiles::Read(bad), c.bytes);
        }
    }
}

// --- "qordsiph12.ini" ----------------------------------------------------------

TEST_F(Prefs, PortFileShorterThanNineLinesChangesNothing) {
    // Three lines, eight lines and a text without any LF pair: each is below the nine lines the
    // reader needs before it takes anything, even the numbers that are plainly there.
    for (const QByteArray& bytes : {QByteArray("3\n\n4\n\n5\n\n"), lines(8, {{0, "1"}}), QByteArray("x\ny\n")}) {
        writeRaw("qordsiph12.ini", bytes);
        // The values are given by position: the in, out and keyboard numbers, then the names in
        // the order in, keyboard, out, and last four switches.
        PreferencesFolder::MidiPortSettings s{2, 3, 4, "In", "Kbd", "Out", true, false, true, true};
        PreferencesFolder::ReadWrite_MIDI("R", s);
        EXPECT_EQ(s.inNumber, 2);
        EXPECT_EQ(s.outNumber, 3);
        EXPECT_EQ(s.kbdNumber, 4);
        EXPECT_EQ(s.inName, "In");
        EXPECT_EQ(s.outName, "Out");
        EXPECT_FALSE(s.realTime);
        EXPECT_TRUE(s.xp);
    }
}

TEST_F(Prefs, PortFileOfNineLinesKeepsTheCarriedSwitch) {
    // Nine lines, 0 to 8, are the fewest that are taken; with eight, the test above expects no
    // change.
    writeRaw("qordsiph12.ini", lines(9, {{0, "4"}, {1, "1"}, {2, "5"}, {3, "A"}, {8, "on"}}));
    // Only the last switch starts true. The other three start false, so one found true was set by
    // the read.
    PreferencesFolder::MidiPortSettings s{2, 3, 4, "", "", "", false, false, false, true};
    PreferencesFolder::ReadWrite_MIDI("R", s);
    EXPECT_EQ(s.inNumber, 4);
    EXPECT_EQ(s.outNumber, 1);
    EXPECT_EQ(s.inName, "A");
    EXPECT_TRUE(s.realTime);
    EXPECT_TRUE(s.vsysex);
    EXPECT_TRUE(s.xp);
}

// A port number line without a number reads as port 0; a number outside
// the ports reads as no port.
TEST_F(Prefs, PortFileNumberLines) {
    struct Case {
        const char* line;
        qint64 port;
    };
    // 2.9 is truncated to port 2. The numbers -2, 65536 and 1e300 lie outside the ports and become
    // -1, while text that is no number becomes 0, a real port.
    const Case cases[] = {{"", 0},   {"  ", 0},   {"abc", 0},   {"-", 0},   {"nan", 0}, {"3", 3},
                          {"2.9", 2}, {"-1", -1}, {"-2", -1}, {"65536", -1}, {"1e300", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        writeRaw("qordsiph12.ini", lines(10, {{0, c.line}, {1, c.line}, {2, c.line}}));
        // 7, 8 and 9 are not among the expected ports, so a number the reader skipped cannot pass
        // for one it read.
        PreferencesFolder::MidiPortSettings s{7, 8, 9, "", "", "", false, true, false, false};
        ASSERT_TRUE(PreferencesFolder::ReadWrite_MIDI("R", s));
        EXPECT_EQ(s.inNumber, c.port);
        EXPECT_EQ(s.outNumber, c.port);
        EXPECT_EQ(s.kbdNumber, c.port);
    }
}

// --- "zu12rf.ini" --------------------------------------------------------------

TEST_F(Prefs, PreferencesReading) {
    struct Case {
        const char* name;
        QByteArray bytes;
        // Wheel takes -1 or 1, drag 0 to 2 and start/stop 0 or 1; anything else leaves the value
        // as it was. Entry 20 takes any whole number, and 1e30 is cut to the largest qint64.
        qint64 wheel, drag, startStop, extra;  // entries 0, 1, 2 and 20
    };
    // Start values: wheel 1, drag 2, start/stop 1, entry 20 is 5.
    const Case cases[] = {
        {"missing", QByteArray(), 1, 2, 1, 5},
        {"20 lines", lines(20, {{6, "-1"}, {7, "0"}}), 1, 2, 1, 5},
        {"21 lines: entries 0-14", lines(21, {{6, "-1"}, {7, "1"}, {8, "0"}}), -1, 1, 0, 5},
        {"whole", lines(27, {{6, "-1"}, {7, "0"}, {8, "0"}, {26, "-42"}}), -1, 0, 0, -42},
        // A line without a number reads as 0, which the wheel step refuses.
        {"empty lines read 0", lines(27, {}), 1, 0, 0, 0},
        {"text without a number reads 0", lines(27, {{6, "down"}, {7, "1e999"}, {8, "x"}, {26, "nan"}}), 1, 0, 0, 0},
        {"out of range keeps", lines(27, {{6, "0"}, {7, "3"}, {8, "2"}, {26, "7"}}), 1, 2, 1, 7},
        {"wheel step 2 keeps", lines(27, {{6, "2"}, {7, "-1"}, {8, "1"}, {26, "5"}}), 1, 2, 1, 5},
        {"huge extra saturates", lines(27, {{6, "1"}, {7, "2"}, {8, "1"}, {26, "1e30"}}), 1, 2, 1,
         std::numeric_limits<qint64>::max()},
        {"fraction", lines(27, {{7, "1.9"}, {6, "-1.2"}, {8, "1"}, {26, "5"}}), -1, 1, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file("zu12rf.ini"));
        if (!c.bytes.isNull()) writeRaw("zu12rf.ini", c.bytes);
        // Pref_Control is shared by the whole process, so the start values are set again for each
        // row; otherwise a refused value would show what the row before had read.
        Preferences::Pref_Control[0] = 1;
        Preferences::Pref_Control[1] = 2;
        Preferences::Pref_Control[2] = 1;
        Preferences::Pref_Control[20] = 5;
        ASSERT_TRUE(Preferences::ReadWrite_Pref("R"));
        EXPECT_EQ(Preferences::Pref_Control[0], c.wheel);
        EXPECT_EQ(Preferences::Pref_Control[1], c.drag);
        EXPECT_EQ(Preferences::Pref_Control[2], c.startStop);
        EXPECT_EQ(Preferences::Pref_Control[20], c.extra);
    }
}

TEST_F(Prefs, PreferencesRoundTripWithCarriedTexts) {
    for (int i = 0; i < 6; ++i) Preferences::PrefColor[i] = QString("colour %1").arg(i);
    // Each entry has to be one its reader accepts, or the round trip would fail: -1 for the wheel,
    // then 1 and 0 in turn, with 2, the top of its range, put into drag below.
    for (int e = 0; e < 21; ++e) Preferences::Pref_Control[e] = e == 0 ? -1 : e % 2;
    Preferences::Pref_Control[1] = 2;
    // Needs more than 32 bits, so a narrower type anywhere on the way to the file and back would
    // change it.
    Preferences::Pref_Control[13] = -123456789012LL;
    ASSERT_TRUE(Preferences::ReadWrite_Pref("W"));
    EXPECT_EQ(PreferencesFolder::ReadTextLines(file("zu12rf.ini")).size(), 27);
    // Both lists are taken before Reset, which clears the values; the read then has to bring them
    // back from the file alone.
    const auto saved = Preferences::Pref_Control.Values();
    const auto texts = Preferences::PrefColor.Values();
    Preferences::Reset();
    ASSERT_TRUE(Preferences::ReadWrite_Pref("R"));
    EXPECT_EQ(Preferences::Pref_Control.Values(), saved);
    EXPECT_EQ(Preferences::PrefColor.Values(), texts);
    EXPECT_TRUE(Preferences::ReadWrite_Pref("x"));  // any other mode: nothing
}

// --- a damaged settings file --------------------------------------------------

// Each settings file found damaged, random bytes in place of its lines
// (a disk that gave another file's blocks), from its start, from one of its
// lines on or after them: its reader takes the lines before the random bytes
// and leaves every value they do not hold as it was, so that the quit
// writes none of the damage back, into the file or into another file that
// keeps the same values (the port numbers of the settings file and the port
// file); the bytes found are kept aside.
TEST_F(Prefs, ADamagedSettingsFileGivesNoValueItDoesNotHold) {
    // One settings file with its reader. The lists returned by read are compared as a whole, so a
    // single value taken from the damage is enough to fail a row.
    struct Reader {
        const char* file;
        QList<QByteArray> whole;  // its lines as the editor writes them
        int damagedLine;          // the row damaged from one of its lines on: that line
        // Reads the file over start values of its own; the values then.
        std::function<QStringList()> read;
    };
    const auto lineList = [](int n, const QMap<int, QByteArray>& set) {
        QList<QByteArray> out;
        for (int i = 0; i < n; ++i) out << set.value(i);
        return out;
    };
    const Reader readers[] = {
        {"Tessarinepro.ini",
         lineList(49, {{0, "first"}, {1, "second"}, {2, "1"}, {3, "2"}, {4, "-1"}, {29, "9"}, {32, "64"}}), 29,
         [] {
             // Each start value differs from the one in the whole file, so a value that was read
             // cannot be mistaken for one left alone. The same holds for the two readers below.
             PreferencesFolder::MainSettings s{{"before", "start"}, 5, 6, 7, 3, 90};
             PreferencesFolder::ReadWrite_Ini("R", s);
             return QStringList{QString::fromUtf8(s.ssA.join('|')), QString::number(s.inNumber),
                                QString::number(s.outNumber), QString::number(s.kbdNumber),
                                QString::number(s.midiChannel), QString::number(s.midiVolume)};
         }},
        {"qordsiph12.ini",
         lineList(10, {{0, "0"}, {1, "1"}, {2, "-1"}, {3, "Sim:out"}, {5, "Sim:in"}, {6, "off"}, {7, "on"}, {8, "off"},
                       {9, "off"}}),
         3,
         [] {
             PreferencesFolder::MidiPortSettings s{2, 3, 4, "In", "Kbd", "Out", true, false, true, true};
             PreferencesFolder::ReadWrite_MIDI("R", s);
             return QStringList{QString::number(s.inNumber), QString::number(s.outNumber), QString::number(s.kbdNumber),
                                s.inName, s.kbdName, s.outName, QString::number(s.clockOn),
                                QString::number(s.realTime), QString::number(s.vsysex), QString::number(s.xp)};
         }},
        {"zu12rf.ini", lineList(27, {{0, "colour"}, {5, "last colour"}, {6, "-1"}, {7, "0"}, {8, "0"}, {26, "-42"}}), 7,
         [] {
             for (int i = 0; i < 6; ++i) Preferences::PrefColor[i] = QStringLiteral("start %1").arg(i);
             // Start values the reader would accept itself: 2 for drag, 1 for the rest. Entries 0,
             // 1, 2 and 20, the ones listed below, have other values in the whole file.
             for (int e = 0; e < 21; ++e) Preferences::Pref_Control[e] = e == 1 ? 2 : 1;
             Preferences::ReadWrite_Pref("R");
             QStringList values;
             for (int i = 0; i < 6; ++i) values << Preferences::PrefColor[i];
             for (int e : {0, 1, 2, 20}) values << QString::number(Preferences::Pref_Control[e]);
             return values;
         }},
    };
    const auto joined = [](const QList<QByteArray>& lines) {
        QByteArray out;
        for (const QByteArray& l : lines) out += l + "\n\n";
        return out;
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.file);
        const QString bad = file(QString::fromLatin1(r.file) + ".bad");
        // Reads the given bytes as if for the first time: the register, the .bad copy and the file
        // itself are removed first. Null bytes leave no file, which gives the plain start values.
        const auto readOver = [&](const QByteArray& bytes) {
            PreferencesFolder::ForgetUnreadableStateFiles();
            QFile::remove(bad);
            QFile::remove(file(r.file));
            if (!bytes.isNull()) writeRaw(r.file, bytes);
            return r.read();
        };
        const QStringList atStart = readOver(QByteArray());
        const QStringList whole = readOver(joined(r.whole));
        // An undamaged file must not be kept aside; only then does a .bad copy in the rows below
        // point to the damage.
        ASSERT_FALSE(QFile::exists(bad));
        // What the lines before the damaged one give: the file cut short there.
        const QStringList beforeDamage = readOver(joined(r.whole.mid(0, r.damagedLine)));
        // Guards for the table: if the whole file changed nothing, or the cut one gave as much as
        // the whole, the rows below would pass without telling a good reader from a bad one.
        ASSERT_NE(whole, atStart);
        ASSERT_NE(beforeDamage, whole);
        struct Row {
            const char* name;
            QByteArray bytes;
            QStringList values;
        };
        const Row rows[] = {
            {"random bytes throughout", RandomBytes(256 * 1024, 4242), atStart},
            {"random bytes from one of its lines on", joined(r.whole.mid(0, r.damagedLine)) + RandomBytes(256 * 1024, 4242),
             beforeDamage},
            {"random bytes after its lines", joined(r.whole) + RandomBytes(4096, 4242), whole},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            // This call also makes the .bad copy checked next, so the two checks have to stay in
            // this order.
            EXPECT_EQ(readOver(row.bytes), row.values);
            // Kept aside even when all values could be read, as in the last row: the random tail
            // would otherwise be lost at the next write.
            EXPECT_EQ(WholeFiles::Read(bad), row.bytes);
        }
    }
}

// --- state files ---------------------------------------------------------------

TEST_F(Prefs, StateFilesTellMissingFromUnreadable) {
    using PreferencesFolder::StateFile;
    EXPECT_EQ(PreferencesFolder::ReadStateFileChecked("never.dat").status, StateFile::Missing);
    // A file of no bytes counts as missing, not as unreadable, so it does not block a later save
    // under its name.
    writeRaw("empty.dat", "");
    EXPECT_EQ(PreferencesFolder::ReadStateFileChecked("empty.dat").status, StateFile::Missing);
    writeRaw("good.dat", "bytes");
    const PreferencesFolder::StateRead good = PreferencesFolder::ReadStateFileChecked("good.dat");
    EXPECT_EQ(good.status, StateFile::Read);
    EXPECT_EQ(good.bytes, QByteArray("bytes"));
    // A folder in the file's place: there, but no file to read.
    ASSERT_TRUE(QDir().mkpath(file("folder.dat")));
    const PreferencesFolder::StateRead bad = PreferencesFolder::ReadStateFileChecked("folder.dat");
    EXPECT_EQ(bad.status, StateFile::Unreadable);
    EXPECT_FALSE(bad.error.isEmpty());
    // The failed read has entered the name in the register. A file that was only missing is not
    // entered, or the first save of a new file would be refused.
    EXPECT_TRUE(PreferencesFolder::UnreadableStateFiles().contains("folder.dat"));
    EXPECT_FALSE(PreferencesFolder::UnreadableStateFiles().contains("never.dat"));
}

TEST_F(Prefs, AFileThatCouldNotBeReadIsNotOverwritten) {
    // A folder in the file's place cannot be read, whoever runs the test;
    // then the user's file stands there again (a disk that came back).
    ASSERT_TRUE(QDir().mkpath(file("vedav12.dat")));
    // This read is what blocks the save below: it enters the name in the register, where it stays
    // after the folder is gone.
    const PreferencesFolder::StateRead r = PreferencesFolder::ReadStateFileChecked("vedav12.dat");
    ASSERT_EQ(r.status, PreferencesFolder::StateFile::Unreadable);
    ASSERT_TRUE(QDir(file("vedav12.dat")).removeRecursively());
    writeRaw("vedav12.dat", "the user's banks");
    QString error;
    // Nothing on the disk stands in the way of this write any more. It is refused because the
    // program never saw the file's contents and would put defaults over them.
    EXPECT_FALSE(PreferencesFolder::WriteStateFile("vedav12.dat", "defaults", &error));
    EXPECT_FALSE(error.isEmpty());
    QFile f(file("vedav12.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("the user's banks"));
    // Other files are saved as ever.
    EXPECT_TRUE(PreferencesFolder::WriteStateFile("vedav12fk.dat", "factory"));
}

TEST_F(Prefs, PanelStateFolderStandsBesideThePreferencesFolder) {
    EXPECT_EQ(PreferencesFolder::PanelStateFolder(), dir.path() + "/config/Tessarina/");
    // Without the override the real folders are used, but only their paths are asked for; nothing
    // is written there.
    PreferencesFolder::SetFolderPreference({});
    const QString real = PreferencesFolder::PanelStateFolder();
    EXPECT_TRUE(real.endsWith("/Tessarina/")) << real.toStdString();
    // This ending would appear if the folder name were joined to its parent without a separator.
    EXPECT_FALSE(real.endsWith("configTessarina/")) << real.toStdString();
    // absolutePath resolves the ".." and gives no slash at the end, so one is added before
    // comparing.
    EXPECT_EQ(QDir(PreferencesFolder::Path() + "../Tessarina").absolutePath() + "/", real);
}

TEST_F(Prefs, PanelStateFilesRoundTrip) {
    KeptFiles::Folder panels(KeptFiles::Run(), PreferencesFolder::PanelStateFolder());
    // Load has two ways to bring nothing: empty bytes for a missing file, which is normal at
    // first, and nullopt for one that is there but cannot be read.
    EXPECT_EQ(panels.Load("soundGen.prfn"), std::optional<QByteArray>(QByteArray()));
    ASSERT_TRUE(panels.Save("soundGen.prfn", QByteArray(1200, 'g')));  // makes the folder
    // Much shorter than the 1200 bytes before, so any tail left from them would show in the next
    // Load.
    ASSERT_TRUE(panels.Save("soundGen.prfn", "short"));
    EXPECT_EQ(panels.Load("soundGen.prfn"), std::optional<QByteArray>("short"));
    ASSERT_TRUE(QDir().mkpath(PreferencesFolder::PanelStateFolder() + "soundPad.prfn"));
    EXPECT_EQ(panels.Load("soundPad.prfn"), std::nullopt);
    EXPECT_FALSE(panels.Save("soundPad.prfn", "x"));
}

// A folder of kept files handed in without a register or without a path (no
// folder found) reads every file as missing and writes none: nothing is read
// from or left in the working folder.
TEST_F(Prefs, KeptFilesWithoutAFolderAreNeitherReadNorWritten) {
    KeptFiles::Register files;
    const QString working = QDir::currentPath();
    // A file name joined to an empty path is relative to the working folder. Moving that to the
    // temporary folder lets the test see such an access without touching the folder it was started
    // from.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // Bait: a Load that fell back to the working folder would return "there" instead of empty
    // bytes.
    ASSERT_TRUE(WholeFiles::Write(dir.filePath("soundGen.prfn"), "there"));
    const struct {
        const char* what;
        KeptFiles::Folder folder;
    } cases[] = {{"none handed in", {}}, {"none found", {files, {}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.folder.Load("soundGen.prfn"), std::optional<QByteArray>(QByteArray()));
        QString why;
        // The save fails with a reason, so a caller can tell the user that nothing was kept.
        EXPECT_FALSE(c.folder.Save("soundPad.prfn", "x", &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_FALSE(QFile::exists(dir.filePath("soundPad.prfn")));
        EXPECT_FALSE(c.folder.IsHeld("soundGen.prfn"));
        EXPECT_TRUE(c.folder.Untold("soundGen.prfn").isEmpty());
    }
    // The working folder belongs to the whole process, and the temporary one is removed after this
    // test.
    QDir::setCurrent(working);
}

// --- numbers ---------------------------------------------------------------------

TEST(ParseNumber, Table) {
    // nullopt stands for text without a number, which SettingsNumber turns into 0. The whole text
    // has to be a number, so "12abc" is refused, though blanks around it are allowed.
    struct Case {
        const char* text;
        std::optional<qint64> value;
    };
    // 1e300 still fits a double and is cut to the largest qint64, while 1e400 does not fit and
    // counts as no number.
    const Case cases[] = {{"", std::nullopt},       {"  ", std::nullopt},   {"abc", std::nullopt},
                          {"12abc", std::nullopt},  {"nan", std::nullopt},  {"inf", std::nullopt},
                          {"-inf", std::nullopt},   {"1e400", std::nullopt}, {"7.9", 7},
                          {"-7.9", -7},             {" 42 ", 42},           {"1e3", 1000},
                          {"1e300", std::numeric_limits<qint64>::max()},
                          {"-1e300", std::numeric_limits<qint64>::min()},
                          {"9223372036854775807", std::numeric_limits<qint64>::max()}};
    for (const Case& c : cases) EXPECT_EQ(PreferencesFolder::ParseNumber(c.text), c.value) << c.text;
}

// --- file types --------------------------------------------------------------------

TEST(FileTypes, NineTypesAndTheirFilters) {
    const auto& all = FileTypes::All();
    // An ASSERT, because the indexes below would run past the end of a shorter list.
    ASSERT_EQ(all.size(), 9);
    // Pointers are compared: the list has to refer to the constants themselves, and its order is
    // fixed at the start, middle and end.
    EXPECT_EQ(all[0], &FileTypes::Vx_SingleProgram);
    EXPECT_EQ(all[4], &FileTypes::RawSysex);
    EXPECT_EQ(all[8], &FileTypes::BanksCollection);
    struct Case {
        const FileType* type;
        const char* filter;
        const char* creator;
    };
    const Case cases[] = {
        {&FileTypes::Vx_SingleProgram, "Rodazed 12 Program (*.r12p)", ""},
        {&FileTypes::Vx_MainSettings, "Rodazed 12 Main Settings (*.r12m)", ""},
        {&FileTypes::Vx_ProgramBank, "Rodazed 12 Program Bank (*.r12b)", ""},
        {&FileTypes::Vx_Library, "Rodazed 12 Program Library (*.r12l)", ""},
        {&FileTypes::RawSysex, "Raw Sysex Data (*.syx)", "PE01"},
        {&FileTypes::Vx_AllData, "Rodazed 12 All Banks Data (*.p_12)", ""},
        {&FileTypes::R12_ArpTemplates, "Rodazed 12 Arp Templates (*.r12a)", ""},
        {&FileTypes::Rodazed12Banks, "Rodazed 12 Banks (*)", ""},
        {&FileTypes::BanksCollection, "Rodazed 12 Banks Collection (*.r12_bankcol)", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileTypes::Filter(*c.type), QString(c.filter));
        EXPECT_EQ(c.type->MacCreator, QString(c.creator)) << c.filter;
        EXPECT_TRUE(all.contains(c.type)) << c.filter;
    }
    // For several types the names are joined with commas and the patterns with spaces inside one
    // pair of brackets. A list of one gives the same text as the type alone.
    EXPECT_EQ(FileTypes::Filter({FileTypes::Vx_SingleProgram, FileTypes::RawSysex}),
              QString("Rodazed 12 Program, Raw Sysex Data (*.r12p *.syx)"));
    EXPECT_EQ(FileTypes::Filter({FileTypes::Vx_Library}), QString("Rodazed 12 Program Library (*.r12l)"));
}

// --- double click ------------------------------------------------------------------

TEST(DoubleClickTest, Table) {
    struct Click {
        qint64 tick, x, y;
        bool expected;
    };
    // A click counts as the second of a pair when it comes less than 30 ticks after the last one
    // and at most 1 pixel away on each axis. A double click uses up both its clicks: the third one
    // at tick 110 is only 5 ticks after the second, yet starts anew.
    struct Case {
        const char* name;
        std::vector<Click> clicks;
    };
    const Case cases[] = {
        {"29 ticks apart", {{100, 5, 5, false}, {129, 5, 5, true}}},
        {"30 ticks apart", {{100, 5, 5, false}, {130, 5, 5, false}}},
        {"1 pixel apart", {{100, 5, 5, false}, {101, 6, 4, true}}},
        {"2 pixels apart", {{100, 5, 5, false}, {101, 7, 5, false}}},
        {"three quick clicks", {{100, 5, 5, false}, {105, 5, 5, true}, {110, 5, 5, false}}},
    };
    for (const Case& c : cases) {
        qint64 now = 0;
        // The detector asks this function for the time, so each row sets the ticks itself and does
        // not depend on how fast the test runs. A new detector per row keeps clicks from pairing
        // across rows.
        DoubleClick d([&] { return now; });
        for (const Click& k : c.clicks) {
            now = k.tick;
            EXPECT_EQ(d.is_DoubleClick(k.x, k.y), k.expected) << c.name << " at tick " << k.tick;
        }
    }
    DoubleClick real;  // the monotonic clock: a first click is never a double click
    EXPECT_FALSE(real.is_DoubleClick(0, 0));
}

// --- tiling -------------------------------------------------------------------------

TEST(Tiling, PositionsCoverTheArea) {
    // The x positions are 0, 40 and 80, the y positions 0 and 40, listed column by column. The
    // tiles at 80 and 40 reach past the area and are left to be clipped.
    const QList<QPoint> a = Backdrops::TilePositions(40, 40, 100, 50);
    EXPECT_EQ(a, (QList<QPoint>{{0, 0}, {0, 40}, {40, 0}, {40, 40}, {80, 0}, {80, 40}}));
    // Two tiles would cover 80 by 40 exactly, but positions on the far edge are included: x 0, 40,
    // 80 and y 0, 40 make 6.
    EXPECT_EQ(Backdrops::TilePositions(40, 40, 80, 40).size(), 6);  // last ones start on the edge
    // A size of zero or less gives no positions at all, since steps of that size would never reach
    // the far edge.
    EXPECT_TRUE(Backdrops::TilePositions(0, 40, 100, 50).isEmpty());
    EXPECT_TRUE(Backdrops::TilePositions(40, -1, 100, 50).isEmpty());
}

TEST(Tiling, AMissingTileFillsTheArea) {
    QImage canvas(30, 20, QImage::Format_RGB32);
    // Red is neither the background colour expected first nor the tile's blue, so a pixel that was
    // not painted is noticed.
    canvas.fill(Qt::red);
    {
        // The inner block ends the painter before the canvas is read or painted on again.
        QPainter g(&canvas);
        Backdrops::Tile(g, QImage(), 30, 20);
    }
    EXPECT_EQ(canvas.pixelColor(29, 19), Backdrops::BackgroundColour);
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(Qt::blue);
    {
        QPainter g(&canvas);
        Backdrops::Tile(g, tile, 30, 20);
    }
    // The bottom right pixel is painted last: with 8 pixel tiles it lies in the one at 24, 16,
    // which is cut off by the canvas edge.
    EXPECT_EQ(canvas.pixelColor(29, 19), QColor(Qt::blue));
}

}  // namespace

// A flood of one kind of log line: a few let through in each stretch of
// time, the rest counted and reported with the next line let through.
TEST(LogLimitTest, LetsAFewThroughAndCountsTheRest) {
    // Time moves only through Advance from here on, so the exact edge of the stretch can be tested
    // without waiting.
    ManualClock::Enable(true);
    LogLimit limit(3, 1000);
    int allowed = 0;
    // All ten calls happen at the same moment: the first 3 are let through and 7 are held back.
    for (int i = 0; i < 10; ++i) allowed += limit.Allow();
    EXPECT_EQ(allowed, 3);
    // Still 0 although 7 lines were held: the count is given out only with the next line let
    // through.
    EXPECT_EQ(limit.Held(), 0u);
    ManualClock::Advance(999);
    // One step before the stretch of 1000 ends this is refused as well, and brings the held lines
    // to 8.
    EXPECT_FALSE(limit.Allow());
    ManualClock::Advance(1);
    EXPECT_TRUE(limit.Allow());
    // 7 held at the start and 1 at 999 make the 8 reported here. The next line let through reports
    // 0, so no held line is counted twice.
    EXPECT_EQ(limit.Held(), 8u);
    EXPECT_TRUE(limit.Allow());
    EXPECT_EQ(limit.Held(), 0u);
    // The clock setting is shared by the process; left on, time would stand still for the tests
    // that follow.
    ManualClock::Enable(false);
}
