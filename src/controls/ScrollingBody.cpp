#include "controls/ScrollingBody.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "core/ServiceTimer.h"

// Sees every wheel before the widget it is for: the first notch of a turn
// decides where the next ones go, whatever the page brings under the
// pointer meanwhile.
class ScrollingBody::WheelWatch final : public QObject {
public:
    explicit WheelWatch(ScrollingBody& area) : m_area(area) { QCoreApplication::instance()->installEventFilter(this); }
    ~WheelWatch() override {
        if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
    }
    WheelWatch(const WheelWatch&) = delete;
    WheelWatch& operator=(const WheelWatch&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::Wheel && m_area.wheelOver(watched, *static_cast<QWheelEvent*>(event));
    }

private:
    ScrollingBody& m_area;
};

namespace {

// The wheel as a widget of the body gets it: at the pointer's place in it.
QWheelEvent handedTo(const QWidget& to, const QWheelEvent& wheel) {
    return QWheelEvent(to.mapFromGlobal(wheel.globalPosition()), wheel.globalPosition(), wheel.pixelDelta(),
                       wheel.angleDelta(), wheel.buttons(), wheel.modifiers(), wheel.phase(), wheel.inverted(),
                       wheel.source(), wheel.pointingDevice());
}

}  // namespace

ScrollingBody::ScrollingBody(QWidget* body, QWidget* parent, int freeRight)
    : QScrollArea(parent), m_freeRight(freeRight) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setMaximumSize(body->maximumSize());
    // The window's ground shows through, as under the body alone: the area
    // would fill its own and the body's.
    const bool bodyFills = body->autoFillBackground();
    setWidget(body);
    body->setAutoFillBackground(bodyFills);
    viewport()->setAutoFillBackground(false);
    m_watch = std::make_unique<WheelWatch>(*this);
}

ScrollingBody::~ScrollingBody() = default;

QSize ScrollingBody::sizeHint() const { return widget()->size().expandedTo(widget()->minimumSize()); }

QSize ScrollingBody::minimumSizeHint() const { return widget()->minimumSize(); }

void ScrollingBody::AllowLessBy(const QSize& over) {
    const QSize least = minimumSize().isNull() ? minimumSizeHint() : minimumSize();
    setMinimumSize((least - over).expandedTo(QSize(1, 1)));
}

void ScrollingBody::BringIntoView(const QWidget& part, int margin) {
    const QRect place = QRect(part.mapTo(widget(), QPoint()), part.size()).adjusted(-margin, -margin, margin, margin);
    // The viewport reaches under a shown vertical bar by the margin it was given.
    const QSize seen = viewport()->size() - QSize(-viewportMargins().right(), 0);
    const auto bring = [](QScrollBar* bar, int first, int last, int length) {
        bar->setValue(std::min(std::max(bar->value(), last + 1 - length), first));
    };
    bring(horizontalScrollBar(), place.left(), place.right(), seen.width());
    bring(verticalScrollBar(), place.top(), place.bottom(), seen.height());
}

void ScrollingBody::keyPressEvent(QKeyEvent* event) { event->ignore(); }

bool ScrollingBody::wheelOver(QObject* receiver, QWheelEvent& wheel) {
    if (m_delivering || !receiver->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(receiver);
    if (w != viewport() && !viewport()->isAncestorOf(w)) return false;
    notch(wheel);
    // Used up here: the widgets of the body had it as the turn gives it.
    wheel.accept();
    return true;
}

void ScrollingBody::notch(const QWheelEvent& wheel) {
    const bool moved = (wheel.globalPosition() - m_turn.at).manhattanLength() > QApplication::startDragDistance();
    // A control gone or hidden since (another page shown by a key) keeps no turn.
    const bool gone = m_turn.target == Target::Control && (!m_turn.control || !m_turn.control->isVisible());
    if (m_turn.target == Target::None || rested(wheel) || moved || gone || wheel.phase() == Qt::ScrollBegin) {
        m_turn.at = wheel.globalPosition();
        m_turn.control = byPlace(wheel);
        m_turn.target = m_turn.control ? Target::Control : Target::Page;
    } else if (m_turn.target == Target::Page) {
        scrollPage(wheel);
    } else {
        deliver(*m_turn.control, wheel);
    }
    if (wheel.phase() == Qt::ScrollEnd) {
        m_turn = {};
    } else {
        m_turn.given = wheel.timestamp();
        m_turn.read = m_clock.Now();
    }
}

bool ScrollingBody::rested(const QWheelEvent& wheel) const {
    const quint64 given = wheel.timestamp();
    if (given != 0 && m_turn.given != 0 && given >= m_turn.given) return given - m_turn.given >= quint64(WheelRestMs);
    return m_clock.Now() - m_turn.read >= WheelRestMs;
}

QWidget* ScrollingBody::byPlace(const QWheelEvent& wheel) {
    QWidget* under = viewport()->childAt(viewport()->mapFromGlobal(wheel.globalPosition()).toPoint());
    for (QWidget* w = under; w && w != viewport(); w = w->parentWidget()) {
        if (deliver(*w, wheel)) return w;
        // One that keeps the mouse from its parents keeps the wheel too.
        if (w->testAttribute(Qt::WA_NoMousePropagation)) return w;
    }
    // Left by every widget under the pointer: a list among them left it at
    // its end.
    if (QAbstractScrollArea* list = listTaking(wheel)) return list->viewport();
    scrollPage(wheel);
    return nullptr;
}

bool ScrollingBody::deliver(QWidget& to, const QWheelEvent& wheel) {
    QWheelEvent copy = handedTo(to, wheel);
    copy.setTimestamp(wheel.timestamp());
    // As Qt hands a wheel on: accepted, and the handler that does not take
    // it ignores it.
    copy.setAccepted(true);
    const QScopedValueRollback delivering(m_delivering, true);
    return QCoreApplication::sendEvent(&to, &copy) && copy.isAccepted();
}

void ScrollingBody::scrollPage(const QWheelEvent& wheel) {
    QWheelEvent copy = handedTo(*viewport(), wheel);
    const QScopedValueRollback delivering(m_delivering, true);
    QScrollArea::wheelEvent(&copy);
}

QAbstractScrollArea* ScrollingBody::listTaking(const QWheelEvent& wheel) const {
    // Across or down, as Qt's lists take it.
    const bool across = qAbs(wheel.angleDelta().x()) > qAbs(wheel.angleDelta().y());
    const QPoint at = viewport()->mapFromGlobal(wheel.globalPosition()).toPoint();
    for (QWidget* w = viewport()->childAt(at); w && w != viewport(); w = w->parentWidget()) {
        auto* list = qobject_cast<QAbstractScrollArea*>(w);
        if (!list || !list->isEnabled()) continue;
        const QScrollBar* bar = across ? list->horizontalScrollBar() : list->verticalScrollBar();
        if (bar->maximum() > bar->minimum()) return list;
    }
    return nullptr;
}

bool ScrollingBody::eventFilter(QObject* watched, QEvent* event) {
    // A shown vertical bar stands over the body's free strip: the body
    // reaches under it. (The area watches its bars from the start.)
    if (watched == verticalScrollBar() && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        const int under = event->type() == QEvent::Show ? std::min(m_freeRight, verticalScrollBar()->sizeHint().width()) : 0;
        setViewportMargins(0, 0, -under, 0);
    }
    return QScrollArea::eventFilter(watched, event);
}
