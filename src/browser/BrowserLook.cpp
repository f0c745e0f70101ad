/*
 * Builds the status line and the push buttons that the browser's views share, so that font,
 * colours and button look are set in one place.
 */
#include "browser/BrowserLook.h"

#include <QLabel>

#include "controls/CommandButton.h"
#include "core/Fonts.h"

namespace BrowserLook {

QLabel* StatusLabel(QWidget* parent, const QString& text, const QRect& place) {
    // Qt's parent rule makes the parent own the label, so callers don't delete it.
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setFont(Fonts::Face(QStringLiteral("Arial"), 12));
    label->setStyleSheet(QStringLiteral("color: #E1E1E1; background: transparent;"));
    return label;
}

CommandButton* PushButton(QWidget* parent, const QString& caption, const QRect& place, int index) {
    auto* b = new CommandButton(parent);
    b->Index = index;
    b->setBounds(place.x(), place.y(), place.width(), place.height());
    b->SetMe(caption, CommandButton::RaiseChanged, 202);
    return b;
}

}  // namespace BrowserLook
