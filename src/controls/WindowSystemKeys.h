#pragma once
// The keyboard as the window system holds it. On X11 the server knows which
// keys are down now; a key release Qt hands without its auto-repeat flag may
// be the server's repeat of a key the hand still holds (midi/KeyCodes.h), and
// the server tells which by one round trip on Qt's own connection.
//
// Elsewhere (Qt's offscreen platform, another window system) there is no one
// to ask.
#include <QtGlobal>
#include <functional>

namespace WindowSystemKeys {

// Whether the key of that native scan code (on X11 the key code) is down on
// the window system now; an empty function where it cannot be asked.
std::function<bool(quint32 nativeScanCode)> DownQuestion();

}  // namespace WindowSystemKeys
