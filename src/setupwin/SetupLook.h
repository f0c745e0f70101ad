#pragma once
// Pictures and the picture brightness change shared by the controls of
// the "MIDI Setup" window.
#include <QColor>
#include <QImage>

namespace SetupLook {

// A copy of a picture with its brightness changed by `amount` (-100 to 100):
// each colour channel moves by amount percent of full scale, clamped; alpha
// is kept, so clear pixels stay clear. The result is 32-bit ARGB.
QImage Brightness(const QImage& picture, int amount);

// The pictures of the resources folder, loaded on first use and kept.
QImage msButtSlvL();    // "msButtSlvL.png": body of a 16-pixel tab button
QImage msButtSlvR();    // "msButtSlvR.png": its right end
QImage msButtSlvL18();  // "msButtSlvL18.png": body of an 18-pixel tab button
QImage msButtSlvR18();  // "msButtSlvR18.png": its right end
QImage LED_Ch0();       // "LED_Ch0.bmp": lamp of a check box that is off
QImage LED_Ch1();       // "LED_Ch1.bmp": lamp of a check box that is on
QImage MoLCD_sm();      // "MoLCD_sm.bmp": background of unchosen port rows

}  // namespace SetupLook
