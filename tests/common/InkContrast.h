#pragma once
// How well a text reads in a picture: the contrast ratio (relative luminance
// of sRGB, 1 to 21) its strokes reach against the ground they stand on.
#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace InkContrast {

inline double Luminance(const QColor& c) {
    auto channel = [](int v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

inline double Ratio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How a text within box (clipped to the picture) reads against the ground:
// the ratio that its strokes reach, taken as that of its `pixels`-th
// strongest pixel (a glyph's body, not a lone pixel where a thin stroke
// happens to meet the pixel grid); 1 when the box holds fewer pixels.
inline double Body(const QImage& picture, const QRect& box, const QColor& ground, int pixels = 10) {
    std::vector<double> ratios;
    const QRect inside = box & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ratios.push_back(Ratio(picture.pixelColor(x, y), ground));
    if (int(ratios.size()) < pixels) return 1;
    std::nth_element(ratios.begin(), ratios.begin() + (pixels - 1), ratios.end(), std::greater<double>());
    return ratios[size_t(pixels - 1)];
}

}  // namespace InkContrast
