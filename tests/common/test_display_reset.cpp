// The display the window tests run on (tests/common/run_under_wm.sh, run
// with --no-wm) outlives its clients: a connection still in its setup, as a
// window manager's is while it starts, stays open while another client comes
// and goes, and its setup is answered. An X server that resets when its last
// client leaves closes every connection at that moment, those in their setup
// too ("Failed to open the display" for the window manager).
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr auto Patience = std::chrono::seconds(20);

// Polls what can be seen until it holds, or the patience runs out.
bool WaitFor(const std::function<bool()>& holds) {
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (!holds()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The socket of the display DISPLAY names (":N" or ":N.S").
std::string SocketPath() {
    const char* display = std::getenv("DISPLAY");
    if (!display || display[0] != ':') return {};
    const std::string number(display + 1, std::strcspn(display + 1, "."));
    return "/tmp/.X11-unix/X" + number;
}

// A connection to the display as the X libraries make it (its abstract
// socket first, else the file), whose setup is not sent yet; -1 when none.
int Connect(const std::string& path) {
    for (const bool abstract : {true, false}) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), path.data(), path.size());
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) return fd;
        ::close(fd);
    }
    return -1;
}

// How many connections the X server holds on the display's sockets: the
// server's ends, which the kernel names by the socket they came through.
int ServerEnds(const std::string& path) {
    std::ifstream table("/proc/net/unix");
    std::string line;
    std::getline(table, line);  // the heading
    int ends = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, references, protocol, flags, type, state, inode, name;
        fields >> slot >> references >> protocol >> flags >> type >> state >> inode >> name;
        // Connected (03) and taken by the server (an inode of its own).
        if (state == "03" && inode != "0" && (name == path || name == '@' + path)) ++ends;
    }
    return ends;
}

// Runs `xprop -root` to its end: a client that comes and goes. Its exit
// status.
int RunXprop() {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "xprop", root[] = "-root";
    char* argv[] = {program, root, nullptr};
    pid_t pid = -1;
    const int failed = ::posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TestDisplay, AConnectionInItsSetupOutlivesAClientThatComesAndGoes) {
    const std::string path = SocketPath();
    ASSERT_FALSE(path.empty()) << "run by tests/common/run_under_wm.sh --no-wm";
    const int before = ServerEnds(path);
    const int pending = Connect(path);
    ASSERT_GE(pending, 0) << "no display at " << path;
    ASSERT_TRUE(WaitFor([&] { return ServerEnds(path) == before + 1; })) << "the server did not take the connection";

    ASSERT_EQ(RunXprop(), 0) << "xprop -root failed";
    // The server has closed the client's end (and, resetting, every other).
    ASSERT_TRUE(WaitFor([&] { return ServerEnds(path) <= before + 1; })) << "the server kept the client's connection";

    // The setup: least significant byte first, protocol 11.0, no authorisation.
    const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const ssize_t sent = ::send(pending, setup, sizeof setup, MSG_NOSIGNAL);
    ASSERT_EQ(sent, ssize_t(sizeof setup)) << "the setup could not be sent: " << std::strerror(errno);
    pollfd answer{pending, POLLIN, 0};
    ASSERT_EQ(::poll(&answer, 1, int(std::chrono::milliseconds(Patience).count())), 1) << "no answer to the setup";
    unsigned char result = 0xff;
    const ssize_t got = ::recv(pending, &result, 1, 0);
    ASSERT_EQ(got, 1) << "the display closed the connection without an answer"
                      << (got < 0 ? std::string(": ") + std::strerror(errno) : std::string());
    EXPECT_EQ(result, 1) << "the setup was refused";  // 1: Success
    ::close(pending);
}

}  // namespace
