// The box of notices and questions that wait for no answer: a question over
// the window that asks (or the home window), a notice over the window in use
// (moving to the home window when that one closes), one notice at a time
// with a count of those waiting, OK for the next, Cancel for none; questions
// side by side, each answered through its function by a click on its own
// box, or ended unanswered with its window or by its asker; each box beside
// its window where the screen allows, off the other boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "WindowActivation.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/NoticeBox.h"

namespace {

QString label(const MessageDialog* box) { return box ? box->Label->text() : QString(); }

// A click as the mouse gives it, through the box's window: a box that a
// modal one blocks never gets it.
void click(QWidget* control) {
    QWidget* window = control->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control->mapTo(window, control->rect().center()));
}

QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Where a control is on the screen.
QRect onScreen(const QWidget& control) { return QRect(control.mapToGlobal(QPoint(0, 0)), control.size()); }

// A window shown where given (its inside), with a status line along its foot
// as the transfer windows have.
struct WindowWithALine {
    explicit WindowWithALine(const QRect& inside) : line(new QLabel(QStringLiteral("U1 P 21 not sent"), &window)) {
        window.setGeometry(inside);
        line->setGeometry(10, inside.height() - 30, inside.width() - 20, 17);
        window.show();
    }
    QWidget window;
    QLabel* line;
};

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

// A notice no longer true goes without an answer: alone, the box goes; shown
// before others, the next one shows; waiting, it leaves the count.
TEST(NoticeBox, ANoticeWithdrawnGoesWithoutAnAnswer) {
    struct Case {
        const char* name;
        QStringList posted;
        QString withdrawn;
        QString shown;  // then; empty: no box
    };
    const Case cases[] = {
        {"alone", {"gone"}, "gone", ""},
        {"before another", {"gone", "next"}, "gone", "next"},
        {"waiting", {"first", "gone", "last"}, "gone", "first\n\n(1 more message waiting)"},
        {"never posted", {"first"}, "other", "first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget home;
        home.show();
        NoticeBox notices;
        notices.SetHome([&] { return &home; });
        for (const QString& text : c.posted) notices.Post(text);
        notices.Withdraw(c.withdrawn);
        EXPECT_EQ(notices.Box()->isVisible(), !c.shown.isEmpty());
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(label(notices.Box()), c.shown);
        }
    }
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

// A question asked while another is open stands beside it, each over the
// window that asks: none is answered for the user, and each takes the click
// on its own box alone. Over two windows they are answered in either order;
// over one window the later stands in front, modal over the earlier, which
// takes its click once the later is answered.
TEST(NoticeBox, ASecondQuestionStandsBesideTheFirstAndEachTakesOnlyItsOwnClick) {
    struct Case {
        const char* what;
        bool sameWindow;
        bool laterFirst;  // the later question answered first
    };
    const Case cases[] = {
        {"over two windows, the earlier answered first", false, false},
        {"over two windows, the later answered first", false, true},
        {"over one window, the earlier clicked first", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget home;
        home.show();
        QWidget receive;
        receive.show();
        NoticeBox notices;
        notices.SetHome([&] { return &home; });
        QList<std::pair<int, bool>> answers;
        notices.Ask("Replace the playlists?", [&](bool yes) { answers.append({1, yes}); });
        const QPointer<MessageDialog> earlier = notices.QuestionBox();
        notices.Ask("Request again?", [&](bool yes) { answers.append({2, yes}); }, NoticeBox::Buttons::CancelOK,
                    c.sameWindow ? nullptr : &receive);
        const QPointer<MessageDialog> later = notices.QuestionBox();
        EXPECT_EQ(answers, (QList<std::pair<int, bool>>{})) << "a question was answered for the user";
        ASSERT_TRUE(earlier && later);
        ASSERT_NE(earlier, later) << "the later question took the earlier's box";
        EXPECT_EQ(label(earlier), "Replace the playlists?");
        EXPECT_EQ(label(later), "Request again?");
        EXPECT_FALSE(earlier->cmdOK[2]->isHidden());  // each keeps its own buttons
        EXPECT_TRUE(later->cmdOK[2]->isHidden());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(earlier));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(later));

        if (c.laterFirst) {
            click(later->cmdOK[0]);  // Cancel
            EXPECT_EQ(answers, (QList<std::pair<int, bool>>{{2, false}}));
            EXPECT_TRUE(earlier->isVisible());
            click(earlier->cmdOK[1]);  // OK
            EXPECT_EQ(answers, (QList<std::pair<int, bool>>{{2, false}, {1, true}}));
        } else {
            click(earlier->cmdOK[1]);  // OK
            if (c.sameWindow) {
                EXPECT_TRUE(answers.isEmpty()) << "the earlier question took a click under the later";
                EXPECT_TRUE(earlier->isVisible());
                click(later->cmdOK[0]);
                click(earlier->cmdOK[1]);
                EXPECT_EQ(answers, (QList<std::pair<int, bool>>{{2, false}, {1, true}}));
            } else {
                EXPECT_EQ(answers, (QList<std::pair<int, bool>>{{1, true}}));
                EXPECT_TRUE(later->isVisible());
                click(later->cmdOK[0]);
                EXPECT_EQ(answers, (QList<std::pair<int, bool>>{{1, true}, {2, false}}));
            }
        }
        EXPECT_FALSE(earlier && earlier->isVisible());
        EXPECT_FALSE(later && later->isVisible());
        EXPECT_EQ(notices.QuestionBox(), nullptr);
    }
}

