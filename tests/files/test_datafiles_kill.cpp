// A save killed at any moment leaves the previous user data file or the new
// one, whole, never a torn mixture: a child process saves over and over and
// is killed at random points.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include "test_datafiles_support.h"

using namespace filetest;

namespace {

// Waits until the child has reported at least `saves` more finished saves;
// returns the last value it reported, or -1.
int waitForSaves(QProcess& child, int saves, QByteArray& out) {
    int seen = 0;
    int last = -1;
    QElapsedTimer timeout;
    timeout.start();
    while (seen < saves && timeout.elapsed() < 20000) {
        if (!child.waitForReadyRead(1000)) {
            if (child.state() != QProcess::Running) break;
            continue;
        }
        out += child.readAllStandardOutput();
        int nl;
        while ((nl = out.indexOf('\n')) >= 0) {
            last = out.left(nl).toInt();
            out.remove(0, nl + 1);
            ++seen;
        }
    }
    return seen >= saves ? last : -1;
}

}  // namespace

TEST(DataFileKill, KilledSaveLeavesTheOldOrTheNewFileNeverATornOne) {
    const QString childPath = QCoreApplication::applicationDirPath() + "/r12_savechild";
    ASSERT_TRUE(QFileInfo::exists(childPath)) << childPath.toStdString();
    QTemporaryDir prefs;
    ASSERT_TRUE(prefs.isValid());
    const QString file = QDir(prefs.path()).filePath("vedav12.dat");
    QRandomGenerator rng(0xC0FFEE);

    for (int round = 0; round < 10; ++round) {
        QProcess child;
        child.start(childPath, {prefs.path()});
        ASSERT_TRUE(child.waitForStarted(5000));
        QByteArray pending;
        const int reported = waitForSaves(child, int(rng.bounded(1, 4)), pending);
        ASSERT_GE(reported, 1) << "round " << round;
        // Let the next save run for a random part of its length, then kill.
        QElapsedTimer spin;
        spin.start();
        const qint64 waitNs = rng.bounded(0, 3000) * 1000LL;
        while (spin.nsecsElapsed() < waitNs) {
        }
        child.kill();
        ASSERT_TRUE(child.waitForFinished(5000));

        pending += child.readAllStandardOutput();
        int last = reported;
        for (const QByteArray& line : pending.split('\n'))
            if (!line.isEmpty()) last = line.toInt();

        const QByteArray bytes = readFile(file);
        ASSERT_EQ(bytes.size(), 405876) << "round " << round;
        const QByteArray section = DataFiles::BankSection(bytes);
        ASSERT_EQ(section.size(), 405504);
        const char value = section[0];
        ASSERT_EQ(section.count(value), section.size()) << "torn file in round " << round;
        const int v = quint8(value);
        EXPECT_TRUE(v == last || v == last % 255 + 1) << "round " << round << ": file " << v << ", reported " << last;
    }
}
