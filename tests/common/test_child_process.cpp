// A ChildProcess signals its child only while it runs: a child another
// waited for (the test itself, or the kernel when SIGCHLD is ignored) is no
// child any more, and its pid may be another process's. Waiting for it to
// stop leaves its end to be read. One still running when the test lets it
// go is asked to end before it is killed.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <QDeadlineTimer>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <sys/wait.h>

#include "ChildProcess.h"
#include "Patience.h"

namespace {

// Waits until no process has `pid`, polling what can be seen.
bool Gone(pid_t pid) {
    const QDeadlineTimer deadline(Patient(10000));
    while (::kill(pid, 0) == 0 || errno != ESRCH) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(5);
    }
    return true;
}

TEST(ChildProcess, AChildReapedElsewhereNeitherRunsNorIsSignalled) {
    struct Case {
        const char* name;
        bool ignoreSigchld;  // the kernel reaps it as it ends
    };
    for (const Case c : {Case{"waited for by the test", false}, Case{"SIGCHLD ignored", true}}) {
        SCOPED_TRACE(c.name);
        struct sigaction ignore {}, kept {};
        ignore.sa_handler = SIG_IGN;
        if (c.ignoreSigchld) {
            ASSERT_EQ(::sigaction(SIGCHLD, &ignore, &kept), 0);
        }
        {
            ChildProcess child;
            ASSERT_TRUE(child.Start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")}));
            if (c.ignoreSigchld) {
                ASSERT_TRUE(Gone(child.Pid()));
            } else {
                ASSERT_EQ(::waitpid(child.Pid(), nullptr, 0), child.Pid());
            }
            EXPECT_FALSE(child.Running());
            EXPECT_FALSE(child.Signal(SIGKILL));
            EXPECT_TRUE(child.WaitEnded(0));
            EXPECT_EQ(child.ExitCode(), -1);  // not known: another took it
        }
        if (c.ignoreSigchld) {
            ASSERT_EQ(::sigaction(SIGCHLD, &kept, nullptr), 0);
        }
    }
}

TEST(ChildProcess, ARunningOrStoppedChildIsSignalled) {
    ChildProcess child;
    ASSERT_TRUE(child.Start(QStringLiteral("sleep"), {QStringLiteral("60")}));
    EXPECT_TRUE(child.Signal(SIGSTOP));
    EXPECT_TRUE(child.Running());
    EXPECT_TRUE(child.Signal(SIGKILL));
    EXPECT_TRUE(child.WaitEnded(Patient(10000)));
    EXPECT_FALSE(child.Signal(SIGKILL));
}

// Waiting for a child to stop takes nothing from the kernel: a child that
// ends instead still gives its exit code, and a stopped one, continued, runs
// on to its own end. A stop that does not come ends the wait at its limit,
// the child running on.
TEST(ChildProcess, WaitingForAStopLeavesItsEndToBeRead) {
    struct Case {
        const char* name;
        const char* script;
        bool stops;
        int code;  // -1: it runs on, and is ended by the test
    };
    for (const Case c : {Case{"it stops", "kill -STOP $$; exit 5", true, 5}, Case{"it ends", "exit 7", false, 7},
                         Case{"it neither stops nor ends", "while :; do sleep 0.02; done", false, -1}}) {
        SCOPED_TRACE(c.name);
        ChildProcess child;
        ASSERT_TRUE(child.Start(QStringLiteral("sh"), {QStringLiteral("-c"), QString::fromLatin1(c.script)}));
        EXPECT_EQ(child.WaitStopped(c.code < 0 ? 100 : Patient(10000)), c.stops);
        if (c.stops) {
            EXPECT_TRUE(child.Running());
            EXPECT_TRUE(child.Signal(SIGCONT));
        }
        if (c.code < 0) {
            EXPECT_TRUE(child.Running());
            EXPECT_TRUE(child.Signal(SIGKILL));
        }
        EXPECT_TRUE(child.WaitEnded(Patient(10000)));
        EXPECT_EQ(child.ExitCode(), c.code);
    }
}

// A child still running when the test lets it go is asked first (SIGTERM),
// as a stopped one is once continued, and given the time its end takes
// while it works on it, longer than the patience too; one that will not end,
// and stands still, is killed.
TEST(ChildProcess, AChildLeftRunningIsAskedToEndBeforeItIsKilled) {
    const QString heardThen = QStringLiteral("echo asked >\"$0\"; exit 0");
    // A shell that takes the request between two short sleeps.
    const QString asleep = QStringLiteral("trap '%1' TERM; echo up; while :; do sleep 0.02; done");
    struct Case {
        const char* name;
        QString script;
        bool stopped;
        bool asked;  // it ended of itself, writing that it heard
    };
    for (const Case& c :
         {Case{"running", asleep.arg(heardThen), false, true}, Case{"stopped", asleep.arg(heardThen), true, true},
          Case{"working on its end for longer than the patience",
               asleep.arg(QStringLiteral("end=$((SECONDS + %1)); while [ $SECONDS -lt $end ]; do :; done; %2")
                              .arg(Patient(5000) / 1000 + 2)
                              .arg(heardThen)),
               false, true},
          Case{"deaf to the request, and asleep", QStringLiteral("trap '' TERM; echo up; exec sleep 600"), false,
               false}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString heard = dir.filePath(QStringLiteral("heard"));
        pid_t pid = -1;
        {
            ChildProcess child;
            ASSERT_TRUE(child.Start(QStringLiteral("bash"), {QStringLiteral("-c"), c.script, heard}));
            pid = child.Pid();
            // Its trap is set once it speaks.
            QByteArray said;
            const QDeadlineTimer deadline(Patient(10000));
            while (!(said += child.Read()).contains("up") && !deadline.hasExpired()) QThread::msleep(5);
            ASSERT_TRUE(said.contains("up"));
            if (c.stopped) {
                ASSERT_TRUE(child.Signal(SIGSTOP));
                ASSERT_TRUE(child.WaitStopped(Patient(10000)));
            }
        }
        EXPECT_TRUE(::kill(pid, 0) != 0 && errno == ESRCH) << "still there after its end";
        EXPECT_EQ(QFile::exists(heard), c.asked);
    }
}

}  // namespace