// The asker ends its question (the run it asks about is over): the box goes
// unanswered and the other questions stand; ended after its answer, nothing
// more happens.
TEST(NoticeBox, AQuestionItsAskerEndsGoesUnansweredAndLeavesTheOthers) {
    QWidget home;
    home.show();
    NoticeBox notices;
    notices.SetHome([&] { return &home; });
    QList<std::pair<int, bool>> answers;
    const NoticeBox::EndQuestion endFirst = notices.Ask("Replace?", [&](bool yes) { answers.append({1, yes}); });
    const QPointer<MessageDialog> first = notices.QuestionBox();
    const NoticeBox::EndQuestion endSecond =
        notices.Ask("Again?", [&](bool yes) { answers.append({2, yes}); }, NoticeBox::Buttons::CancelOK);
    const QPointer<MessageDialog> second = notices.QuestionBox();
    ASSERT_TRUE(first && second && endFirst && endSecond);

    endSecond();
    EXPECT_FALSE(second && second->isVisible());
    EXPECT_TRUE(answers.isEmpty()) << "an ended question was answered";
    EXPECT_EQ(notices.QuestionBox(), first.data());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    click(first->cmdOK[2]);  // NO
    EXPECT_EQ(answers, (QList<std::pair<int, bool>>{{1, false}}));
    endFirst();
    endSecond();
    EXPECT_EQ(answers, (QList<std::pair<int, bool>>{{1, false}}));
    EXPECT_EQ(notices.QuestionBox(), nullptr);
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
    box = notices.QuestionBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->cmdOK[0]->isHidden());
    EXPECT_FALSE(box->cmdOK[2]->isHidden());
    box->cmdOK[1]->click();
    EXPECT_EQ(answers, (QList<bool>{false, true}));
}

// A question stands over the window that asks, else over the home window,
// modal to it; with neither, modal to the whole application. A question
// whose window goes unanswered is dropped; the others stand.
TEST(NoticeBox, AQuestionStandsOverTheWindowThatAsks) {
    QWidget home;
    home.show();
    auto* asker = new QWidget;
    asker->show();
    NoticeBox notices;
    QList<int> answers;

    notices.Ask("Without a home?", [&](bool) { answers.append(1); });
    const QPointer<MessageDialog> nowhere = notices.QuestionBox();
    EXPECT_EQ(nowhere->parentWidget(), nullptr);
    EXPECT_EQ(nowhere->windowModality(), Qt::ApplicationModal);
    nowhere->cmdOK[1]->click();
    notices.SetHome([&] { return &home; });
    notices.Ask("Over the home window?", [&](bool) { answers.append(2); });
    const QPointer<MessageDialog> overHome = notices.QuestionBox();
    EXPECT_EQ(overHome->parentWidget(), &home);
    EXPECT_EQ(overHome->windowModality(), Qt::WindowModal);
    notices.Ask("Over the window that asks?", [&](bool) { answers.append(3); }, NoticeBox::Buttons::OKNo, asker);
    const QPointer<MessageDialog> overAsker = notices.QuestionBox();
    EXPECT_EQ(overAsker->parentWidget(), asker);
    EXPECT_EQ(overAsker->windowModality(), Qt::WindowModal);
    EXPECT_EQ(notices.Questions(), (QList<MessageDialog*>{overHome, overAsker}));
    EXPECT_EQ(answers, QList<int>{1});

    delete asker;  // its question goes with it, unanswered
    EXPECT_FALSE(overAsker);
    EXPECT_EQ(notices.Questions(), QList<MessageDialog*>{overHome});
    overHome->cmdOK[1]->click();
    EXPECT_EQ(answers, (QList<int>{1, 2}));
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
        if (c.showsAgain) {
            ASSERT_TRUE(box);
            EXPECT_TRUE(box->isVisible()) << "the question ended with a window that stands again";
            box->cmdOK[1]->click();
            EXPECT_EQ(answers, QList<bool>{true});
            continue;
        }
        EXPECT_FALSE(box && box->isVisible()) << "the question outlived its window";
        notices.Ask("Next?", [&](bool yes) { answers.append(yes); });
        EXPECT_TRUE(answers.isEmpty()) << "the question of the closed window was answered";
    }
}

