#pragma once
// The one place where a wheel event becomes the movement the value controls
// count. The wheel preference speaks of the movement towards the user (the
// wheel turned down) as the positive one: "Scroll Down to Increase values"
// adds the preference's 1 for it. Qt counts the other way: angleDelta().y()
// is positive for the wheel turned away from the user, and negative again
// where the desktop inverts the wheel ("natural" scrolling). Every wheel
// handler of the parameter controls (on the editor's panels, in the
// arpeggiator editor, alone on a canvas), of the global settings' controls
// and of the arpeggiator's template grid hands on Towards(event). The
// piano's pitch and modulation wheels do not take the mouse wheel.
#include <QtGlobal>

class QWheelEvent;

namespace WheelDirection {

// The vertical movement as the controls take it: > 0 towards the user, < 0
// away from the user, 0 for a movement without a vertical part. awayY is
// Qt's angleDelta().y() (pixelDelta().y() where there is no angle), inverted
// whether the desktop reports it inverted.
qint64 Towards(int awayY, bool inverted);
qint64 Towards(const QWheelEvent& event);

}  // namespace WheelDirection
