// The lock-free message ring between a MIDI back end's thread and the main
// thread, the inbox built on it, the pace of an output queue in one period of
// the transport, and the output queue whose messages each leave or are given
// up.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <functional>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "Patience.h"
#include "midi/MidiInbox.h"
#include "midi/MidiOutPacer.h"
#include "midi/OutputQueue.h"
#include "midi/SendLedger.h"
#include "midi/SpscRing.h"

namespace {

// Runs the main thread's event loop until `done`, or two seconds (on an
// ordinary build) have passed.
template <typename F>
bool processEventsUntil(F done) {
    const QDeadlineTimer deadline(Patient(2000));
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

QByteArray pattern(int size, int seed) {
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) b[i] = char((i * 31 + seed * 7) & 0xFF);
    return b;
}

bool push(SpscRing& r, const QByteArray& m, std::uint32_t tag = 0) { return r.Push(tag, m.constData(), m.size()); }

QByteArray pop(SpscRing& r, std::uint32_t* tag = nullptr) {
    std::size_t size;
    std::uint32_t t;
    if (!r.Peek(size, t)) return {};
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    r.CopyFront(out.data());
    r.Pop();
    if (tag) *tag = t;
    return out;
}

TEST(SpscRing, MessagesComeOutWholeAndInOrderAcrossTheWrap) {
    SpscRing ring(100);
    // Records of 8 + 30 bytes: the third one wraps on every lap.
    for (int lap = 0; lap < 20; ++lap) {
        const QByteArray a = pattern(30, lap), b = pattern(30, lap + 100);
        ASSERT_TRUE(push(ring, a, 1));
        ASSERT_TRUE(push(ring, b, 2));
        std::uint32_t tag = 0;
        EXPECT_EQ(pop(ring, &tag), a);
        EXPECT_EQ(tag, 1u);
        EXPECT_EQ(pop(ring, &tag), b);
        EXPECT_EQ(tag, 2u);
        EXPECT_TRUE(ring.Empty());
    }
}

TEST(SpscRing, RefusesWholeWhatDoesNotFitAndTakesItOnceThereIsRoom) {
    SpscRing ring(64);
    EXPECT_EQ(ring.LargestMessage(), 56u);
    EXPECT_FALSE(push(ring, pattern(57, 0)));  // longer than the ring: never
    EXPECT_FALSE(push(ring, QByteArray()));    // nothing to send
    ASSERT_TRUE(push(ring, pattern(30, 1)));   // 38 of 64 taken
    EXPECT_FALSE(push(ring, pattern(20, 2)));  // 28 needed, 26 free: refused whole
    EXPECT_EQ(pop(ring), pattern(30, 1));
    EXPECT_TRUE(ring.Empty());
    EXPECT_TRUE(push(ring, pattern(56, 3)));   // the whole ring
    EXPECT_EQ(ring.Free(), 0u);
    EXPECT_EQ(pop(ring), pattern(56, 3));
}

TEST(SpscRing, TwoThreadsPassEveryMessageIntactAndInOrder) {
    SpscRing ring(4096);
    constexpr int Count = 20000;
    std::thread producer([&] {
        for (int i = 0; i < Count; ++i) {
            const QByteArray m = pattern(1 + i % 700, i);
            while (!ring.Push(static_cast<std::uint32_t>(i), m.constData(), m.size())) std::this_thread::yield();
        }
    });
    int next = 0;
    while (next < Count) {
        std::uint32_t tag;
        const QByteArray m = pop(ring, &tag);
        if (m.isEmpty()) {
            std::this_thread::yield();
            continue;
        }
        ASSERT_EQ(tag, static_cast<std::uint32_t>(next));
        ASSERT_EQ(m, pattern(1 + next % 700, next));
        ++next;
    }
    producer.join();
    EXPECT_TRUE(ring.Empty());
}

TEST(MidiInbox, HandsOnInOrderOnTheMainThreadAndCountsWhatItDrops) {
    MidiInbox inbox(256);
    QList<QPair<MidiInput, QByteArray>> got;
    inbox.SetReceiver([&](MidiInput input, const QByteArray& m) { got.append({input, m}); });

    std::thread backEnd([&] {
        inbox.Post(MidiInput::Instrument, "\xF0\x01\xF7", 3);
        inbox.Post(MidiInput::Keyboard, "\x90\x40\x7F", 3);
        const QByteArray tooLong = pattern(300, 0);
        inbox.Post(MidiInput::Instrument, tooLong.constData(), tooLong.size());
    });
    backEnd.join();
    // Woken by the back end: the main thread's event loop drains it.
    ASSERT_TRUE(processEventsUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got[0].first, MidiInput::Instrument);
    EXPECT_EQ(got[0].second, QByteArray("\xF0\x01\xF7"));
    EXPECT_EQ(got[1].first, MidiInput::Keyboard);
    EXPECT_EQ(inbox.Oversized(), 1u);

    // The ring full: the rest is dropped and counted, never cut.
    const QByteArray m = pattern(100, 1);
    int taken = 0;
    while (inbox.Post(MidiInput::Instrument, m.constData(), m.size())) ++taken;
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(inbox.Overflowed(), 1u);
    got.clear();
    inbox.Drain();
    EXPECT_EQ(got.size(), 2);
    for (const auto& g : got) EXPECT_EQ(g.second, m);
}

TEST(MidiInbox, DropsWhatAnInputPostedBeforeItsConnectionChanged) {
    MidiInbox inbox(1024);
    QList<QByteArray> got;
    inbox.SetReceiver([&](MidiInput, const QByteArray& m) { got.append(m); });
    inbox.Post(MidiInput::Instrument, "\xB0\x07\x01", 3);
    inbox.Post(MidiInput::Keyboard, "\xB0\x07\x02", 3);
    inbox.NewConnection(MidiInput::Instrument);
    inbox.Post(MidiInput::Instrument, "\xB0\x07\x03", 3);
    inbox.Drain();
    EXPECT_EQ(got, (QList<QByteArray>{"\xB0\x07\x02", "\xB0\x07\x03"}));
}

// What a received message sets off may end the reception: the receiver
// taken away stops the drain there, and an inbox deleted by it (the MIDI
// layer shut down on the way) is not touched again. Run under the sanitizer.
TEST(MidiInbox, StopsHandingOnWhenItsReceiverGoesAndSurvivesItsOwnDeletion) {
    auto inbox = std::make_unique<MidiInbox>(1024);
    QList<QByteArray> got;
    inbox->SetReceiver([&](MidiInput, const QByteArray& m) {
        got.append(m);
        if (m == "\xB0\x07\x01") inbox->SetReceiver({});
    });
    for (const char* m : {"\xB0\x07\x01", "\xB0\x07\x02"}) inbox->Post(MidiInput::Instrument, m, 3);
    inbox->Drain();
    EXPECT_EQ(got, QList<QByteArray>{"\xB0\x07\x01"});

    inbox->SetReceiver([&](MidiInput, const QByteArray& m) {
        got.append(m);
        inbox.reset();
    });
    for (const char* m : {"\xB0\x07\x03", "\xB0\x07\x04"}) inbox->Post(MidiInput::Instrument, m, 3);
    MidiInbox* raw = inbox.get();
    EXPECT_EQ(raw->Drain(), 1);
    EXPECT_EQ(inbox, nullptr);
    EXPECT_EQ(got.size(), 2);
}

// A back end's own event (JACK's server gone) reaches the main thread's
// handler once per batch, after what was received before it.
TEST(MidiInbox, ABackEndsEventReachesItsHandlerOnTheMainThread) {
    MidiInbox inbox(1024);
    QStringList order;
    inbox.SetReceiver([&](MidiInput, const QByteArray&) { order << "message"; });
    inbox.SetEventHandler([&] { order << "event"; });
    std::thread backEnd([&] {
        inbox.Post(MidiInput::Instrument, "\xB0\x07\x01", 3);
        inbox.PostEvent();
        inbox.PostEvent();
    });
    backEnd.join();
    ASSERT_TRUE(processEventsUntil([&] { return order.contains("event"); }));
    EXPECT_EQ(order, (QStringList{"message", "event"}));
}

// A port buffer of one period: `capacity` bytes, each event costing its
// bytes plus `overhead`.
struct BudgetSink {
    std::size_t capacity;
    std::size_t overhead;
    std::size_t used = 0;
    std::vector<std::uint8_t> bytes;
    std::vector<std::size_t> events;
    int takeable = -1;  // messages left to the period before the producer gives up the rest (-1: all)
    bool Take() { return takeable < 0 || takeable-- > 0; }
    std::size_t MaxEventSize() const {
        return capacity - used > overhead ? capacity - used - overhead : 0;
    }
    std::uint8_t* Reserve(std::size_t size) {
        if (size > MaxEventSize()) return nullptr;
        used += size + overhead;
        events.push_back(size);
        bytes.resize(bytes.size() + size);
        return bytes.data() + bytes.size() - size;
    }
};

TEST(MidiOutPacer, EachPeriodTakesWholeMessagesWhileTheyFitAndKeepsTheRest) {
    struct Case {
        const char* what;
        std::vector<int> queued;  // message sizes, oldest first
        std::size_t capacity;
        std::vector<std::vector<int>> periods;  // what leaves in each period
        int dropped;
    };
    const std::vector<Case> cases = {
        {"nothing queued", {}, 100, {{}}, 0},
        {"all fit at once", {10, 20, 30}, 100, {{10, 20, 30}}, 0},
        {"exactly full", {44, 44}, 100, {{44, 44}}, 0},
        {"one byte too many waits", {44, 45}, 100, {{44}, {45}}, 0},
        {"a whole bank over several periods", std::vector<int>(99, 1178), 32768,
         {std::vector<int>(27, 1178), std::vector<int>(27, 1178), std::vector<int>(27, 1178),
          std::vector<int>(18, 1178)},
         0},
        {"order kept: a small one waits behind a big one", {60, 60, 5}, 100, {{60}, {60, 5}}, 0},
        {"too long for an empty buffer: dropped, the rest goes", {200, 10}, 100, {{10}}, 1},
        {"too long behind others: dropped in the next period", {10, 200, 10}, 100, {{10}, {10}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpscRing queue(1 << 20);
        int n = 0;
        for (int size : c.queued) ASSERT_TRUE(push(queue, pattern(size, n++)));
        int dropped = 0, seed = 0;
        for (const auto& expected : c.periods) {
            BudgetSink sink{c.capacity, 6, 0, {}, {}, -1};
            const PaceResult r = PaceOnePeriod(queue, sink);
            dropped += r.dropped;
            std::vector<int> left(sink.events.begin(), sink.events.end());
            EXPECT_EQ(left, expected);
            EXPECT_EQ(r.sent, static_cast<int>(expected.size()));
            // The bytes are the messages' own, whole, in order.
            QByteArray all;
            for (int size : expected) {
                while (c.queued[seed] != size) ++seed;  // skip the dropped one
                all += pattern(size, seed++);
            }
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sink.bytes.data()), sink.bytes.size()), all);
        }
        EXPECT_EQ(dropped, c.dropped);
        EXPECT_TRUE(queue.Empty());
    }
}

