#pragma once
// The one place where a window's key events become the keys the computer
// keyboard plays. Every window that hands its keys on (the main window, the
// arpeggiator editor, the template library) leaves the event to the
// framework and emits the text these give, when there is one.
#include <QString>

class QKeyEvent;

namespace ComputerKeys {

// The text of a pressed key; empty for modifiers, function keys and the
// control character 1 they may carry.
QString Pressed(const QKeyEvent& event);
// The text of a released key; empty for an auto-repeated release and for a
// key without text.
QString Released(const QKeyEvent& event);

}  // namespace ComputerKeys
