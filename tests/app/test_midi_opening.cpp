// The platform's MIDI layer made on a thread of its own: handed to the main
// thread and then on, once; a quit while it is still being made (its server
// not answering) waits for nothing, and the layer is closed once made,
// never handed on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <semaphore>
#include <thread>

#include "Patience.h"
#include "app/MidiOpening.h"
#include "midi/MemoryMidiLayer.h"

namespace {

constexpr int Patience = Patient(5000);

// A layer that says where it was handed, and when it is gone.
class MarkedLayer : public MemoryMidiLayer {
public:
    MarkedLayer(std::atomic<QThread*>& handedTo, std::atomic<bool>& gone) : m_handedTo(handedTo), m_gone(gone) {}
    ~MarkedLayer() override { m_gone = true; }
    void MoveToThread(QThread* thread) override { m_handedTo = thread; }

private:
    std::atomic<QThread*>& m_handedTo;
    std::atomic<bool>& m_gone;
};

// An opening whose layer is made only once `release` is released (a server
// that answers late, or never).
struct Opening {
    std::binary_semaphore release{0};
    std::atomic<QThread*> madeOn{nullptr};
    std::atomic<QThread*> handedTo{nullptr};
    std::atomic<bool> made{false};  // the making ended
    std::atomic<bool> gone{false};
    QThread* takenOn = nullptr;
    int taken = 0;
    std::unique_ptr<MidiLayer> layer;
    std::unique_ptr<MidiOpening> opening;

    Opening() {
        opening = std::make_unique<MidiOpening>(
            [this]() -> std::unique_ptr<MidiLayer> {
                release.acquire();
                madeOn = QThread::currentThread();
                auto marked = std::make_unique<MarkedLayer>(handedTo, gone);
                made = true;
                return marked;
            },
            [this](std::unique_ptr<MidiLayer> m) {
                ++taken;
                takenOn = QThread::currentThread();
                layer = std::move(m);
            });
    }
    // The opening thread uses this object until it ends.
    ~Opening() { EXPECT_TRUE(QTest::qWaitFor([&] { return made.load() && (gone.load() || layer); }, Patience)); }
};

TEST(MidiOpening, TheLayerIsMadeAsideAndHandedToTheMainThreadOnce) {
    QThread* main = QThread::currentThread();
    Opening o;
    EXPECT_EQ(o.taken, 0) << "handed on before it was made";
    o.release.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return o.taken > 0; }, Patience));
    QCoreApplication::processEvents();
    EXPECT_EQ(o.taken, 1);
    EXPECT_TRUE(o.opening->Done());
    ASSERT_NE(o.layer, nullptr);
    EXPECT_NE(o.madeOn.load(), main);
    EXPECT_EQ(o.handedTo.load(), main);
    EXPECT_EQ(o.takenOn, main);
    EXPECT_FALSE(o.gone);
}

// The quit comes while the server keeps the layer's making waiting: the
// opening's end returns at once, and the layer, once made, is closed on its
// thread without being handed on.
TEST(MidiOpening, ItsEndWaitsForNoLayerStillBeingMadeWhichIsClosedOnceMade) {
    Opening o;
    // Should the end wait for the making, the making is let end after a
    // while, so that the test fails rather than hangs.
    std::atomic<bool> ended{false};
    std::thread rescue([&] {
        for (int i = 0; i < 100 && !ended; ++i) QThread::msleep(50);
        if (!ended) o.release.release();
    });
    o.opening.reset();
    const bool madeWhenItEnded = o.made;
    ended = true;
    rescue.join();
    EXPECT_FALSE(madeWhenItEnded) << "the opening's end waited for the layer to be made";
    if (!madeWhenItEnded) o.release.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return o.gone.load(); }, Patience)) << "the layer made was never closed";
    QCoreApplication::processEvents();
    EXPECT_EQ(o.taken, 0);
}

// Made, then abandoned before the main thread took it: never handed on, and
// closed with the opening.
TEST(MidiOpening, ALayerMadeButAbandonedBeforeItsHandOverIsNeverHandedOn) {
    Opening o;
    o.release.release();
    // Waited for without a turn of the event loop, which would take it.
    const QDeadlineTimer deadline(Patience);
    while (!o.handedTo.load() && !deadline.hasExpired()) QThread::msleep(1);
    ASSERT_NE(o.handedTo.load(), nullptr);
    o.opening->Abandon();
    QCoreApplication::processEvents();
    EXPECT_EQ(o.taken, 0);
    EXPECT_TRUE(o.opening->Done());
    o.opening.reset();
    EXPECT_TRUE(o.gone);
}

}  // namespace
