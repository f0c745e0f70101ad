#include "midi/ServerRequests.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

// What the owner and the thread share; the thread holds it as long as it
// runs, so that one left behind never outlives it.
struct ServerRequests::Line {
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Request> waiting;
    bool running = false;
    bool ending = false;
};

ServerRequests::ServerRequests() : m_line(std::make_shared<Line>()) {
    m_thread = std::thread([line = m_line] { run(line); });
}

ServerRequests::~ServerRequests() {
    {
        const std::lock_guard<std::mutex> lock(m_line->mutex);
        m_line->ending = true;
    }
    m_line->changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void ServerRequests::run(const std::shared_ptr<Line>& line) {
    std::unique_lock<std::mutex> lock(line->mutex);
    for (;;) {
        line->changed.wait(lock, [&] { return line->ending || !line->waiting.empty(); });
        if (line->waiting.empty()) return;
        Request request = std::move(line->waiting.front());
        line->waiting.pop_front();
        line->running = true;
        lock.unlock();
        request();
        request = nullptr;  // what it holds goes on this thread, before the owner hears it is done
        lock.lock();
        line->running = false;
        line->changed.notify_all();
    }
}

void ServerRequests::Ask(Request request) {
    {
        const std::lock_guard<std::mutex> lock(m_line->mutex);
        m_line->waiting.push_back(std::move(request));
    }
    m_line->changed.notify_all();
}

bool ServerRequests::WaitDone(int ms) {
    std::unique_lock<std::mutex> lock(m_line->mutex);
    return m_line->changed.wait_for(lock, std::chrono::milliseconds(ms),
                                    [&] { return !m_line->running && m_line->waiting.empty(); });
}

void ServerRequests::LeaveBehind() {
    if (m_thread.joinable()) m_thread.detach();
}
