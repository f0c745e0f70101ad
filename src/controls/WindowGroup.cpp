/*
 * Places, raises and un-modals windows by talking to the X server directly, next to what Qt does
 * itself. Each entry point fetches the connection anew; without one, or in a build without XCB,
 * StandOver and ModalToNothing do nothing and Raise follows the list's order.
 */
#include "controls/WindowGroup.h"

#include <QWidget>

#ifdef R12_HAVE_XCB
#include <QCoreApplication>
#include <QWindow>
#include <algorithm>

#include "controls/XcbConnection.h"
#endif

#ifdef R12_HAVE_XCB

namespace {

using Xcb::Owned;

xcb_window_t rootWindow(xcb_connection_t* x) { return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root; }

xcb_atom_t atom(xcb_connection_t* x, const char* name) {
    // Waits for the server's answer. The 0 asks for the atom to be created where the name is not
    // yet known.
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<quint16>(qstrlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window, made before it shows. Made alone: Qt would make the window's
// siblings, the controls of the window it has for parent, windows of their
// own as well.
QWindow* madeWindow(QWidget& window) {
    const bool siblingsToo = !QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    // Called for its side effect: it makes the native window, without which windowHandle() may be
    // null. The attribute is then put back to what it was.
    window.winId();
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, !siblingsToo);
    return window.windowHandle();
}

// The windows the window manager stacks, bottom first; none where it does
// not say.
QList<WId> stacking(xcb_connection_t* x) {
    // The length is counted in 32-bit units, so up to 4096 windows are read.
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x,
                               xcb_get_property(x, 0, rootWindow(x), atom(x, "_NET_CLIENT_LIST_STACKING"),
                                                XCB_ATOM_WINDOW, 0, 4096),
                               nullptr),
        &std::free);
    QList<WId> order;
    if (!reply || reply->format != 32) return order;
    const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    // The length comes in bytes: 12 bytes are 3 windows.
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_window_t));
    for (int i = 0; i < count; ++i) order << ids[i];
    return order;
}

}  // namespace

QWindow* WindowGroup::StandOver(QWidget& window) {
    xcb_connection_t* x = Xcb::Connection();
    QWindow* made = x ? madeWindow(window) : nullptr;
    if (!made) return nullptr;
    // Qt writes the window's transient window each time it maps it.
    const xcb_window_t root = rootWindow(x);
    if (QWindow* standsOver = made->transientParent(); standsOver && standsOver->winId() == root) return standsOver;
    QWindow* group = QWindow::fromWinId(root);
    if (!group) return nullptr;
    made->setTransientParent(group);
    QObject::connect(made, &QObject::destroyed, [group] { delete group; });
    return group;
}

void WindowGroup::ModalToNothing(QWidget& window) {
    xcb_connection_t* x = Xcb::Connection();
    // internalWinId() only looks, whereas winId() would make a native window where there is none.
    if (!x || !window.internalWinId()) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = atom(x, "_NET_WM_STATE");
    message.data.data32[0] = 0;  // remove
    message.data.data32[1] = atom(x, "_NET_WM_STATE_MODAL");
    message.data.data32[3] = 1;  // from an application
    xcb_send_event(x, 0, rootWindow(x), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // XCB buffers requests; the flush sends the message now.
    xcb_flush(x);
}

void WindowGroup::Raise(QList<QWidget*> windows) {
    if (xcb_connection_t* x = windows.size() > 1 ? Xcb::Connection() : nullptr) {
        const QList<WId> order = stacking(x);
        std::stable_sort(windows.begin(), windows.end(), [&order](const QWidget* a, const QWidget* b) {
            // A window missing from the stacking list has index -1 and sorts to the bottom. With
            // an empty list all compare equal, and the stable sort keeps the given order.
            return order.indexOf(a->internalWinId()) < order.indexOf(b->internalWinId());
        });
    }
    // Raised bottom first, so the last one ends on top: with A below C on the screen, A is raised,
    // then C.
    for (QWidget* w : windows) w->raise();
}

#else

QWindow* WindowGroup::StandOver(QWidget&) { return nullptr; }

void WindowGroup::ModalToNothing(QWidget&) {}

void WindowGroup::Raise(QList<QWidget*> windows) {
    for (QWidget* w : windows) w->raise();
}

#endif
