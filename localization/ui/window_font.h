#pragma once
// The font every window is laid out for: 8-point Arial. On Linux its metric twin Liberation Sans
// stands for Arial, and for the older "MS Sans Serif" that some grids name, so that texts take
// the widths the twips layouts were made for.
namespace plinkqv {

inline constexpr const char* kWindowFontFamily = "Arial";
inline constexpr int kWindowFontPointSize = 8;

// Makes it the application's font; the program and the window tests call it right after the
// QApplication is made.
void UseWindowFont();

}  // namespace plinkqv
