// Requests to a MIDI server on a thread of their own: whoever asks goes on
// while the server keeps a request waiting, the requests run in the order
// asked, and an owner that may not wait leaves the thread to finish alone.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>
#include <atomic>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

#include "Patience.h"
#include "midi/ServerRequests.h"

namespace {

constexpr int Patience = Patient(5000);

bool waitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(Patience);
    while (!done() && !deadline.hasExpired()) QThread::msleep(1);
    return done();
}

TEST(ServerRequests, ARequestTheServerHoldsHoldsNoOneWhoAsksAndTheRestFollowInOrder) {
    ServerRequests requests;
    std::binary_semaphore answer{0};  // the server's answer to the first request
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<bool> elsewhere{false};
    const std::thread::id asker = std::this_thread::get_id();
    const auto ran = [&](int n) {
        const std::lock_guard<std::mutex> lock(mutex);
        order.push_back(n);
    };
    requests.Ask([&] {
        elsewhere = std::this_thread::get_id() != asker;
        answer.acquire();
        ran(1);
    });
    requests.Ask([&] { ran(2); });
    requests.Ask([&] { ran(3); });
    // Back at once, with the first request still waiting for its server.
    EXPECT_FALSE(requests.WaitDone(0));
    {
        const std::lock_guard<std::mutex> lock(mutex);
        EXPECT_TRUE(order.empty());
    }
    answer.release();
    EXPECT_TRUE(requests.WaitDone(Patience));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(elsewhere);
}

TEST(ServerRequests, LeftBehindItsThreadFinishesWhatWasAskedWithoutItsOwner) {
    struct Used {
        std::binary_semaphore answer{0};
        std::atomic<int> done{0};
    };
    // What the requests use outlives their owner.
    auto used = std::make_shared<Used>();
    auto requests = std::make_unique<ServerRequests>();
    requests->Ask([used] {
        used->answer.acquire();
        ++used->done;
    });
    requests->Ask([used] { ++used->done; });
    EXPECT_FALSE(requests->WaitDone(10));
    requests->LeaveBehind();
    requests.reset();  // returns with the first request still waiting
    EXPECT_EQ(used->done, 0);
    used->answer.release();
    EXPECT_TRUE(waitFor([&] { return used->done == 2; }));
}

}  // namespace
