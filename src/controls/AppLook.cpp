#include "controls/AppLook.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace AppLook {

namespace {
double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
}
}  // namespace

double Contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette Palette() {
    const QColor ground = QColor::fromRgb(Ground), field = QColor::fromRgb(Field), raised = QColor::fromRgb(Raised);
    const QColor text = QColor::fromRgb(Text), chosen = QColor::fromRgb(Chosen);
    QPalette p;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = group == QPalette::Disabled;
        const QColor words = off ? QColor::fromRgb(DisabledText) : text;
        p.setColor(group, QPalette::Window, ground);
        p.setColor(group, QPalette::WindowText, words);
        p.setColor(group, QPalette::Base, field);
        p.setColor(group, QPalette::AlternateBase, QColor(0x24, 0x24, 0x24));
        p.setColor(group, QPalette::Text, words);
        p.setColor(group, QPalette::PlaceholderText, QColor::fromRgb(DisabledText));
        p.setColor(group, QPalette::Button, raised);
        p.setColor(group, QPalette::ButtonText, words);
        p.setColor(group, QPalette::BrightText, QColor(0xFF, 0x8A, 0x80));
        p.setColor(group, QPalette::Highlight, off ? raised : chosen);
        p.setColor(group, QPalette::HighlightedText, off ? QColor::fromRgb(DisabledText) : QColor(Qt::white));
        p.setColor(group, QPalette::ToolTipBase, QColor(0x20, 0x23, 0x28));
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::Link, QColor(0x8C, 0xC6, 0xFF));
        p.setColor(group, QPalette::LinkVisited, QColor(0xC0, 0xA8, 0xFF));
        // The bevels of buttons, frames and menus.
        p.setColor(group, QPalette::Light, QColor(0x5A, 0x5A, 0x5A));
        p.setColor(group, QPalette::Midlight, QColor(0x46, 0x46, 0x46));
        p.setColor(group, QPalette::Mid, QColor(0x30, 0x30, 0x30));
        p.setColor(group, QPalette::Dark, QColor(0x18, 0x18, 0x18));
        p.setColor(group, QPalette::Shadow, QColor(0x0A, 0x0A, 0x0A));
    }
    return p;
}

void Apply(QApplication& app) {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
    const QPalette palette = Palette();
    app.setPalette(palette);
    QToolTip::setPalette(palette);
    // Latin text needs no shaping: every font made from the application's
    // skips it (Fonts::Face does the same for the editor's own faces).
    QFont font = app.font();
    font.setStyleStrategy(QFont::PreferNoShaping);
    app.setFont(font);
}

}  // namespace AppLook
