/*
 * Waits for X events by causing one more event and waiting until that one comes round: the X
 * server keeps the order of events on a connection, so whatever it sent earlier has arrived by
 * then. On Qt's connection a Mark watches for this event while QTest::qWaitFor runs the event
 * loop. WindowManagerIdle must leave that loop alone, so it opens a second connection and reads
 * the events itself. A wait made of several steps gives each step the full time limit.
 */
#include "WindowActivation.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <xcb/xcb.h>

namespace {

// xcb hands out replies and events allocated with malloc, which the caller must release with free.
template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// Asks the server and blocks for its answer. The false makes the server create an atom it does not
// know yet, so XCB_ATOM_NONE comes back only when the request failed.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window the window manager names active now.
xcb_window_t activeWindow(xcb_connection_t* c, xcb_window_t root, xcb_atom_t netActiveWindow) {
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, false, root, netActiveWindow, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    // The length is in bytes: one 32-bit window id gives 4, while a property that is not set gives
    // 0 and counts as no active window.
    if (!reply || xcb_get_property_value_length(reply.get()) != sizeof(xcb_window_t)) return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// Sees the editor take in the change of a property of the window: every
// event the X server sent the editor before has been taken in by then.
class Mark : public QAbstractNativeEventFilter {
public:
    Mark(xcb_window_t window, xcb_atom_t property) : m_window(window), m_property(property) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Mark() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit of response_type marks an event another client sent with SendEvent; masking
        // with 0x7f leaves the plain event number.
        if (type != "xcb_generic_event_t" || (event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window == m_window && change->atom == m_property) taken = true;
        // False passes the event on, so Qt still handles it as usual.
        return false;
    }
    bool taken = false;

private:
    const xcb_window_t m_window;
    const xcb_atom_t m_property;
};

// A property of the window changed, and its change taken in by the editor.
bool markTakenIn(xcb_connection_t* c, xcb_window_t id, int ms) {
    const xcb_atom_t property = atom(c, "R12_TEST_MARK");
    // In place before the event loop runs again, since a filter sees only what is dispatched while
    // it is installed.
    Mark mark(id, property);
    const quint32 value = 1;
    // The server reports a property change even when the value stays the same, so writing 1 each
    // time works for repeated marks.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, property, XCB_ATOM_CARDINAL, 32, 1, &value);
    // xcb only queues requests; unsent, the change could bring no event and the wait would run to
    // its limit.
    xcb_flush(c);
    // Taken in with the events before it, which the same turn of the event
    // loop delivers.
    return QTest::qWaitFor([&] { return mark.taken; }, ms);
}

bool arrivedOnX(QWidget* window, int ms, xcb_connection_t* c) {
    const auto id = xcb_window_t(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t netActiveWindow = atom(c, "_NET_ACTIVE_WINDOW");
    // The window manager's word comes first: a mark set earlier could return before the window
    // manager had acted, and would prove nothing about the activation's events.
    if (!QTest::qWaitFor([&] { return activeWindow(c, root, netActiveWindow) == id; }, ms)) return false;
    return markTakenIn(c, id, ms);
}

// A window never mapped, whose property changes its connection hears of, and
// the window manager asked for its frame extents.
xcb_window_t askFrameExtents(xcb_connection_t* c) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t probe = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // The event mask is given at creation, ahead of the request, so the answer cannot slip by
    // before the connection listens for it.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_EVENT_MASK, &events);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = probe;
    request.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    // Sent to the root with the substructure masks, which is how a client message reaches the
    // window manager.
    xcb_send_event(c, false, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
    // The probe is the caller's to end: WindowManagerCaughtUp destroys it, while
    // WindowManagerIdle's goes when its connection closes.
    return probe;
}

}  // namespace

bool WindowManagerCaughtUp(int ms) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !c) return false;
    const xcb_window_t probe = askFrameExtents(c);
    // Installed after the request without risk of missing the answer, because the filter is fed
    // only once qWaitFor runs the event loop.
    Mark answer(probe, atom(c, "_NET_FRAME_EXTENTS"));
    const bool answered = QTest::qWaitFor([&] { return answer.taken; }, ms);
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    return answered;
}

bool WindowManagerIdle(int ms) {
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> own(xcb_connect(nullptr, nullptr),
                                                                          &xcb_disconnect);
    xcb_connection_t* c = own.get();
    // xcb_connect returns a connection object even when it fails, so failure shows here and not as
    // a null pointer.
    if (xcb_connection_has_error(c)) return false;
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    const xcb_window_t probe = askFrameExtents(c);
    const QDeadlineTimer deadline(ms);
    for (;;) {
        // One read of the socket can bring several events into xcb's own queue, where poll() does
        // not see them, so the queue is emptied before each sleep.
        while (const Owned<xcb_generic_event_t> event{xcb_poll_for_event(c), &std::free}) {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && change->window == probe &&
                change->atom == extents)
                return true;
        }
        // Checked after the queue is drained, so an answer that came just at the limit still
        // counts.
        if (xcb_connection_has_error(c) || deadline.hasExpired()) return false;
        // At least 1 ms: a deadline that never expires has a remaining time of -1, which would
        // make poll() sleep without limit. One that runs out just after the check gives 0, hence
        // one last short sleep and another look at the queue.
        pollfd readable{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&readable, 1, int(std::max<qint64>(1, deadline.remainingTime())));
    }
}

bool EventsTakenIn(QWidget* window, int ms) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !c) return false;
    return markTakenIn(c, xcb_window_t(window->winId()), ms);
}

bool ActivationArrived(QWidget* window, int ms) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && x11 && x11->connection()) {
        if (!arrivedOnX(window, ms, x11->connection())) return false;
    } else {
        QCoreApplication::processEvents();
    }
    // Being named active by the window manager is not enough: Qt must also have made the window
    // its own active one. On X this is the third wait, so with 5000 ms the whole can take up to
    // about 15 seconds.
    return QTest::qWaitFor([&] { return window->isActiveWindow(); }, ms);
}

bool Activate(QWidget* window, int ms) {
    window->activateWindow();
    return ActivationArrived(window, ms);
}
