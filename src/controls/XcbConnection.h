#pragma once
// Qt's own connection to the X server, for the controls that speak to the
// window manager or the server themselves (built where xcb is there:
// R12_HAVE_XCB), and the replies xcb hands over to be freed.
#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace Xcb {

// None where Qt runs on no X display (the offscreen platform, Wayland).
inline xcb_connection_t* Connection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

}  // namespace Xcb
