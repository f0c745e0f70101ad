#pragma once
// Messages and questions that must not stop what the editor is doing (those
// told while received MIDI is handled, the question about a received
// playlist dump, the questions of the transfer windows): shown in the
// message box "Tessarinum" without waiting for the answer (no event loop of
// their own), so the reception goes on behind them.
//
// Each box stands over a window, modal to it, and always over the latest
// modal window: it can be answered whatever else is open. Without a window
// it is modal to the whole application. A question stands over the window
// that asks, or over the home window (the main window) when no window asks.
// A notice stands over the window of the editor the user works in (the
// active one, unless that is one of these boxes), else over the home
// window: showing it brings no other window up over the one in use. When
// that window closes or goes while the notice shows, the notice and those
// waiting move to the home window. A box stands beside its window where the
// screen allows, so that what the window says stays in sight, and off the
// other boxes (dialogs/BoxPlace). Notices and questions are put in front by
// one route (controls/BoxInFront): no other window of the editor hides an
// open box, whichever the user brings up, a box brings no window up with it,
// and it takes the keys whenever the window it stands over is made active.
//
// Notices come one at a time: while one is shown the later ones wait in turn
// (at most KeptNotices; any beyond are counted), and the box says how many
// wait. "&OK" shows the next one; "&Cancel" lets every waiting one go. Every
// notice is logged too, a few lines a second at most.
//
// Each question has a box of its own with "&OK" and "&NO" (or "&Cancel" and
// "&OK"); the answer (true for OK) goes to the function given when one of its
// buttons is pressed, and only then. A question asked while others are open
// stands beside them, each over its own window: they are about different
// things (the playlists received, a run of the "Receive" window), so none
// waits unseen behind another, none is answered for the user, and they are
// answered in any order (over one window the latest is modal over the
// others). A question whose window closes before it is answered ends with it and is
// dropped unanswered, also while the window's deletion is held back; so does
// one its asker ends (the run it asks about is over).
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/LogLimit.h"

class MessageDialog;
class QSize;
class QWidget;

class NoticeBox : public QObject {
    Q_OBJECT
public:
    static constexpr int KeptNotices = 100;

    explicit NoticeBox(QObject* parent = nullptr);
    ~NoticeBox() override;

    // The window the boxes stand over when no window asks (none: the whole
    // application).
    void SetHome(std::function<QWidget*()> home) { m_home = std::move(home); }

    void Post(const QString& text);
    // A notice that is no longer true goes without an answer: the next one
    // waiting shows in its place, or the box goes.
    void Withdraw(const QString& text);
    // "&OK" and "&NO", or "&Cancel" and "&OK"; asked by the window given (none:
    // by no window). Returns what ends the question unanswered while it is
    // open: its box goes and the answer's function is never called.
    enum class Buttons { OKNo, CancelOK };
    using EndQuestion = std::function<void()>;
    EndQuestion Ask(const QString& question, std::function<void(bool)> answer, Buttons buttons = Buttons::OKNo,
                    QWidget* asker = nullptr);

    // The notices' box (nullptr until first used), for tests.
    MessageDialog* Box() const;
    // The boxes of the questions open, in the order asked, and the latest of
    // them (nullptr when none), for tests.
    QList<MessageDialog*> Questions() const;
    MessageDialog* QuestionBox() const;
    // The notice shown (empty when none) and how many wait behind it.
    QString Shown() const { return m_shown; }
    int Waiting() const { return static_cast<int>(m_waiting.size()) + m_notKept; }

    // The line under the notice that tells how many wait; empty for none.
    static QString WaitingLine(int waiting, int notKept);

private:
    QWidget* home() const { return m_home ? m_home() : nullptr; }
    // The window a notice posted now stands over.
    QWidget* working() const;
    // The notices' box stands over the window given, made anew when it
    // stood elsewhere.
    void standOver(QWidget* over);
    // The window the notices' box stood over has closed, or gone, or shows
    // again: the notice moves to the home window, or stays.
    void overClosed();
    // A box over the window, modal to it (none: over every window).
    static MessageDialog* newBox(QWidget* over);
    // Shows the box placed (placed anew when what it says changed its size
    // from shownSize), in front of the editor's windows.
    void showPlaced(MessageDialog& box, const QSize& shownSize);
    void place(MessageDialog& box) const;
    void show();
    void answered(int choice);

    std::function<QWidget*()> m_home;
    QPointer<MessageDialog> m_box;
    // Set from the closing of the window the notices' box stands over until
    // the notice has moved: later notices wait for it.
    bool m_moveDue = false;
    QList<QPointer<MessageDialog>> m_questions;
    QString m_shown;
    QStringList m_waiting;
    int m_notKept = 0;
    LogLimit m_log;
};
