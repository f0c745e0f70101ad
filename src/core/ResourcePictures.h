#pragma once
// Pictures of the resources folder, loaded on first use and kept. A missing
// or unreadable picture gives a null image (and is looked for again on the
// next call, so a folder filled later is seen).
#include <QImage>
#include <QString>

namespace ResourcePictures {

// The picture of that name in ResourceFiles::folder().
QImage Picture(const QString& name);

// Background of the 48- and 32-pixel program list rows ("MoLCD.bmp").
QImage MoLCD();
// Background of the 20-pixel program list rows ("MoLCD_sm.bmp").
QImage MoLCD_sm();

// Forgets every picture loaded so far.
void ClearCache();

}  // namespace ResourcePictures
