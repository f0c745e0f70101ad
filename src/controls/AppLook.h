#pragma once
// The editor's one look: a dark palette in the colours of the drawn panels,
// set on the application once at start-up, so that every window Qt draws
// (menu bars and their drop-downs, pop-up and value menus, message boxes and
// questions, Qt's own file dialogs, Preferences, combo boxes, tool tips)
// reads light text on dark ground. Windows created later inherit it. The
// control that has the keyboard focus carries a ring around it.
#include <QColor>
#include <QPalette>

class QApplication;

namespace AppLook {

// Grounds and texts of the look (the drawn panels' #2A2A2A and its kin).
inline constexpr QRgb Ground = 0x2A2A2A;       // windows, menu bars, dialogs
inline constexpr QRgb Field = 0x1C1C1C;        // lists, text fields
inline constexpr QRgb Raised = 0x3A3A3A;       // buttons, combo boxes
inline constexpr QRgb Text = 0xE6E6E6;         // every text on those grounds
inline constexpr QRgb Chosen = 0x1F6A94;       // chosen rows and menu items
inline constexpr QRgb DisabledText = 0xA6A6A6;
// The ring around the control that has the keyboard focus (the drawn
// panels' cyan): 3 : 1 or better against every ground of the look, chosen
// rows included. It lies FocusGap pixels off the control, FocusWidth wide.
inline constexpr QRgb FocusRing = 0x46E0EC;
inline constexpr int FocusGap = 1;
inline constexpr int FocusWidth = 2;

// The palette: every text role against its ground at 4.5 : 1 or better,
// disabled texts included.
QPalette Palette();

// Sets the style (Fusion, which draws with the palette on every platform,
// and gives the application the palette) and the tool tips' palette on the
// application, and rings the focused control from then on: a button, a list,
// a field, a combo or spin box, a slider or a tab bar, in any window but a
// pop-up.
void Apply(QApplication& app);

// The contrast ratio of two colours, 1 to 21 (relative luminance of sRGB).
double Contrast(const QColor& a, const QColor& b);

}  // namespace AppLook
