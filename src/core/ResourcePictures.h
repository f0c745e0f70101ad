#pragma once
// Pictures of the resources folder, loaded on first use and kept. A missing
// or unreadable picture gives a null image (and is looked for again on the
// next call, so a folder filled later is seen). Once loaded, every call of a
// getter returns the same picture (the same shared image data).
#include <QCursor>
#include <QImage>
#include <QString>

namespace ResourcePictures {

// The picture of that name in ResourceFiles::folder(). A PNG picture is
// taken from its ready twin when that is there: the same picture in the BMP
// form drawn without decoding (core/ReadyBitmap), which the resource
// generator writes beside every PNG, so that no picture is decoded at all.
QImage Picture(const QString& name);
// The name of a PNG picture's ready twin ("NAME.png" gives "NAME.png.bmp");
// empty for any other name.
QString ReadyTwin(const QString& name);

// Every picture the editor ships, as (getter, file name). A getter's name is
// its file's name without the extension, except for the three round LEDs.
#define R12_RESOURCE_PICTURES(X)                                                                   \
    X(ParGBack, "ParGBack.bmp") X(MoLCD, "MoLCD.bmp") X(MoLCD_sm, "MoLCD_sm.bmp")                 \
    X(Splash_pro, "Splash_pro.bmp") X(r12logo_mask, "r12logo_mask.bmp")                           \
    X(R12_Wood_L, "R12_Wood_L.png") X(R12_Wood_R, "R12_Wood_R.png") X(EnvBkNew, "EnvBkNew.png")   \
    X(EnvNew, "EnvNew.png") X(morphpic, "morphpic.png") X(IledR01, "IledR0.png")                  \
    X(IledR11, "IledR1.png") X(IledR21, "IledR2.png") X(LED_Rect0, "LED_Rect0.png")               \
    X(LED_Rect1, "LED_Rect1.png") X(LabelBoxL, "LabelBoxL.png") X(LabelBoxR, "LabelBoxR.png")     \
    X(SmallArr, "SmallArr.png") X(Slider_P, "Slider_P.bmp") X(SlidPad_P, "SlidPad_P.bmp")         \
    X(uOct127, "uOct127.bmp") X(uOct127drk, "uOct127drk.bmp") X(ButtSlvL, "ButtSlvL.png")         \
    X(ButtSlvR, "ButtSlvR.png") X(ButtSlvL18, "ButtSlvL18.png") X(ButtSlvR18, "ButtSlvR18.png")   \
    X(msButtSlvL, "msButtSlvL.png") X(msButtSlvR, "msButtSlvR.png")                               \
    X(msButtSlvL18, "msButtSlvL18.png") X(msButtSlvR18, "msButtSlvR18.png")                       \
    X(Arrowleft, "Arrowleft.png") X(Arrowright, "Arrowright.png") X(LED_Ch0, "LED_Ch0.bmp")       \
    X(LED_Ch1, "LED_Ch1.bmp") X(Top_Ver, "Top_Ver.png") X(Bottom_Ver, "Bottom_Ver.png")           \
    X(Thumb_Ver, "Thumb_Ver.bmp") X(Left_Hor, "Left_Hor.png") X(right_Hor, "right_Hor.png")       \
    X(Thumb_Hor, "Thumb_Hor.bmp") X(Plistrow, "Plistrow.bmp") X(SendPh_up, "SendPh_up.png")       \
    X(SliderVBlue, "SliderVBlue.bmp") X(ThumbBlue, "ThumbBlue.bmp")                               \
    X(OctaveLG127, "OctaveLG127.bmp") X(keyGB, "keyGB.bmp") X(keyGC, "keyGC.bmp")                 \
    X(keyGD, "keyGD.bmp") X(keyGS, "keyGS.bmp") X(key_Cd, "key_Cd.png") X(key_Dd, "key_Dd.png")   \
    X(key_Ed, "key_Ed.png") X(key_Fd, "key_Fd.png") X(key_Gd, "key_Gd.png")                       \
    X(key_Ad, "key_Ad.png") X(key_Bd, "key_Bd.png") X(key_Sd, "key_Sd.bmp")                       \
    X(key_Cu, "key_Cu.png") X(key_Du, "key_Du.png") X(key_Eu, "key_Eu.png")                       \
    X(key_Fu, "key_Fu.png") X(key_Gu, "key_Gu.png") X(key_Au, "key_Au.png")                       \
    X(key_Bu, "key_Bu.png") X(key_Su, "key_Su.bmp")

#define R12_DECLARE_PICTURE(getter, file) QImage getter();
R12_RESOURCE_PICTURES(R12_DECLARE_PICTURE)
#undef R12_DECLARE_PICTURE

// The logo ("r12logo.png") with "r12logo_mask.bmp" as its transparency: the
// mask drawn at the top-left corner at its own size, black opaque and white
// clear; beyond the mask the logo stays opaque. Built once. Without the logo
// a null image; without the mask the plain logo (both tried again next call).
QImage r12logo();
QImage r12logo_mask();

// The cursor of the About window's link and of the split-point keyboard:
// always the ordinary pointer.
QCursor MousePointer_Cross();

// A copy of a picture with its brightness changed by `amount` (-100 to 100):
// each colour channel moves by amount percent of full scale, clamped; alpha
// is kept, so clear pixels stay clear. The result is 32-bit ARGB.
QImage Brightness(const QImage& picture, int amount);

// Forgets every picture loaded so far.
void ClearCache();

}  // namespace ResourcePictures