// The producer gave up what was still queued (its destination went): the
// period takes nothing of it, neither sent nor dropped, and it stays queued
// for the producer's side to account for.
TEST(MidiOutPacer, WhatTheProducerGaveUpIsNotTaken) {
    for (const int takeable : {0, 1, 2}) {
        SCOPED_TRACE(takeable);
        SpscRing queue(1 << 20);
        for (int n : {0, 1, 2}) ASSERT_TRUE(push(queue, pattern(10, n)));
        BudgetSink sink{100, 6, 0, {}, {}, takeable};
        const PaceResult r = PaceOnePeriod(queue, sink);
        EXPECT_EQ(r.sent, takeable);
        EXPECT_EQ(r.dropped, 0);
        int left = 0;
        for (; !queue.Empty(); queue.Pop()) ++left;
        EXPECT_EQ(left, 3 - takeable);
    }
}

// The output queue between the main thread and the transport's periods: each
// message leaves or is given up (its destination gone), never both, also
// when the main thread gives up the rest while a period is taking one; and
// what is given up is exactly what never leaves.
struct GivingUpSink {
    BudgetSink budget;
    std::function<void()> whileTaking;  // the main thread, in the middle of the period
    std::size_t MaxEventSize() const { return budget.MaxEventSize(); }
    std::uint8_t* Reserve(std::size_t size) {
        if (whileTaking) std::exchange(whileTaking, {})();
        return budget.Reserve(size);
    }
};

