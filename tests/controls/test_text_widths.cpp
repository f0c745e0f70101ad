// The widths of texts as the panels measure them (Fonts::Width): each the
// font's own, whatever was measured before it in another face, size or
// weight, and still so after the remembered widths were forgotten.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "core/Fonts.h"

TEST(TextWidths, EachTextIsMeasuredInItsOwnFont) {
    const QFont fonts[] = {Fonts::System(11), Fonts::System(11, true), Fonts::System(14),
                           Fonts::Face(QStringLiteral("Arial"), 10), Fonts::Face(QStringLiteral("DejaVu Serif"), 11)};
    const QString texts[] = {QStringLiteral("Shape Mod"), QStringLiteral("WWWWWWWW"), QStringLiteral("0"), QString()};
    // Twice over: the second round is answered from what the first measured.
    for (int round = 0; round < 2; ++round)
        for (const QString& text : texts)
            for (const QFont& font : fonts) {
                SCOPED_TRACE((font.toString() + QStringLiteral(" | ") + text).toStdString());
                EXPECT_EQ(Fonts::Width(font, text), QFontMetrics(font).horizontalAdvance(text));
            }
    EXPECT_NE(Fonts::Width(fonts[0], texts[1]), Fonts::Width(fonts[2], texts[1]));
    // More texts than are remembered: the widths are forgotten, not mixed.
    for (int n = 0; n < 5000; ++n) Fonts::Width(fonts[n % 2], QString::number(n));
    for (const QFont& font : fonts)
        EXPECT_EQ(Fonts::Width(font, QStringLiteral("12345")), QFontMetrics(font).horizontalAdvance(QStringLiteral("12345")));
}
