#include "controls/BoxInFront.h"

#include <QWidget>

#ifdef R12_HAVE_XCB
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* connection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* x) { return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root; }

xcb_atom_t atom(xcb_connection_t* x, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<quint16>(qstrlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// The box's window on the screen stands over the root window, which the
// window manager takes for the whole group of the editor's windows; for the
// editor it stands, through it, over its own window, which it keeps from
// taking input. Qt writes the box's transient window when it maps it.
void standOverTheGroup(QWidget& box, QWindow& over, xcb_window_t root) {
    box.winId();  // the box's window, made
    QWindow* window = box.windowHandle();
    if (!window) return;
    if (const QWindow* standsOver = window->transientParent(); standsOver && standsOver->winId() == root) return;
    QWindow* group = QWindow::fromWinId(root);
    if (!group) return;
    group->setTransientParent(&over);
    window->setTransientParent(group);
    // Kept while the box's window is.
    QObject::connect(window, &QObject::destroyed, [group] { delete group; });
}

// What Qt told the window manager of the box's modality, taken back: the
// box, mapped, is modal to nothing of the window manager's.
void modalToNothing(QWidget& box, xcb_connection_t* x, xcb_window_t root) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(box.winId());
    message.type = atom(x, "_NET_WM_STATE");
    message.data.data32[0] = 0;  // remove
    message.data.data32[1] = atom(x, "_NET_WM_STATE_MODAL");
    message.data.data32[3] = 1;  // from an application
    xcb_send_event(x, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(x);
}

}  // namespace

void BoxInFront::Show(QWidget& box) {
    if (box.isVisible()) return;
    xcb_connection_t* x = connection();
    const QWidget* parent = box.parentWidget();
    QWindow* over = parent ? parent->window()->windowHandle() : nullptr;
    if (!x || !over) {
        box.show();
        return;
    }
    const xcb_window_t root = rootWindow(x);
    standOverTheGroup(box, *over, root);
    box.show();
    modalToNothing(box, x, root);
}

#else

void BoxInFront::Show(QWidget& box) { box.show(); }

#endif
