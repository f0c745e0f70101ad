#include "controls/BoxInFront.h"

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

#ifdef R12_HAVE_XCB
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace {

// Hands the activation of the window it watches on to the latest box shown
// over it that still shows, and keeps it from the window's own handlers;
// goes with the window.
class ActivationToTheBox final : public QObject {
public:
    static constexpr QLatin1StringView Name{"BoxInFront activation"};

    // The box, shown over the window, takes the window's activation.
    static void Take(QWidget& box, QWidget& window) {
        auto* relay = window.findChild<ActivationToTheBox*>(Name, Qt::FindDirectChildrenOnly);
        if (!relay) relay = new ActivationToTheBox(window);
        relay->m_boxes.removeIf([&box](const QPointer<QWidget>& b) { return !b || b == &box; });
        relay->m_boxes.append(&box);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate && event->type() != QEvent::ActivationChange) return false;
        QWidget* box = latestShown();
        if (!box || !static_cast<QWidget*>(watched)->isActiveWindow()) return false;
        if (event->type() == QEvent::WindowActivate) box->activateWindow();
        // The activation is the box's: the window it blocks does nothing of
        // its own with it (the main window would ask for the edit buffer,
        // "Write Program" fill itself anew over the name typed).
        return true;
    }

private:
    explicit ActivationToTheBox(QWidget& window) : QObject(&window) {
        setObjectName(Name);
        window.installEventFilter(this);
    }

    QWidget* latestShown() const {
        for (auto latest = m_boxes.crbegin(); latest != m_boxes.crend(); ++latest)
            if (*latest && (*latest)->isVisible()) return *latest;
        return nullptr;
    }

    // In the order shown, the latest last.
    QList<QPointer<QWidget>> m_boxes;
};

// Shows the box in front of the editor's windows, over the window given
// (none: as it is).
void showOver(QWidget& box, const QWidget* over);

}  // namespace

void BoxInFront::Show(QWidget& box) {
    if (box.isVisible()) return;
    QWidget* over = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    if (over) ActivationToTheBox::Take(box, *over);
    showOver(box, over);
}

#ifdef R12_HAVE_XCB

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

// The box's window, made before it shows. Made alone: Qt would make the
// box's siblings, the controls of the window it stands over, windows of their
// own as well.
QWindow* madeWindow(QWidget& box) {
    const bool siblingsToo = !QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    box.winId();
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, !siblingsToo);
    return box.windowHandle();
}

// The box's window on the screen stands over the root window, which the
// window manager takes for the whole group of the editor's windows; for the
// editor it stands, through it, over its own window, which it keeps from
// taking input. Qt writes the box's transient window when it maps it.
void standOverTheGroup(QWidget& box, QWindow& over, xcb_window_t root) {
    QWindow* window = madeWindow(box);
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

void showOver(QWidget& box, const QWidget* over) {
    xcb_connection_t* x = connection();
    QWindow* window = over ? over->windowHandle() : nullptr;
    if (!x || !window) {
        box.show();
        return;
    }
    const xcb_window_t root = rootWindow(x);
    standOverTheGroup(box, *window, root);
    box.show();
    modalToNothing(box, x, root);
}

}  // namespace

#else

namespace {
void showOver(QWidget& box, const QWidget*) { box.show(); }
}  // namespace

#endif
