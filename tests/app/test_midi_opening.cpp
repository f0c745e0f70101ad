// The platform's MIDI layer made on a thread of its own: handed to the main
// thread and then on, once, whether the thread's end is seen first or the
// quit asks for it first; a layer still being made when its owner goes is
// waited for and closed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <memory>
#include <semaphore>

#include "app/MidiOpening.h"
#include "midi/MemoryMidiLayer.h"

namespace {

constexpr int Patience = 5000;

// A layer that says where it was handed, and when it is gone.
class MarkedLayer : public MemoryMidiLayer {
public:
    MarkedLayer(QThread*& handedTo, bool& gone) : m_handedTo(handedTo), m_gone(gone) {}
    ~MarkedLayer() override { m_gone = true; }
    void MoveToThread(QThread* thread) override { m_handedTo = thread; }

private:
    QThread*& m_handedTo;
    bool& m_gone;
};

struct Opening {
    std::binary_semaphore release{0};  // the layer's making may end
    QThread* madeOn = nullptr;
    QThread* handedTo = nullptr;
    QThread* takenOn = nullptr;
    bool gone = false;
    int taken = 0;
    std::unique_ptr<MidiLayer> layer;
    std::unique_ptr<MidiOpening> opening;

    Opening() {
        opening = std::make_unique<MidiOpening>(
            [this]() -> std::unique_ptr<MidiLayer> {
                release.acquire();
                madeOn = QThread::currentThread();
                return std::make_unique<MarkedLayer>(handedTo, gone);
            },
            [this](std::unique_ptr<MidiLayer> made) {
                ++taken;
                takenOn = QThread::currentThread();
                layer = std::move(made);
            });
    }
};

TEST(MidiOpening, TheLayerIsMadeAsideAndHandedToTheMainThreadOnce) {
    QThread* main = QThread::currentThread();
    for (const bool quitFirst : {false, true}) {
        SCOPED_TRACE(quitFirst ? "the quit asks for it" : "its thread ends first");
        Opening o;
        EXPECT_EQ(o.taken, 0) << "handed on before it was made";
        o.release.release();
        if (quitFirst) {
            o.opening->Finish();
            EXPECT_EQ(o.taken, 1);
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return o.taken > 0; }, Patience));
        }
        // The thread's end, seen now, hands nothing more on.
        QCoreApplication::processEvents();
        o.opening->Finish();
        EXPECT_EQ(o.taken, 1);
        EXPECT_TRUE(o.opening->Done());
        ASSERT_NE(o.layer, nullptr);
        EXPECT_NE(o.madeOn, main);
        EXPECT_EQ(o.handedTo, main);
        EXPECT_EQ(o.takenOn, main);
        EXPECT_FALSE(o.gone);
    }
}

TEST(MidiOpening, ALayerStillBeingMadeWhenItsOwnerGoesIsWaitedForAndClosed) {
    Opening o;
    std::unique_ptr<QThread> releaser(QThread::create([&] { o.release.release(); }));
    releaser->start();
    o.opening.reset();
    releaser->wait();
    EXPECT_TRUE(o.gone);
    EXPECT_EQ(o.taken, 0);
}

}  // namespace
