#pragma once
// A stand-in for Qt Gui's colour arithmetic: inline code only, which leaves
// no symbol where it is used.
inline constexpr int qGray(int r, int g, int b) { return (r * 11 + g * 16 + b * 5) / 32; }