// A notice stands over the window the user works in, the active one, so
// that showing it brings no other window up over that one; over the home
// window when the home window is active, or when a question's box is (a
// notice over the question's window would hide behind the question).
TEST(NoticeBox, ANoticeStandsOverTheWindowInUse) {
    enum Active { Other, Home, Question };
    struct Case {
        const char* what;
        Active active;
        Active over;
    };
    const Case cases[] = {
        {"another window active", Other, Other},
        {"the home window active", Home, Home},
        {"a question's box active", Question, Home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget home;
        home.show();
        QWidget other;
        other.show();
        NoticeBox notices;
        notices.SetHome([&] { return &home; });
        QWidget* active = c.active == Home ? &home : &other;
        if (c.active == Question) {
            notices.Ask("Request again?", [](bool) {}, NoticeBox::Buttons::CancelOK, &other);
            active = notices.QuestionBox();
        }
        ASSERT_TRUE(Activate(active));
        notices.Post("told");
        ASSERT_TRUE(notices.Box() && notices.Box()->isVisible());
        EXPECT_EQ(notices.Box()->parentWidget(), c.over == Home ? &home : &other);
        EXPECT_EQ(notices.Box()->windowModality(), Qt::WindowModal);
        EXPECT_EQ(label(notices.Box()), "told");
    }
}

// The window a notice stands over closes, or is deleted, while the notice
// shows: the notice and those waiting, also one posted just then, move to
// the home window. A window that refuses to close (hidden and shown again at
// once) keeps its notice.
TEST(NoticeBox, ANoticeWhoseWindowClosesMovesToTheHomeWindow) {
    enum Ending { Closed, Deleted, RefusedToClose };
    struct Case {
        const char* what;
        Ending ending;
    };
    for (const Case& c : {Case{"closed", Closed}, Case{"deleted", Deleted}, Case{"refused to close", RefusedToClose}}) {
        SCOPED_TRACE(c.what);
        QWidget home;
        home.show();
        auto* window = new QWidget;
        window->show();
        ASSERT_TRUE(Activate(window));
        NoticeBox notices;
        notices.SetHome([&] { return &home; });
        notices.Post("first");
        notices.Post("second");
        ASSERT_EQ(notices.Box()->parentWidget(), window);
        QWidget* expectedOver = &home;
        switch (c.ending) {
        case Closed: window->close(); break;
        case Deleted: delete window; window = nullptr; break;
        case RefusedToClose:
            window->close();
            window->show();
            expectedOver = window;
            break;
        }
        notices.Post("third");
        // The turn of the event loop after the close.
        bool turned = false;
        QTimer::singleShot(0, [&] { turned = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return turned; }, 5000));
        ASSERT_NE(notices.Box(), nullptr) << "the notice went with its window";
        EXPECT_TRUE(notices.Box()->isVisible()) << "the notice went with its window";
        EXPECT_EQ(notices.Box()->parentWidget(), expectedOver);
        EXPECT_EQ(notices.Box()->windowModality(), Qt::WindowModal);
        EXPECT_EQ(label(notices.Box()), "first\n\n(2 more messages waiting)");
        notices.Box()->cmdOK[1]->click();
        EXPECT_EQ(label(notices.Box()), "second\n\n(1 more message waiting)");
        delete window;
    }
}

