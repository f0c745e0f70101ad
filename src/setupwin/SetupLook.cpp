/*
 * Holds no state of its own: each function hands its call straight to ResourcePictures, so the
 * loading and keeping of pictures and the brightness arithmetic are settled there.
 */
#include "setupwin/SetupLook.h"


#include "core/ResourcePictures.h"

namespace SetupLook {

QImage Brightness(const QImage& picture, int amount) { return ResourcePictures::Brightness(picture, amount); }

QImage msButtSlvL() { return ResourcePictures::msButtSlvL(); }
QImage msButtSlvR() { return ResourcePictures::msButtSlvR(); }
QImage msButtSlvL18() { return ResourcePictures::msButtSlvL18(); }
QImage msButtSlvR18() { return ResourcePictures::msButtSlvR18(); }
QImage LED_Ch0() { return ResourcePictures::LED_Ch0(); }
QImage LED_Ch1() { return ResourcePictures::LED_Ch1(); }
QImage MoLCD_sm() { return ResourcePictures::MoLCD_sm(); }

}  // namespace SetupLook
