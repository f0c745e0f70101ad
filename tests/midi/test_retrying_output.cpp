// What a layer sends to a platform that may refuse a message for now (ALSA's
// sequencer with its output pool full), over a stand-in for the platform:
// what it refuses waits, in order, for as long as it refuses, and leaves as
// it takes; a give-up or the output's close decides what waits at once, told
// once to the failure notice and nowhere else.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "LogLines.h"
#include "Patience.h"
#include "QStringPrinter.h"
#include "midi/RetryingOutput.h"

namespace {

constexpr int RetryPatience = Patient(30000);  // ms for what the retry does on a loaded machine

struct StandInPlatform {
    bool takes = true;
    int tries = 0;
    QList<QByteArray> took;
    bool operator()(const QByteArray& message) {
        ++tries;
        if (takes) took << message;
        return takes;
    }
};

class RetryingOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        output.SetFailureNotice([this](const QString& text, const QList<QByteArray>& messages) {
            told << text;
            lost += messages;
        });
        output.SetLeftNotice([this] { ++leftTold; });
    }
    // The fate of every message taken so far from `first` on.
    std::optional<SendOutcome> fateFrom(quint64 first) const { return output.Fate(first, output.Taken() + 1); }

    StandInPlatform platform;
    RetryingOutput output{[this](const QByteArray& message) { return platform(message); }};
    QStringList told;
    QList<QByteArray> lost;
    int leftTold = 0;
    const QByteArray a = QByteArray::fromHex("903C64"), b = QByteArray::fromHex("F0417F01F7"),
                     c = QByteArray::fromHex("803C00");
};

TEST_F(RetryingOutputTest, WhatThePlatformRefusesWaitsAndLeavesInOrderAsItTakes) {
    platform.takes = false;
    ASSERT_TRUE(output.Send(a));
    ASSERT_TRUE(output.Send(b));
    EXPECT_FALSE(fateFrom(1));
    EXPECT_EQ(output.LastLeft(), 0u);
    // Taken again: what comes now is not sent past what waits.
    platform.takes = true;
    ASSERT_TRUE(output.Send(c));
    EXPECT_TRUE(platform.took.isEmpty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !output.Waiting(); }, RetryPatience));
    EXPECT_EQ(platform.took, (QList<QByteArray>{a, b, c}));
    EXPECT_EQ(output.LastLeft(), 3u);
    ASSERT_TRUE(fateFrom(1));
    EXPECT_EQ(fateFrom(1)->givenUp, 0u);
    EXPECT_GE(leftTold, 1);
    EXPECT_TRUE(told.isEmpty());
}

// However long the platform refuses (here through more than three seconds
// of retries), the output gives up nothing by itself: the sender's patience
// is the one that decides.
TEST_F(RetryingOutputTest, WhatWaitsIsKeptForAsLongAsThePlatformRefuses) {
    platform.takes = false;
    ASSERT_TRUE(output.Send(a));
    const int tries = 3000 / RetryingOutput::RetryMs + 100;
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform.tries >= tries || !output.Waiting(); }, RetryPatience));
    EXPECT_TRUE(output.Waiting());
    EXPECT_FALSE(fateFrom(1));
    EXPECT_TRUE(told.isEmpty()) << told.join(" | ").toStdString();

    platform.takes = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !output.Waiting(); }, RetryPatience));
    EXPECT_EQ(platform.took, QList<QByteArray>{a});
}

// A give-up (the sender's patience, a Cancel) and the output's close decide
// what waits at once: without another try at the platform, told once to the
// failure notice with the messages themselves, written in the ledger with
// the reason, and never sent, also once the platform takes again. The output
// writes no log line of it: the notice's receiver does.
TEST_F(RetryingOutputTest, AGiveUpOrACloseDecidesWhatWaitsAtOnceToldOnlyToTheNotice) {
    struct Case {
        const char* name;
        std::function<void(RetryingOutput&)> end;
        QString why;
    };
    const QString patience = QStringLiteral("the MIDI system took nothing for 8 seconds");
    const Case cases[] = {
        {"given up", [&](RetryingOutput& o) { o.GiveUp(patience); }, patience},
        {"closed", [](RetryingOutput& o) { o.Close(); }, QStringLiteral("the MIDI output was closed")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        told.clear();
        lost.clear();
        platform = {};
        platform.takes = false;
        const quint64 first = output.Taken() + 1;
        ASSERT_TRUE(output.Send(a));
        ASSERT_TRUE(output.Send(b));
        const int triesBefore = platform.tries;
        const LogLines log(LogLines::AnyCategory);
        k.end(output);
        EXPECT_EQ(platform.tries, triesBefore) << "tried again";
        EXPECT_FALSE(output.Waiting());
        EXPECT_EQ(told, QStringList{QStringLiteral("2 MIDI message(s) were not sent: %1.").arg(k.why)});
        EXPECT_EQ(lost, (QList<QByteArray>{a, b}));
        ASSERT_TRUE(fateFrom(first));
        EXPECT_EQ(fateFrom(first)->givenUp, 2u);
        EXPECT_EQ(fateFrom(first)->why, k.why);
        EXPECT_TRUE(log.Lines().isEmpty()) << log.Lines().join(" | ").toStdString();

        platform.takes = true;
        ASSERT_TRUE(output.Send(c));
        EXPECT_EQ(platform.took, QList<QByteArray>{c});
        EXPECT_EQ(told.size(), 1);
    }
}

// A message the queue has no room for is refused whole: Send is false,
// nothing of it is sent, and it takes no number.
TEST_F(RetryingOutputTest, AMessageTheQueueHasNoRoomForIsRefusedWhole) {
    platform.takes = false;
    const QByteArray most(RetryingOutput::QueueBytes - 2, '\x01'), three(3, '\x02');
    ASSERT_TRUE(output.Send(most));
    EXPECT_FALSE(output.Send(three));
    EXPECT_EQ(output.Taken(), 1u);
    platform.takes = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !output.Waiting(); }, RetryPatience));
    EXPECT_EQ(platform.took, QList<QByteArray>{most});
    EXPECT_EQ(fateFrom(1)->givenUp, 0u);
}

}  // namespace
