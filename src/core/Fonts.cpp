/*
 * Builds the fonts for drawing and measures texts in them, keeping the widths in one table shared
 * by all callers, without a lock.
 */
#include "core/Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>

namespace Fonts {

namespace {
const QString& helveticaWidths() {
    // Chosen once, at the first call, and kept for the run, so the application object must exist
    // by then.
    static const QString family = [] {
        const QString liberation = QStringLiteral("Liberation Sans");
        return QFontDatabase::families().contains(liberation) ? liberation : QGuiApplication::font().family();
    }();
    return family;
}

// The widths measured so far, by font and text; forgotten whole once it
// holds MaxWidths texts (the names of programs come and go).
constexpr qsizetype MaxWidths = 4096;
struct Widths {
    QHash<QFont, QHash<QString, int>> byFont;
    // Counts the texts of all fonts together; a text measured in two fonts counts twice.
    qsizetype count = 0;
};
Widths& widths() {
    static Widths measured;
    return measured;
}
}  // namespace

QFont Face(const QString& family, int pixels, bool bold) {
    const bool standard = family == QLatin1String("System") || family == QLatin1String("Arial");
    QFont font(standard ? helveticaWidths() : family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont System(int pixels, bool bold) { return Face(QStringLiteral("System"), pixels, bold); }

int Width(const QFont& font, const QString& text) {
    Widths& measured = widths();
    if (const auto of = measured.byFont.constFind(font); of != measured.byFont.cend())
        if (const auto known = of->constFind(text); known != of->cend()) return *known;
    if (measured.count >= MaxWidths) {
        // Both are reset together: with count left at the limit, each later miss would empty the
        // table again. Clearing before the insert below keeps the new width.
        measured.byFont.clear();
        measured.count = 0;
    }
    const int width = QFontMetrics(font).horizontalAdvance(text);
    measured.byFont[font].insert(text, width);
    ++measured.count;
    return width;
}

}  // namespace Fonts
