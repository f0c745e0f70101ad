// A ChildProcess signals its child only while it runs: a child another
// waited for (the test itself, or the kernel when SIGCHLD is ignored) is no
// child any more, and its pid may be another process's. Waiting for it to
// stop leaves its end to be read.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <sys/wait.h>

#include "ChildProcess.h"

namespace {

// Waits until no process has `pid`, polling what can be seen.
bool Gone(pid_t pid) {
    const QDeadlineTimer deadline(10000);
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
    EXPECT_TRUE(child.WaitEnded(10000));
    EXPECT_FALSE(child.Signal(SIGKILL));
}

// Waiting for a child to stop takes nothing from the kernel: a child that
// ends instead still gives its exit code, and a stopped one, continued, runs
// on to its own end.
TEST(ChildProcess, WaitingForAStopLeavesItsEndToBeRead) {
    struct Case {
        const char* name;
        const char* script;
        bool stops;
        int code;
    };
    for (const Case c : {Case{"it stops", "kill -STOP $$; exit 5", true, 5}, Case{"it ends", "exit 7", false, 7}}) {
        SCOPED_TRACE(c.name);
        ChildProcess child;
        ASSERT_TRUE(child.Start(QStringLiteral("sh"), {QStringLiteral("-c"), QString::fromLatin1(c.script)}));
        EXPECT_EQ(child.WaitStopped(), c.stops);
        if (c.stops) {
            EXPECT_TRUE(child.Running());
            EXPECT_TRUE(child.Signal(SIGCONT));
        }
        EXPECT_TRUE(child.WaitEnded(10000));
        EXPECT_EQ(child.ExitCode(), c.code);
    }
}

}  // namespace
