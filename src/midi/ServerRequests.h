#pragma once
// Requests to a MIDI server, made on a thread of their own in the order they
// were asked. A server answers when it can: one stopped (SIGSTOP) or hung
// never does, and a JACK server that runs its clients in step answers no
// client for ten client time-outs after one of them died in the middle of its
// cycle. Only this thread waits then: whoever asks goes on at once and hears
// of the outcome from the request itself.
//
// The thread ends when its owner goes, once every request asked is done. An
// owner that may not wait for that (the quit) waits a bounded time
// (WaitDone) and then leaves the thread to finish alone (LeaveBehind): the
// thread then keeps running what was asked, and whatever the requests use
// must stay for as long as it runs.
#include <functional>
#include <memory>
#include <thread>

class ServerRequests {
public:
    using Request = std::function<void()>;

    ServerRequests();
    // Ends the thread once every request asked is done (left behind: without
    // waiting for it).
    ~ServerRequests();
    ServerRequests(const ServerRequests&) = delete;
    ServerRequests& operator=(const ServerRequests&) = delete;

    // Runs `request` on the thread after every request asked before.
    void Ask(Request request);
    // Waits at most `ms` until no request waits or runs; true when none does.
    bool WaitDone(int ms);
    // The thread finishes what was asked without its owner, who goes on.
    void LeaveBehind();

private:
    struct Line;
    static void run(const std::shared_ptr<Line>& line);

    std::shared_ptr<Line> m_line;
    std::thread m_thread;
};
