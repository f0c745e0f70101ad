#pragma once
// The pieces every view of the browser is built of: its status line, its
// drawn push buttons (command 9999 raises Changed; the tab look 202).
#include <QRect>
#include <QString>

class QLabel;
class QWidget;
class CommandButton;

namespace BrowserLook {

// "Arial" 12 pixels, E1E1E1 on the view's ground.
QLabel* StatusLabel(QWidget* parent, const QString& text, const QRect& place);
// A push button: caption, index in its set, place; a click raises Changed.
CommandButton* PushButton(QWidget* parent, const QString& caption, const QRect& place, int index = 0);

}  // namespace BrowserLook
