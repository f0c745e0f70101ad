#pragma once
// The faces the drawn windows name: "System", the platform's interface face,
// and "Arial". Both are drawn in a sans serif with Helvetica's widths
// (Liberation Sans, which the set-up installs; the platform's own face when it
// is missing), so texts keep the widths their fixed places were laid out for.
// Sizes are pixels: the points of a 72-per-inch context.
#include <QFont>
#include <QString>

namespace Fonts {
// A face by the name a window gives it; names other than "System" and
// "Arial" are taken as they are.
QFont Face(const QString& family, int pixels, bool bold = false);
// Face("System", pixels, bold).
QFont System(int pixels, bool bold = false);
// The width of a text in a font, as QFontMetrics::horizontalAdvance gives
// it; each text is measured once per font (the panels measure the same
// captions and values at every paint). For the GUI thread.
int Width(const QFont& font, const QString& text);
}  // namespace Fonts
