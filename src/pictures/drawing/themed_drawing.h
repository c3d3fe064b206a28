#pragma once
// Visual-style drawing: whether the program draws with a themed style, a themed
// group box with its caption, and any part of sixteen visual-style classes or
// the classic frame controls, drawn by the application's style (the classic
// controls by the classic "Windows" style).
//
// Classes by index, with their highest part: 0 BUTTON 5, 1 WINDOW 37,
// 2 EXPLORERBAR 12, 3 STATUS 3, 4 TAB 10, 5 TOOLTIP 5, 6 TRACKBAR 10,
// 7 STARTPANEL 11, 8 SCROLLBAR 10, 9 PROGRESS 4, 10 COMBOBOX 1, 11 SPIN 4,
// 12 TASKBAND 3, 13 HEADER 4, 14 MENU 6, 15 MENUBAND 2. The classic drawing
// takes the class index as the frame-control type (1 caption, 2 menu, 3 scroll
// bar, 4 button, 5 pop-up menu) and part Or state * 256 as its state.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <string_view>

namespace qz {

// True unless the application draws in the classic style.
bool ThemesEnabled();

// A themed group box in the rectangle (pixels), its frame line starting half the
// caption's height below the top, the caption at x + 9 on the object's back
// colour. object gives the font and colours (nullptr: the application's). False,
// with nothing drawn, when the program draws without themes.
bool DrawThemedFrame(QImage& surface, const QWidget* object, int32_t x, int32_t top, int32_t width,
                     int32_t height, std::string_view caption);

// Draws a part of a class in a state into the rectangle (pixels). With themes on
// and classic 0, a class index outside 0-15 reports "Ungültiges Themenelement <n>"
// and a part outside the class's parts "Ungültiges Themen-Unterelement <n>,<part>",
// with nothing drawn; otherwise, and with classic set, the classic frame control
// is drawn, without checking the numbers.
void DrawThemeElement(QImage& surface, const QWidget* object, int32_t left, int32_t top,
                      int32_t right, int32_t bottom, int32_t classIndex, int32_t part,
                      int32_t state, int16_t classic);

}  // namespace qz
