#include "controls/WindowsOnScreen.h"

#include "controls/ScrollingBody.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace {

// One direction: where the frame starts and how long it is inside an area
// from areaStart, areaLength long. A frame longer than the area becomes as
// long as the area, or as short as the window can be; a frame as long as the
// area or longer starts where the area does; any other is moved in by the
// least distance.
std::pair<int, int> along(int start, int length, int shortest, int areaStart, int areaLength) {
    if (length > areaLength) length = std::max(areaLength, shortest);
    if (length >= areaLength) return {areaStart, length};
    return {std::clamp(start, areaStart, areaStart + areaLength - length), length};
}

// The kinds of window that stand on their own on the screen (not a popup,
// a tooltip or a splash).
bool ofItsOwn(const QWidget& w) {
    switch (w.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
    case Qt::Sheet:
    case Qt::Drawer: return !w.testAttribute(Qt::WA_DontShowOnScreen);
    default: return false;
    }
}

}  // namespace

WindowsOnScreen::WindowsOnScreen(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

WindowsOnScreen::~WindowsOnScreen() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

WindowsOnScreen::Place WindowsOnScreen::Fitted(const QRect& frame, const QMargins& margins, const QSize& minimum,
                                               const QRect& available) {
    const int acrossMargins = margins.left() + margins.right();
    const int upMargins = margins.top() + margins.bottom();
    const auto [left, width] =
        along(frame.left(), frame.width(), minimum.width() + acrossMargins, available.left(), available.width());
    const auto [top, height] =
        along(frame.top(), frame.height(), minimum.height() + upMargins, available.top(), available.height());
    return {{left, top}, {width - acrossMargins, height - upMargins}};
}

void WindowsOnScreen::fit(QWidget& window, bool move) {
    constexpr Qt::WindowStates notPlaced = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (!window.isVisible() || window.windowState() & notPlaced) return;
    const QWindow* handle = window.windowHandle();
    const QScreen* screen = handle && handle->screen() ? handle->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    const QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                           frame.bottom() - inside.bottom());
    // The smallest the window takes: its minimum size, or its layout's; less
    // where the area can't hold that and a body of it scrolls.
    QSize minimum = QLayout::closestAcceptableSize(&window, QSize(0, 0));
    const QSize room = screen->availableGeometry().size().shrunkBy(margins);
    if (const QSize over = (minimum - room).expandedTo(QSize(0, 0)); !over.isNull()) {
        for (ScrollingBody* body : window.findChildren<ScrollingBody*>())
            if (body->window() == &window) body->AllowLessBy(over);
        if (QLayout* layout = window.layout()) layout->activate();
        minimum = QLayout::closestAcceptableSize(&window, QSize(0, 0));
    }
    const Place place = Fitted(frame, margins, minimum, screen->availableGeometry());
    if (place.size != window.size()) window.resize(place.size);
    if (move && place.frameTopLeft != frame.topLeft()) window.move(place.frameTopLeft);
}

WindowsOnScreen::Opening* WindowsOnScreen::opening(const QObject* handle) {
    m_opening.removeIf([](const Opening& o) { return !o.window; });
    const auto found = std::find_if(m_opening.begin(), m_opening.end(),
                                    [handle](const Opening& o) { return o.window->windowHandle() == handle; });
    return found == m_opening.end() ? nullptr : &*found;
}

void WindowsOnScreen::opened(const Opening& o) {
    // The size is known once it is on the screen; its place once it is
    // placed, by the editor or by the window manager.
    const QPointer<QWidget> window = o.window;
    const bool placed = o.placed;
    if (placed) m_opening.removeIf([&window](const Opening& other) { return other.window == window; });
    if (window) fit(*window, placed);
}

bool WindowsOnScreen::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        // Shown by the editor; a window the window manager gives back (from
        // its icon) is shown spontaneously and stays where it was.
        if (!event->spontaneous() && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && ofItsOwn(*w) && w->windowHandle() && !opening(w->windowHandle()))
                m_opening.append({w, false, w->testAttribute(Qt::WA_Moved)});
        }
        break;
    case QEvent::Hide:
        if (watched->isWidgetType()) m_opening.removeIf([watched](const Opening& o) { return o.window == watched; });
        break;
    case QEvent::Expose:
        // Until the window manager has placed a window of no place of its
        // own, where the window system says it is means nothing.
        if (watched->isWindowType() && static_cast<QWindow*>(watched)->isExposed())
            if (Opening* o = opening(watched); o && !o->exposed) {
                o->exposed = true;
                opened(*o);
            }
        break;
    case QEvent::Move:
        if (watched->isWindowType() && event->spontaneous())
            if (Opening* o = opening(watched); o && !o->placed) {
                o->placed = true;
                if (o->exposed) opened(*o);
            }
        break;
    default: break;
    }
    return false;
}
