#include "core/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace Fonts {

namespace {
const QString& helveticaWidths() {
    static const QString family = [] {
        const QString liberation = QStringLiteral("Liberation Sans");
        return QFontDatabase::families().contains(liberation) ? liberation : QGuiApplication::font().family();
    }();
    return family;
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

}  // namespace Fonts
