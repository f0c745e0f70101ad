#include "controls/WindowSystemKeys.h"

#include <QGuiApplication>

#if defined(R12_HAVE_XCB) && QT_CONFIG(xcb)
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// Qt's own connection, or none where Qt runs on no X display.
xcb_connection_t* xServer() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

bool downOnServer(quint32 keyCode) {
    // The server's key codes run from 8 to 255.
    xcb_connection_t* x = xServer();
    if (!x || keyCode > 255) return false;
    const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> keymap(
        xcb_query_keymap_reply(x, xcb_query_keymap(x), nullptr), &std::free);
    return keymap && (keymap->keys[keyCode / 8] & (1u << (keyCode % 8))) != 0;
}

}  // namespace

std::function<bool(quint32)> WindowSystemKeys::DownQuestion() {
    if (!xServer()) return {};
    return downOnServer;
}

#else

std::function<bool(quint32)> WindowSystemKeys::DownQuestion() { return {}; }

#endif
