// The box of notices and questions that wait for no answer: over the window
// that asks (or the home window), one notice at a time with a count of those
// waiting, OK for the next, Cancel for none; a question answered through its
// function.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "dialogs/MessageDialog.h"
#include "dialogs/NoticeBox.h"

namespace {

QString label(const MessageDialog* box) { return box ? box->Label->text() : QString(); }

}  // namespace

TEST(NoticeBox, NoticesComeOneAtATimeWithTheCountOfThoseWaiting) {
    QWidget home;
    home.show();
    NoticeBox notices;
    notices.SetHome([&] { return &home; });
    notices.Post("first");  // returns with the box up
    ASSERT_NE(notices.Box(), nullptr);
    EXPECT_TRUE(notices.Box()->isVisible());
    EXPECT_EQ(notices.Box()->parentWidget(), &home);
    EXPECT_EQ(notices.Box()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(label(notices.Box()), "first");
    EXPECT_TRUE(notices.Box()->cmdOK[0]->isHidden());  // nothing waits: no Cancel

    notices.Post("second");
    notices.Post("third");
    EXPECT_EQ(notices.Waiting(), 2);
    EXPECT_EQ(label(notices.Box()), "first\n\n(2 more messages waiting)");
    EXPECT_FALSE(notices.Box()->cmdOK[0]->isHidden());

    notices.Box()->cmdOK[1]->click();  // OK: the next one
    EXPECT_EQ(label(notices.Box()), "second\n\n(1 more message waiting)");
    EXPECT_TRUE(notices.Box()->isVisible());
    notices.Box()->cmdOK[1]->click();
    EXPECT_EQ(label(notices.Box()), "third");
    notices.Box()->cmdOK[1]->click();
    EXPECT_FALSE(notices.Box()->isVisible());
    EXPECT_EQ(notices.Waiting(), 0);

    notices.Post("again");
    EXPECT_TRUE(notices.Box()->isVisible());
    EXPECT_EQ(label(notices.Box()), "again");
}

TEST(NoticeBox, AFloodKeepsAFewAndCountsTheRestAndCancelLetsThemGo) {
    NoticeBox notices;
    const int posted = NoticeBox::KeptNotices + 51;
    for (int i = 0; i < posted; ++i) notices.Post(QString::number(i));
    EXPECT_EQ(notices.Waiting(), posted - 1);
    EXPECT_EQ(label(notices.Box()), QString("0\n\n(%1 more messages waiting, 50 of them only counted)").arg(posted - 1));
    notices.Box()->cmdOK[0]->click();  // Cancel: none of the waiting ones
    EXPECT_FALSE(notices.Box()->isVisible());
    EXPECT_EQ(notices.Waiting(), 0);
}

TEST(NoticeBox, AQuestionIsAnsweredThroughItsFunctionAndANewOneReplacesIt) {
    NoticeBox notices;
    QList<std::pair<int, bool>> answers;
    notices.Ask("Replace?", [&](bool yes) { answers.append({1, yes}); });
    ASSERT_NE(notices.QuestionBox(), nullptr);
    EXPECT_TRUE(notices.QuestionBox()->isVisible());
    EXPECT_FALSE(notices.QuestionBox()->cmdOK[1]->isHidden());  // OK
    EXPECT_FALSE(notices.QuestionBox()->cmdOK[2]->isHidden());  // NO
    EXPECT_TRUE(notices.QuestionBox()->cmdOK[0]->isHidden());

    notices.Ask("Replace now?", [&](bool yes) { answers.append({2, yes}); });
    EXPECT_EQ(answers, (QList<std::pair<int, bool>>{{1, false}}));
    EXPECT_EQ(label(notices.QuestionBox()), "Replace now?");
    notices.QuestionBox()->cmdOK[1]->click();
    EXPECT_EQ(answers, (QList<std::pair<int, bool>>{{1, false}, {2, true}}));
    EXPECT_FALSE(notices.QuestionBox()->isVisible());

    notices.Ask("Replace?", [&](bool yes) { answers.append({3, yes}); });
    notices.QuestionBox()->cmdOK[2]->click();
    EXPECT_EQ(answers.last(), (std::pair<int, bool>{3, false}));
}

// The reply time-out's question: "&Cancel" and "&OK", and the box shows the
// buttons of each question, not those of the one before.
TEST(NoticeBox, ACancelOKQuestionShowsItsOwnButtons) {
    NoticeBox notices;
    QList<bool> answers;
    notices.Ask("Again?", [&](bool yes) { answers.append(yes); }, NoticeBox::Buttons::CancelOK);
    MessageDialog* box = notices.QuestionBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->cmdOK[0]->isHidden());  // Cancel
    EXPECT_FALSE(box->cmdOK[1]->isHidden());  // OK
    EXPECT_TRUE(box->cmdOK[2]->isHidden());   // NO: its place stays empty
    EXPECT_LT(box->cmdOK[0]->x(), box->cmdOK[1]->x());
    box->cmdOK[0]->click();
    EXPECT_EQ(answers, QList<bool>{false});
    notices.Ask("Replace?", [&](bool yes) { answers.append(yes); });
    EXPECT_TRUE(box->cmdOK[0]->isHidden());
    EXPECT_FALSE(box->cmdOK[2]->isHidden());
    box->cmdOK[1]->click();
    EXPECT_EQ(answers, (QList<bool>{false, true}));
}

