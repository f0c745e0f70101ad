#include "app/OutsideDestroy.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QPointer>
#include <QWindow>
#include <xcb/xcb.h>

OutsideDestroy::OutsideDestroy() { QCoreApplication::instance()->installNativeEventFilter(this); }

OutsideDestroy::~OutsideDestroy() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeNativeEventFilter(this);
}

bool OutsideDestroy::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event another client sent.
    if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
    const WId id = static_cast<const xcb_destroy_notify_event_t*>(message)->window;
    // Handled at the next turn of the event loop, out of the platform's
    // event handling: a window asked to close may ask the user first.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [id] { Destroyed(id); }, Qt::QueuedConnection);
    return false;
}

void OutsideDestroy::Destroyed(WId id) {
    // A window the editor destroyed itself has another id by now, or none.
    QPointer<QWidget> window;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->internalWinId() == id) window = w;
    if (!window) return;
    qInfo().noquote() << "the window" << window->windowTitle() << "was destroyed by another program";
    if (window->isVisible()) {
        QCloseEvent close;
        QCoreApplication::sendEvent(window->windowHandle(), &close);
    }
    if (!window) return;
    const bool refused = window->isVisible();
    // Hidden first, so that it can be shown again: the next show makes a new
    // window on the screen.
    if (refused) window->hide();
    if (QWindow* handle = window->windowHandle()) handle->destroy();
    if (refused) window->show();
}
