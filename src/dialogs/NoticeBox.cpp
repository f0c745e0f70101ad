#include "dialogs/NoticeBox.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <memory>
#include <utility>

#include "controls/BoxInFront.h"
#include "controls/BoxOverWindow.h"
#include "dialogs/BoxPlace.h"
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

void NoticeBox::showPlaced(MessageDialog& box, const QSize& shownSize) {
    // Placed as it comes up, and again when what it says changes its size.
    if (!box.isVisible() || box.size() != shownSize) place(box);
    BoxInFront::Show(box);
}

void NoticeBox::place(MessageDialog& box) const {
    const QWidget* parent = box.parentWidget();
    if (!parent) return;  // Qt's place, over every window
    const QWidget* over = parent->window();
    const QRect window = over->frameGeometry();
    const QRect inside = over->geometry();
    // The box gets a frame as its window's.
    const QMargins frame(inside.left() - window.left(), inside.top() - window.top(), window.right() - inside.right(),
                         window.bottom() - inside.bottom());
    QList<QRect> boxes, theirWindows;
    QList<MessageDialog*> standing = Questions();
    if (m_box && m_box->isVisible()) standing << m_box.data();
    for (const MessageDialog* other : std::as_const(standing)) {
        if (other == &box) continue;
        boxes << other->frameGeometry();
        if (const QWidget* itsWindow = other->parentWidget() ? other->parentWidget()->window() : nullptr;
            itsWindow && itsWindow != over)
            theirWindows << itsWindow->frameGeometry();
    }
    const QScreen* screen = over->screen();
    if (!screen) return;
    box.move(BoxPlace::Place(box.size().grownBy(frame), window, screen->availableGeometry(), boxes, theirWindows));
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
    const QSize shownSize = m_box->size();
    m_box->Prepare(line.isEmpty() ? m_shown : m_shown + QStringLiteral("\n\n") + line, waiting > 0, true, false);
    showPlaced(*m_box, shownSize);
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
    EndQuestion end = [pending, held] {
        *pending = {};
        if (!held || held->isHidden()) return;
        held->hide();
        held->deleteLater();
    };
    connect(box, &QDialog::finished, this, [pending, held] {
        const bool yes = held && held->Choice() == 1;
        if (held) held->deleteLater();
        if (auto taken = std::exchange(*pending, {})) taken(yes);
    });
    // Gone with the window that asked, closed or deleted: nobody is left to
    // answer.
    new BoxOverWindow(*box, over, end, box);
    box->Prepare(question, buttons == Buttons::CancelOK, true, buttons == Buttons::OKNo);
    showPlaced(*box, box->size());
    return end;
}
