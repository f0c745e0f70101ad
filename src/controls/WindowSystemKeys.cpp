/*
 * Asks the X server for its map of held keys at each call; without an X connection the question
 * handed out is empty.
 */
#include "controls/WindowSystemKeys.h"

#ifdef R12_HAVE_XCB
#include "controls/XcbConnection.h"

namespace {

bool downOnServer(quint32 keyCode) {
    // The server's key codes run from 8 to 255.
    xcb_connection_t* x = Xcb::Connection();
    if (!x || keyCode > 255) return false;
    const Xcb::Owned<xcb_query_keymap_reply_t> keymap(
        xcb_query_keymap_reply(x, xcb_query_keymap(x), nullptr), &std::free);
    // Key code 38 is bit 6 of byte 4 (38 / 8 = 4, 38 % 8 = 6).
    return keymap && (keymap->keys[keyCode / 8] & (1u << (keyCode % 8))) != 0;
}

}  // namespace

std::function<bool(quint32)> WindowSystemKeys::DownQuestion() {
    if (!Xcb::Connection()) return {};
    return downOnServer;
}

#else

std::function<bool(quint32)> WindowSystemKeys::DownQuestion() { return {}; }

#endif