// A question stands over the window that asks, else over the home window,
// modal to it; with neither, modal to the whole application. A question
// whose window goes unanswered is dropped, and the next one is asked anew.
TEST(NoticeBox, AQuestionStandsOverTheWindowThatAsks) {
    QWidget home;
    home.show();
    auto* asker = new QWidget;
    asker->show();
    NoticeBox notices;
    QList<bool> answers;
    const auto answer = [&](bool yes) { answers.append(yes); };

    notices.Ask("Without a home?", answer);
    EXPECT_EQ(notices.QuestionBox()->parentWidget(), nullptr);
    EXPECT_EQ(notices.QuestionBox()->windowModality(), Qt::ApplicationModal);
    notices.SetHome([&] { return &home; });
    notices.Ask("Over the home window?", answer);
    EXPECT_EQ(notices.QuestionBox()->parentWidget(), &home);
    EXPECT_EQ(notices.QuestionBox()->windowModality(), Qt::WindowModal);
    notices.Ask("Over the window that asks?", answer, NoticeBox::Buttons::OKNo, asker);
    EXPECT_EQ(notices.QuestionBox()->parentWidget(), asker);
    EXPECT_EQ(notices.QuestionBox()->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(notices.QuestionBox()->isVisible());
    EXPECT_EQ(answers, (QList<bool>{false, false}));  // each replaced one counts as NO

    delete asker;  // its question goes with it, unanswered
    EXPECT_EQ(notices.QuestionBox(), nullptr);
    notices.Ask("Again?", answer);
    EXPECT_EQ(answers, (QList<bool>{false, false}));
    notices.QuestionBox()->cmdOK[1]->click();
    EXPECT_EQ(answers, (QList<bool>{false, false, true}));
}

// A question whose window closes ends with it, unanswered, though the window
// itself is not deleted (another box's wait may hold its deletion back); the
// next question is asked anew. A window hidden and shown again at once, as
// one that refuses to close, keeps its question.
TEST(NoticeBox, AQuestionEndsWhenItsWindowClosesEvenIfTheWindowStays) {
    struct Case {
        const char* what;
        bool showsAgain;
    };
    for (const Case& c : {Case{"closed", false}, Case{"refused to close", true}}) {
        SCOPED_TRACE(c.what);
        QWidget asker;
        asker.show();
        NoticeBox notices;
        QList<bool> answers;
        notices.Ask("Request again?", [&](bool yes) { answers.append(yes); }, NoticeBox::Buttons::CancelOK, &asker);
        const QPointer<MessageDialog> box = notices.QuestionBox();
        ASSERT_TRUE(box && box->isVisible());
        asker.close();
        if (c.showsAgain) asker.show();
        // The turn of the event loop after the close.
        bool turned = false;
        QTimer::singleShot(0, [&] { turned = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return turned; }, 5000));
        ASSERT_TRUE(box);
        if (c.showsAgain) {
            EXPECT_TRUE(box->isVisible()) << "the question ended with a window that stands again";
            box->cmdOK[1]->click();
            EXPECT_EQ(answers, QList<bool>{true});
            continue;
        }
        EXPECT_FALSE(box->isVisible()) << "the question outlived its window";
        notices.Ask("Next?", [&](bool yes) { answers.append(yes); });
        EXPECT_TRUE(answers.isEmpty()) << "the question of the closed window was answered";
    }
}
