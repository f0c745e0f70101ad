#include "setupwin/SetupLook.h"

#include <QGuiApplication>
#include <algorithm>

#include "core/ResourcePictures.h"

namespace SetupLook {

QFont SystemFont(int size, bool bold) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

QImage Brightness(const QImage& picture, int amount) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    const int shift = std::clamp(amount, -100, 100) * 255 / 100;
    if (shift == 0) return out;
    auto channel = [shift](int c) { return std::clamp(c + shift, 0, 255); };
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(channel(qRed(p)), channel(qGreen(p)), channel(qBlue(p)), qAlpha(p));
        }
    }
    return out;
}

QImage msButtSlvL() { return ResourcePictures::Picture(QStringLiteral("msButtSlvL.png")); }
QImage msButtSlvR() { return ResourcePictures::Picture(QStringLiteral("msButtSlvR.png")); }
QImage msButtSlvL18() { return ResourcePictures::Picture(QStringLiteral("msButtSlvL18.png")); }
QImage msButtSlvR18() { return ResourcePictures::Picture(QStringLiteral("msButtSlvR18.png")); }
QImage LED_Ch0() { return ResourcePictures::Picture(QStringLiteral("LED_Ch0.bmp")); }
QImage LED_Ch1() { return ResourcePictures::Picture(QStringLiteral("LED_Ch1.bmp")); }
QImage MoLCD_sm() { return ResourcePictures::MoLCD_sm(); }

}  // namespace SetupLook
