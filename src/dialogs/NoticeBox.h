#pragma once
// Messages and questions that must not stop what the editor is doing (those
// told while received MIDI is handled, the question about a received
// playlist dump, the questions of the transfer windows): shown in the
// message box "Tessarinum" without waiting for the answer (no event loop of
// their own), so the reception goes on behind them.
//
// Each box stands over the window that asks, modal to it, or over the home
// window (the main window) when no window asks, and always over the latest
// modal window: it can be answered whatever else is open. Without either
// window it is modal to the whole application.
//
// Notices come one at a time: while one is shown the later ones wait in turn
// (at most KeptNotices; any beyond are counted), and the box says how many
// wait. "&OK" shows the next one; "&Cancel" lets every waiting one go. Every
// notice is logged too, a few lines a second at most.
//
// A question has a box of its own with "&OK" and "&NO" (or "&Cancel" and
// "&OK"); the answer (true for OK) goes to the function given when a button
// is pressed. A question asked while one is open replaces it (the open one
// counts as answered NO). A question whose window closes before it is
// answered ends with it and is dropped unanswered, also while the window's
// deletion is held back.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/LogLimit.h"

class MessageDialog;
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
    // by no window).
    enum class Buttons { OKNo, CancelOK };
    void Ask(const QString& question, std::function<void(bool)> answer, Buttons buttons = Buttons::OKNo,
             QWidget* asker = nullptr);

    // The boxes (nullptr until first used), for tests.
    MessageDialog* Box() const;
    MessageDialog* QuestionBox() const;
    // The notice shown (empty when none) and how many wait behind it.
    QString Shown() const { return m_shown; }
    int Waiting() const { return static_cast<int>(m_waiting.size()) + m_notKept; }

    // The line under the notice that tells how many wait; empty for none.
    static QString WaitingLine(int waiting, int notKept);

private:
    QWidget* home() const { return m_home ? m_home() : nullptr; }
    // A box over the window (none: over every window) in place of the one
    // kept, which goes.
    MessageDialog* newBox(QPointer<MessageDialog>& box, QWidget* over);
    static void showOnTop(MessageDialog& box);
    void show();
    void answered(int choice);
    void questionAnswered(int choice);

    std::function<QWidget*()> m_home;
    QPointer<MessageDialog> m_box;
    QPointer<MessageDialog> m_question;
    QString m_shown;
    QStringList m_waiting;
    int m_notKept = 0;
    std::function<void(bool)> m_answer;
    LogLimit m_log;
};