TEST(OutputQueue, EachMessageLeavesOrIsGivenUpNeverBoth) {
    struct Case {
        const char* what;
        std::size_t capacity;  // of each period's buffer
        bool givenUpWhileTaking;
        bool send;             // the first period may send
        int leftFirst;         // messages that left in the first period
    };
    const Case cases[] = {
        {"given up while a period takes one: that one leaves", 1000, true, true, 1},
        {"given up after a period took two", 40, false, true, 2},
        {"given up before any period could send", 1000, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OutputQueue queue(1 << 16);
        QList<QByteArray> messages;
        for (int n = 0; n < 5; ++n) {
            messages << pattern(10, n);
            ASSERT_TRUE(queue.Push(messages.last(), quint64(n + 1)));
        }
        QList<OutputQueue::Held> lost;
        GivingUpSink sink{{c.capacity, 6, 0, {}, {}, -1}, {}};
        if (c.givenUpWhileTaking) sink.whileTaking = [&] { lost = queue.GiveUp(); };
        EXPECT_EQ(queue.Period(sink, c.send).sent, c.leftFirst);
        if (!c.givenUpWhileTaking) lost = queue.GiveUp();
        QList<QByteArray> lostBytes;
        for (const OutputQueue::Held& h : lost) lostBytes << h.bytes;
        EXPECT_EQ(lostBytes, messages.mid(c.leftFirst));
        if (!lost.isEmpty()) {
            EXPECT_EQ(lost.first().number, quint64(c.leftFirst + 1));
        }
        // What left is named by its number, also the one the period was
        // taking when the rest was given up.
        EXPECT_EQ(queue.LastOut(), quint64(c.leftFirst));
        // What was given up never leaves: the next period drops it.
        GivingUpSink next{{1000, 6, 0, {}, {}, -1}, {}};
        EXPECT_EQ(queue.Period(next, true).sent, 0);
        EXPECT_TRUE(queue.Empty());
        EXPECT_EQ(queue.LastOut(), quint64(c.leftFirst));
        // What is handed in afterwards (for a new destination) leaves.
        ASSERT_TRUE(queue.Push(messages[0], 9));
        EXPECT_EQ(queue.Period(next, true).sent, 1);
        EXPECT_EQ(queue.LastOut(), 9u);
        EXPECT_TRUE(queue.GiveUp().isEmpty());
    }
}

// Messages that waited for a connection join the queue in order: from the
// first that does not fit, it and every later one are handed back, also a
// smaller one that would fit (it would leave past the one before it).
TEST(OutputQueue, WhatWaitedJoinsInOrderAndNoneOvertakes) {
    struct Case {
        const char* what;
        std::vector<int> waiting;  // message sizes
        int joined;
    };
    const Case cases[] = {
        {"all fit", {100, 100, 100}, 3},
        {"a large one does not fit: it and the small one after it are handed back", {100, 400, 10}, 1},
        {"the first does not fit", {600, 10}, 0},
        {"nothing waited", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OutputQueue queue(512);
        QList<OutputQueue::Held> waiting;
        for (int n = 0; n < int(c.waiting.size()); ++n) waiting << OutputQueue::Held{quint64(n + 1), pattern(c.waiting[n], n)};
        const QList<OutputQueue::Held> back = queue.Join(waiting);
        ASSERT_EQ(back.size(), waiting.size() - c.joined);
        for (qsizetype i = 0; i < back.size(); ++i) EXPECT_EQ(back[i].number, quint64(c.joined + i + 1));
        // What joined leaves, in order, and nothing else.
        BudgetSink sink{100000, 6, 0, {}, {}, -1};
        EXPECT_EQ(queue.Period(sink, true).sent, c.joined);
        EXPECT_EQ(queue.LastOut(), quint64(c.joined));
    }
}

// A sender's own messages given up among others' (a transfer cancelled):
// those it names never leave, also when a period is sending one of the
// others meanwhile; the others leave in their order, those behind the named
// ones too, queued again behind what the period sends. Those that no longer
// fit the ring then (the named ones stay in it until a period drops them)
// are handed back, each with every one after it.
TEST(OutputQueue, GivesUpWhatItIsToldAndTheOthersLeaveInOrder) {
    struct Case {
        const char* what;
        std::size_t ring;  // bytes
        bool whileTaking;  // given up while a period takes message 1
        QList<quint64> left, crowded;
    };
    const QList<TakenSpan> named{{2, 4}, {5, 6}};
    const Case cases[] = {
        {"while no period sends", 1 << 16, false, {1, 4, 6}, {}},
        {"while a period sends the first", 1 << 16, true, {1, 4, 6}, {}},
        {"too little room for the others", 7 * (10 + SpscRing::HeaderSize), false, {1}, {4, 6}},
    };
    const auto numbers = [](const QList<OutputQueue::Held>& held) {
        QList<quint64> out;
        for (const OutputQueue::Held& h : held) out << h.number;
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OutputQueue queue(c.ring);
        for (int n = 1; n <= 6; ++n) ASSERT_TRUE(queue.Push(pattern(10, n), quint64(n)));
        QList<OutputQueue::Held> lost, crowded;
        GivingUpSink first{{1000, 6, 0, {}, {}, -1}, {}};
        if (c.whileTaking) {
            first.whileTaking = [&] { lost = queue.GiveUp(named, crowded); };
            EXPECT_EQ(queue.Period(first, true).sent, 1);
        } else {
            lost = queue.GiveUp(named, crowded);
        }
        EXPECT_EQ(numbers(lost), (QList<quint64>{2, 3, 5}));
        EXPECT_EQ(numbers(crowded), c.crowded);
        GivingUpSink next{{1000, 6, 0, {}, {}, -1}, {}};
        queue.Period(next, true);
        QByteArray wire;
        for (const GivingUpSink* period : {&first, &next})
            wire += QByteArray(reinterpret_cast<const char*>(period->budget.bytes.data()),
                               qsizetype(period->budget.bytes.size()));
        QByteArray expected;
        for (quint64 n : c.left) expected += pattern(10, int(n));
        EXPECT_EQ(wire, expected);
        EXPECT_EQ(queue.LastOut(), c.left.last());
        EXPECT_TRUE(queue.Empty());
    }
}

// The process's resident memory in bytes (-1 where the system does not say).
qint64 residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// What the process's resident memory grew by while `bytes` of whole program
// dumps went through `oneDump`.
qint64 residentGrowth(std::size_t bytes, const std::function<void(const QByteArray&)>& oneDump) {
    const QByteArray dump = pattern(1178, 0);
    const qint64 before = residentBytes();
    for (std::size_t through = 0; through < bytes; through += std::size_t(dump.size())) oneDump(dump);
    return residentBytes() - before;
}

// A MIDI layer's queues take their memory, resident, when they are made: the
// real-time thread that writes into one never waits for the system to find it
// a page, and what runs through them later (a bank of dumps at each transfer,
// four controllers at each knob step) adds nothing to the editor's memory.
// Twice each queue's capacity runs through it.
TEST(SpscRing, WhatRunsThroughTheQueuesOverItAddsNoMemory) {
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer keeps memory of its own for what the run writes and frees";
#endif
    if (residentBytes() < 0) GTEST_SKIP() << "no /proc/self/statm";
    {
        SCOPED_TRACE("the output queue of a JACK client");
        constexpr std::size_t capacity = 4 << 20;
        OutputQueue queue(capacity);
        quint64 number = 0;
        EXPECT_LT(residentGrowth(2 * capacity,
                                 [&](const QByteArray& dump) {
                                     queue.Push(dump, ++number);
                                     BudgetSink period{100000, 6, 0, {}, {}, -1};
                                     queue.Period(period, true);
                                 }),
                  qint64(capacity / 16));
    }
    {
        SCOPED_TRACE("the inbox of what arrives");
        MidiInbox inbox;
        inbox.SetReceiver([](MidiInput, const QByteArray&) {});
        EXPECT_LT(residentGrowth(2 * MidiInbox::DefaultCapacity,
                                 [&](const QByteArray& dump) {
                                     inbox.Post(MidiInput::Instrument, dump.constData(), std::size_t(dump.size()));
                                     inbox.Drain();
                                 }),
                  qint64(MidiInbox::DefaultCapacity / 16));
    }
}

// What became of each message a layer took: a give-up is a run of numbers
// (some of which may have been given up before: counted once, with the
// reason they had); a message is decided once it left or was given up, and
// every message up to the last that left did one or the other.
TEST(SendLedger, SaysOfEveryMessageWhetherItWaitsLeftOrWasGivenUp) {
    SendLedger ledger;
    for (int i = 0; i < 12; ++i) ledger.Take();
    ledger.Left(3);
    ledger.GiveUp(7, 9, QStringLiteral("the output queue is full"));  // at a connection
    ledger.GiveUp(5, 11, QStringLiteral("the MIDI output was closed"));
    struct Case {
        quint64 first, end;
        bool decided;
        quint64 givenUp;
        const char* why;
    };
    const Case cases[] = {
        {1, 4, true, 0, ""},
        {3, 5, false, 0, ""},  // 4 waits
        {5, 11, true, 6, "the MIDI output was closed"},
        {7, 9, true, 2, "the output queue is full"},
        {8, 11, true, 3, "the output queue is full"},
        {10, 13, false, 0, ""},  // 11 and 12 wait
        {6, 6, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "-" << c.end);
        const std::optional<SendOutcome> fate = ledger.Fate(c.first, c.end);
        ASSERT_EQ(fate.has_value(), c.decided);
        if (!fate) continue;
        EXPECT_EQ(fate->givenUp, c.givenUp);
        EXPECT_EQ(fate->why, QString::fromLatin1(c.why));
    }
    // 4 left: everything up to 10 is decided; 12 left: all is.
    ledger.Left(4);
    EXPECT_TRUE(ledger.Fate(1, 11).has_value());
    EXPECT_EQ(ledger.Fate(1, 11)->givenUp, 6u);
    EXPECT_FALSE(ledger.Fate(1, 13).has_value());
    ledger.Left(12);
    EXPECT_EQ(ledger.Fate(1, 13)->givenUp, 6u);
    EXPECT_FALSE(ledger.GiveUp(5, 11, QStringLiteral("again")));
}

// However many give-ups came, the ledger answers for every message since
// the last one that left, and keeps few runs: a server stopped for minutes
// while the user goes on (one give-up after another, nothing leaving), the
// reason changing from one to the next, a message leaving after each, or a
// message a cycle is still sending in front of them all (then it alone
// waits, and once it left the count of those given up is whole).
TEST(SendLedger, AnswersForEveryMessageAfterAnyNumberOfGiveUps) {
    const QString reasons[] = {QStringLiteral("the MIDI system took nothing for 8 seconds"),
                               QStringLiteral("the MIDI output was closed")};
    struct Case {
        const char* what;
        bool alternate;     // the reason changes from one give-up to the next
        bool leftBetween;   // a message leaves after each give-up
        bool claimedFirst;  // message 1 waits throughout: a cycle is sending it
    };
    const Case cases[] = {
        {"one give-up after another, for one reason", false, false, false},
        {"one give-up after another, the reason changing", true, false, false},
        {"a message leaving after each", true, true, false},
        {"behind a message a cycle is still sending", true, false, true},
    };
    constexpr int Rounds = 5 * int(SendLedger::CompactPast);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SendLedger ledger;
        if (c.claimedFirst) ledger.Take();
        quint64 last = 0;
        for (int r = 0; r < Rounds; ++r) {
            last = ledger.Take();
            ledger.GiveUp(last, last + 1, reasons[c.alternate ? r % 2 : 0]);
            if (c.leftBetween) ledger.Left(ledger.Take());
        }
        EXPECT_EQ(ledger.Fate(ledger.LastLeft() + 1, ledger.Taken() + 1).has_value(), !c.claimedFirst);
        const std::optional<SendOutcome> newest = ledger.Fate(last, last + 1);
        ASSERT_TRUE(newest);
        EXPECT_EQ(newest->givenUp, 1u);
        EXPECT_EQ(newest->why, reasons[c.alternate ? (Rounds - 1) % 2 : 0]);
        EXPECT_LE(ledger.Kept(), SendLedger::CompactPast);
        if (!c.claimedFirst) continue;
        ledger.Left(1);
        const std::optional<SendOutcome> all = ledger.Fate(1, ledger.Taken() + 1);
        ASSERT_TRUE(all);
        EXPECT_EQ(all->givenUp, quint64(Rounds));
        EXPECT_EQ(all->why, reasons[0]);
    }
}

// A give-up of some messages among others (a sender's own): those between
// them wait on, and once they left the named ones are all that was given up.
TEST(SendLedger, MessagesNotNamedInAGiveUpWaitOn) {
    SendLedger ledger;
    for (int i = 0; i < 8; ++i) ledger.Take();
    ledger.GiveUp(QList<quint64>{2, 3, 5, 7}, QStringLiteral("the transfer was cancelled"));
    EXPECT_FALSE(ledger.Fate(1, 9));
    EXPECT_EQ(ledger.Fate(2, 4)->givenUp, 2u);
    EXPECT_FALSE(ledger.Fate(4, 5));
    ledger.Left(6);
    EXPECT_EQ(ledger.Fate(1, 7)->givenUp, 3u);
    EXPECT_FALSE(ledger.Fate(7, 9));
    ledger.Left(8);
    EXPECT_EQ(ledger.Fate(1, 9)->givenUp, 4u);
    EXPECT_EQ(ledger.Fate(1, 9)->why, "the transfer was cancelled");
}

}  // namespace
