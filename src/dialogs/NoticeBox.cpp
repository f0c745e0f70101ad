#include "dialogs/NoticeBox.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "controls/BoxOverWindow.h"
#include "dialogs/MessageDialog.h"

NoticeBox::NoticeBox(QObject* parent) : QObject(parent), m_log(5, 1000) {}

NoticeBox::~NoticeBox() {
    m_answer = {};
    delete m_question.data();
    delete m_box.data();
}

MessageDialog* NoticeBox::Box() const { return m_box.data(); }
MessageDialog* NoticeBox::QuestionBox() const { return m_question.data(); }

MessageDialog* NoticeBox::newBox(QPointer<MessageDialog>& box, QWidget* over) {
    delete box.data();
    auto* made = new MessageDialog(over);
    // Never waited for: shown, and the answer comes through finished.
    made->setWindowModality(over ? Qt::WindowModal : Qt::ApplicationModal);
    box = made;
    return made;
}

void NoticeBox::showOnTop(MessageDialog& box) {
    if (!box.isVisible()) box.show();
    box.raise();
}

QString NoticeBox::WaitingLine(int waiting, int notKept) {
    if (waiting <= 0) return {};
    QString line = waiting == 1 ? QStringLiteral("(1 more message waiting") : QStringLiteral("(%1 more messages waiting").arg(waiting);
    if (notKept > 0) line += QStringLiteral(", %1 of them only counted").arg(notKept);
    return line + QLatin1Char(')');
}

void NoticeBox::Post(const QString& text) {
    if (m_log.Allow()) {
        if (m_log.Held())
            qWarning().noquote() << "notice:" << text << QStringLiteral("(and %1 more not logged)").arg(m_log.Held());
        else
            qWarning().noquote() << "notice:" << text;
    }
    if (m_shown.isEmpty() || !m_box || !m_box->isVisible()) {
        m_shown = text;
        if (QWidget* over = home(); !m_box || m_box->parentWidget() != over) {
            MessageDialog* box = newBox(m_box, over);
            connect(box, &QDialog::finished, this, [this, box] { answered(box->Choice()); });
        }
    } else if (m_waiting.size() < KeptNotices) {
        m_waiting << text;
    } else {
        ++m_notKept;
    }
    show();
}

void NoticeBox::Withdraw(const QString& text) {
    m_waiting.removeAll(text);
    if (!m_box || !m_box->isVisible()) return;
    if (m_shown == text) {
        if (m_waiting.isEmpty()) {
            m_shown.clear();
            m_notKept = 0;
            m_box->hide();
            return;
        }
        m_shown = m_waiting.takeFirst();
    }
    show();
}

void NoticeBox::show() {
    const int waiting = Waiting();
    const QString line = WaitingLine(waiting, m_notKept);
    m_box->Prepare(line.isEmpty() ? m_shown : m_shown + QStringLiteral("\n\n") + line, waiting > 0, true, false);
    showOnTop(*m_box);
}

void NoticeBox::answered(int choice) {
    // OK: the next one; Cancel: none of the waiting ones.
    if (choice == 0 || m_waiting.isEmpty()) {
        m_waiting.clear();
        m_notKept = 0;
        m_shown.clear();
        return;
    }
    m_shown = m_waiting.takeFirst();
    if (m_waiting.isEmpty()) m_notKept = 0;
    show();
}

void NoticeBox::Ask(const QString& question, std::function<void(bool)> answer, Buttons buttons, QWidget* asker) {
    if (m_answer) std::exchange(m_answer, {})(false);
    QWidget* over = asker ? asker : home();
    if (!m_question || m_question->parentWidget() != over) {
        MessageDialog* box = newBox(m_question, over);
        connect(box, &QDialog::finished, this, [this, box] { questionAnswered(box->Choice()); });
        // Gone with the window that asked, closed or deleted: nobody is left
        // to answer.
        connect(box, &QObject::destroyed, this, [this] { m_answer = {}; });
        new BoxOverWindow(*box, over, [this] { m_answer = {}; }, box);
    }
    m_answer = std::move(answer);
    m_question->Prepare(question, buttons == Buttons::CancelOK, true, buttons == Buttons::OKNo);
    showOnTop(*m_question);
}

void NoticeBox::questionAnswered(int choice) {
    if (auto answer = std::exchange(m_answer, {})) answer(choice == 1);
}
