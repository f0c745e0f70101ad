// The editor as a process: a SIGTERM from a terminal saves without asking,
// also while the start is still waiting on a message box (here: no MIDI).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

TEST(EditorProcess, SigtermSavesTheBanksAndSettingsWithoutAsking) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.remove("XDG_CONFIG_HOME");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("JACK_DEFAULT_SERVER", QStringLiteral("r12-absent-%1").arg(QCoreApplication::applicationPid()));
    QProcess editor;
    editor.setProcessEnvironment(env);
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    editor.start(QStringLiteral(R12_EDITOR_BINARY), {});
    ASSERT_TRUE(editor.waitForStarted(10000));

    // The preferences folder is made by the start, after the signals are
    // taken; wait for it, then give the start a moment to reach its end.
    const QString prefs = home.filePath(".config/Tessarine");
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(prefs) && clock.elapsed() < 20000) QThread::msleep(20);
    ASSERT_TRUE(QFileInfo::exists(prefs)) << "the editor never made its preferences folder";
    QThread::msleep(300);

    editor.terminate();  // SIGTERM
    ASSERT_TRUE(editor.waitForFinished(20000));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);
    for (const char* file : {"vedav12.dat", "vedav12fk.dat", "Tessarinepro.ini"})
        EXPECT_TRUE(QFileInfo(QDir(prefs).filePath(QLatin1String(file))).size() > 0) << file;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
