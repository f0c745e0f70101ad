#pragma once
// Messages and questions that must not stop what the editor is doing (those
// told while received MIDI is handled, the question about a received
// playlist dump): shown in the message box "Tessarinum" without making the
// user answer first (not modal), so the reception goes on behind them.
//
// Notices come one at a time: while one is shown the later ones wait in turn
// (at most KeptNotices; any beyond are counted), and the box says how many
// wait. "&OK" shows the next one; "&Cancel" lets every waiting one go. Every
// notice is logged too, a few lines a second at most.
//
// A question has a box of its own with "&OK" and "&NO" (or "&Cancel" and
// "&OK"); the answer (true for OK) goes to the function given when a button is pressed. A question asked
// while one is open replaces it (the open one counts as answered NO).
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/LogLimit.h"

class MesQ;

class NoticeBox : public QObject {
    Q_OBJECT
public:
    static constexpr int KeptNotices = 100;

    explicit NoticeBox(QObject* parent = nullptr);
    ~NoticeBox() override;

    void Post(const QString& text);
    // "&OK" and "&NO", or "&Cancel" and "&OK".
    enum class Buttons { OKNo, CancelOK };
    void Ask(const QString& question, std::function<void(bool)> answer, Buttons buttons = Buttons::OKNo);

    // The boxes (nullptr until first used), for tests.
    MesQ* Box() const { return m_box.get(); }
    MesQ* QuestionBox() const { return m_question.get(); }
    // The notice shown (empty when none) and how many wait behind it.
    QString Shown() const { return m_shown; }
    int Waiting() const { return static_cast<int>(m_waiting.size()) + m_notKept; }

    // The line under the notice that tells how many wait; empty for none.
    static QString WaitingLine(int waiting, int notKept);

private:
    void show();
    void answered(int choice);
    void questionAnswered(int choice);

    std::unique_ptr<MesQ> m_box;
    std::unique_ptr<MesQ> m_question;
    QString m_shown;
    QStringList m_waiting;
    int m_notKept = 0;
    std::function<void(bool)> m_answer;
    LogLimit m_log;
};
