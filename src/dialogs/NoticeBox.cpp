#include "dialogs/NoticeBox.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <utility>

#include "controls/BoxOverWindow.h"
#include "dialogs/MessageDialog.h"

namespace {

// Tells when the window it watches is hidden: closed, or on its way out (a
// window deleted while shown is hidden first). A minimised window is not
// hidden.
class WindowHidden final : public QObject {
public:
    WindowHidden(QWidget& window, std::function<void()> hidden, QObject* parent)
        : QObject(parent), m_hidden(std::move(hidden)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && static_cast<QWidget*>(watched)->isHidden()) m_hidden();
        return false;
    }

private:
    std::function<void()> m_hidden;
};

}  // namespace

NoticeBox::NoticeBox(QObject* parent) : QObject(parent), m_log(5, 1000) {}

NoticeBox::~NoticeBox() {
    // Their answers go with them, uncalled.
    for (const QPointer<MessageDialog>& question : std::as_const(m_questions)) delete question.data();
    delete m_box.data();
}

MessageDialog* NoticeBox::Box() const { return m_box.data(); }

QList<MessageDialog*> NoticeBox::Questions() const {
    // Answered or ended: hidden, and deleted at the next turn.
    QList<MessageDialog*> open;
    for (const QPointer<MessageDialog>& question : m_questions)
        if (question && !question->isHidden()) open << question.data();
    return open;
}

MessageDialog* NoticeBox::QuestionBox() const {
    const QList<MessageDialog*> open = Questions();
    return open.isEmpty() ? nullptr : open.last();
}

MessageDialog* NoticeBox::newBox(QWidget* over) {
    auto* made = new MessageDialog(over);
    // Never waited for: shown, and the answer comes through finished.
    made->setWindowModality(over ? Qt::WindowModal : Qt::ApplicationModal);
    return made;
}

void NoticeBox::showOnTop(MessageDialog& box) {
    if (!box.isVisible()) box.show();
    box.raise();
}

void NoticeBox::raiseQuestions() {
    const QList<MessageDialog*> open = Questions();
    for (MessageDialog* question : open) question->raise();
    if (open.isEmpty() && m_watching) {
        QCoreApplication::instance()->removeEventFilter(this);
        m_watching = false;
    }
}

void NoticeBox::watchWindows() {
    if (m_watching) return;
    QCoreApplication::instance()->installEventFilter(this);
    m_watching = true;
}

bool NoticeBox::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (m_raiseDue || !watched->isWindowType() ||
        (type != QEvent::MouseButtonPress && type != QEvent::FocusIn && type != QEvent::Expose))
        return false;
    const auto* window = static_cast<QWindow*>(watched);
    if (window->type() == Qt::Popup || window->type() == Qt::ToolTip) return false;
    for (const MessageDialog* question : Questions())
        if (question->windowHandle() == window) return false;
    // After the window manager has raised the window (it raises a window
    // before the press reaches it) and the window has done what the event
    // asks.
    m_raiseDue = true;
    QTimer::singleShot(0, this, [this] {
        m_raiseDue = false;
        raiseQuestions();
    });
    return false;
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
    if (!m_moveDue && (m_shown.isEmpty() || !m_box || !m_box->isVisible())) {
        m_shown = text;
        standOver(working());
    } else if (m_waiting.size() < KeptNotices) {
        m_waiting << text;
    } else {
        ++m_notKept;
    }
    show();
}

QWidget* NoticeBox::working() const {
    QWidget* active = QApplication::activeWindow();
    // A notice over a question would hide behind it.
    if (!active || active == m_box || m_questions.contains(active)) return home();
    return active;
}

void NoticeBox::standOver(QWidget* over) {
    if (m_box && m_box->parentWidget() == over) return;
    if (m_box) {
        m_box->disconnect(this);
        m_box->hide();
        m_box->deleteLater();
    }
    MessageDialog* box = newBox(over);
    m_box = box;
    connect(box, &QDialog::finished, this, [this, box] { answered(box->Choice()); });
    if (!over || over == home()) return;
    // Closed at once or held back, the window may still be on its way out:
    // the notice moves once it is gone.
    const auto closing = [this] {
        if (m_shown.isEmpty()) return;
        m_moveDue = true;
        QTimer::singleShot(0, this, &NoticeBox::overClosed);
    };
    new WindowHidden(*over, closing, box);
}

void NoticeBox::overClosed() {
    if (!m_moveDue) return;
    m_moveDue = false;
    if (m_shown.isEmpty()) return;  // answered or withdrawn meanwhile
    // A window that refuses to close is shown again at once and keeps its
    // notice.
    const QWidget* over = m_box ? m_box->parentWidget() : nullptr;
    if (!over || over->isHidden()) standOver(home());
    show();
}

void NoticeBox::Withdraw(const QString& text) {
    m_waiting.removeAll(text);
    if (!m_moveDue && (!m_box || !m_box->isVisible())) return;
    if (m_shown == text) {
        if (m_waiting.isEmpty()) {
            m_shown.clear();
            m_notKept = 0;
            if (m_box) m_box->hide();
            return;
        }
        m_shown = m_waiting.takeFirst();
    }
    show();
}

void NoticeBox::show() {
    // A notice on its way to the home window shows there.
    if (m_moveDue || !m_box) return;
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

NoticeBox::EndQuestion NoticeBox::Ask(const QString& question, std::function<void(bool)> answer, Buttons buttons,
                                      QWidget* asker) {
    QWidget* over = asker ? asker : home();
    MessageDialog* box = newBox(over);
    m_questions.removeAll(nullptr);
    m_questions << box;
    // Taken once: by a button of this box, else by nobody.
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(answer));
    const QPointer<MessageDialog> held(box);
    EndQuestion end = [pending, held, self = QPointer<NoticeBox>(this)] {
        *pending = {};
        if (!held || held->isHidden()) return;
        held->hide();
        held->deleteLater();
        if (self) self->raiseQuestions();
    };
    connect(box, &QDialog::finished, this, [this, pending, held] {
        const bool yes = held && held->Choice() == 1;
        if (held) held->deleteLater();
        raiseQuestions();
        if (auto taken = std::exchange(*pending, {})) taken(yes);
    });
    // Gone with the window that asked, closed or deleted: nobody is left to
    // answer.
    new BoxOverWindow(*box, over, end, box);
    box->Prepare(question, buttons == Buttons::CancelOK, true, buttons == Buttons::OKNo);
    showOnTop(*box);
    watchWindows();
    return end;
}
