#pragma once
// What the generator views share in building and placing themselves.
#include <QRect>
#include <QString>
#include <QtGlobal>

class QorBut;
class QWidget;

namespace GeneticsLook {
// A drawn button of a panel at its place, opened with its caption and its
// index; a click raises its Changed and sends no command.
QorBut* PanelButton(QWidget* parent, const QString& caption, const QRect& place, qint64 index = 0);
// Moves and sizes a view, each only where it differs.
void Place(QWidget& panel, int left, int top, int width, int height);
}  // namespace GeneticsLook
