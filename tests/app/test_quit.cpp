// The quit sequence: the question, the mark of a confirmed quit, the saves each on its own and the
// one message naming what was not written.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/QuitSequence.h"

namespace {

class Quit : public ::testing::Test {
protected:
    QuitSequence road;

    // Five saves in order; the one named `failing` fails the way given.
    QList<QuitSteps::SaveStep> steps(const QString& failing, bool throws) {
        QList<QuitSteps::SaveStep> out;
        for (const char* f : {"qordsiph12.ini", "Zu12lib.ini", "vedav12.dat", "vedav12fk.dat", "Tessarinepro.ini"}) {
            const QString file = QString::fromLatin1(f);
            out.append({file, [this, file, failing, throws](QString& why) {
                            ran << file;
                            if (file != failing) return true;
                            if (throws) throw std::runtime_error("disk full");
                            why = QStringLiteral("The disk is full.");
                            return false;
                        }});
        }
        return out;
    }
    QStringList ran, told;
    int asked = 0;
};

}  // namespace

TEST_F(Quit, OneFailingSaveSkipsNoOtherAndIsNamed) {
    for (bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "throws" : "returns false");
        road = QuitSequence();
        ran.clear();
        told.clear();
        const bool cancel =
            road.Run([] { return true; }, steps("Zu12lib.ini", throws), [&](const QString& m) { told << m; });
        EXPECT_FALSE(cancel);
        EXPECT_TRUE(road.Quited());
        EXPECT_EQ(ran, (QStringList{"qordsiph12.ini", "Zu12lib.ini", "vedav12.dat", "vedav12fk.dat", "Tessarinepro.ini"}));
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains("Zu12lib.ini"));
        EXPECT_FALSE(told[0].contains("vedav12.dat"));
        // A save that said why has its reason beside its name.
        EXPECT_EQ(told[0].contains("Zu12lib.ini: The disk is full."), !throws) << told[0].toStdString();
    }
}

TEST_F(Quit, NoSavesNothingAndAsksAgain) {
    auto no = [&] { return ++asked, false; };
    EXPECT_TRUE(road.Run(no, steps({}, false), {}));
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_FALSE(road.Quited());
    EXPECT_TRUE(road.Run(no, steps({}, false), {}));
    EXPECT_EQ(asked, 2);
}

TEST_F(Quit, QuestionAndSavesHappenOnce) {
    auto yes = [&] { return ++asked, true; };
    int told = 0;
    EXPECT_FALSE(road.Run(yes, steps({}, false), [&](const QString&) { ++told; }));
    // The main window's close request after the application's: no question,
    // no second save.
    EXPECT_FALSE(road.Run(yes, steps({}, false), {}));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ran.size(), 5);
    EXPECT_EQ(told, 0);  // everything written: no message
}

TEST_F(Quit, ACloseRequestWhileTheQuestionIsOpenIsRefused) {
    bool inner = false;
    auto yes = [&] {
        ++asked;
        inner = road.Run([&] { return ++asked, true; }, steps({}, false), {});
        return true;
    };
    EXPECT_FALSE(road.Run(yes, steps({}, false), {}));
    EXPECT_TRUE(inner);  // cancelled, not asked
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ran.size(), 5);
}

TEST_F(Quit, ATerminalSignalSavesWithoutAsking) {
    EXPECT_FALSE(road.Run({}, steps({}, false), {}));
    EXPECT_EQ(ran.size(), 5);
    EXPECT_TRUE(road.Quited());
}
