#pragma once
// What the generator views share in building and placing themselves.
#include <QColor>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include "generator/PadControl.h"

class ProgramGenerator;
class CommandButton;
class QWidget;

namespace GeneticsLook {
// The near-white of the views' captions.
inline const QColor TextColour(0xF7, 0xF7, 0xF7);
// A drawn button of a panel at its place, opened with its caption and its
// index; a click raises its Changed and sends no command.
CommandButton* PanelButton(QWidget* parent, const QString& caption, const QRect& place, qint64 index = 0);
// Moves and sizes a view, each only where it differs.
void Place(QWidget& panel, int left, int top, int width, int height);

// A view's X/Y pad at its place. The generator's pad block follows every
// change of the pad's record, so the hide step and the quit save what the
// pad shows; the pad takes the block only from a settings file read
// (PadFromFile).
PadControl* EmbeddedPad(QWidget* parent, const PadControl::Parts& parts, ProgramGenerator& generator, const QRect& place);
void StorePad(const PadControl& pad, ProgramGenerator& generator);
void PadFromFile(PadControl& pad, const ProgramGenerator& generator);
}  // namespace GeneticsLook