// A notice or a question stands beside the window it speaks of where the
// screen has room, so that the window's line is read beside it: below the
// window, else above it, else at its side; over a window the screen holds no
// room around, it covers the window's middle, not its line. Always wholly on
// the screen.
TEST(NoticeBox, ABoxLeavesTheLineOfItsWindowInSight) {
    enum Side { Below, Above, Right, Over };
    struct Case {
        const char* what;
        QRect inside;  // of the window
        Side side;
    };
    const QRect a = available();
    const QSize small(425, 107);
    const Case cases[] = {
        {"a small window in the middle", QRect(a.center() - QPoint(212, 53), small), Below},
        {"a small window at the screen's foot", QRect(QPoint(a.center().x() - 212, a.bottom() - 120), small), Above},
        {"a window as tall as the screen", QRect(a.left() + 10, a.top() + 30, 1024, a.height() - 40), Right},
        {"a window as large as the screen", a.adjusted(10, 30, -10, -10), Over},
    };
    for (const Case& c : cases) {
        for (const bool question : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (question ? ", a question" : ", a notice"));
            WindowWithALine speaking(c.inside);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&speaking.window));
            NoticeBox notices;
            notices.SetHome([&] { return &speaking.window; });
            if (question)
                notices.Ask("Request again?", [](bool) {}, NoticeBox::Buttons::CancelOK, &speaking.window);
            else
                notices.Post("2 MIDI message(s) were not sent");
            MessageDialog* box = question ? notices.QuestionBox() : notices.Box();
            ASSERT_TRUE(box && box->isVisible());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
            const QRect placed = box->frameGeometry(), window = speaking.window.frameGeometry();
            EXPECT_TRUE(a.contains(placed)) << "off the screen";
            EXPECT_FALSE(placed.intersects(onScreen(*speaking.line))) << "the box covers the window's line";
            switch (c.side) {
            case Below: EXPECT_GT(placed.top(), window.bottom()); break;
            case Above: EXPECT_LT(placed.bottom(), window.top()); break;
            case Right: EXPECT_GT(placed.left(), window.right()); break;
            case Over: EXPECT_TRUE(window.contains(placed)); break;
            }
        }
    }
}

// Boxes standing at once cover none of each other, so that each one's
// buttons are in sight: two questions over one window, over two windows in
// either order, a notice beside a question. Each lies wholly on the screen.
TEST(NoticeBox, BoxesStandingAtOnceCoverNoneOfEachOther) {
    enum Ask { HomeQuestion, SmallQuestion, HomeNotice };
    struct Case {
        const char* what;
        QList<Ask> asked;
    };
    const Case cases[] = {
        {"two questions over one window", {HomeQuestion, HomeQuestion}},
        {"over two windows, the small one's first", {SmallQuestion, HomeQuestion}},
        {"over two windows, the large one's first", {HomeQuestion, SmallQuestion}},
        {"a question and a notice", {SmallQuestion, HomeNotice, HomeQuestion}},
    };
    const QRect a = available();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The main window as large as the screen, a transfer window in its middle.
        WindowWithALine home(a.adjusted(10, 30, -10, -10));
        WindowWithALine small(QRect(a.center() - QPoint(212, 53), QSize(425, 107)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&home.window));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&small.window));
        home.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&home.window));
        NoticeBox notices;
        notices.SetHome([&] { return &home.window; });
        QList<MessageDialog*> boxes;
        for (const Ask ask : c.asked) {
            if (ask == HomeNotice) {
                notices.Post("told");
                boxes << notices.Box();
                continue;
            }
            notices.Ask("Replace?", [](bool) {}, NoticeBox::Buttons::OKNo, ask == SmallQuestion ? &small.window : nullptr);
            boxes << notices.QuestionBox();
        }
        for (MessageDialog* box : boxes) ASSERT_TRUE(box && QTest::qWaitForWindowExposed(box));
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(a.contains(boxes[i]->frameGeometry())) << i << " is off the screen";
            for (qsizetype j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i]->frameGeometry().intersects(boxes[j]->frameGeometry()))
                    << j << " covers " << i;
        }
    }
}
