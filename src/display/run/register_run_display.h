#pragma once
// The run's start measures the screen and its end gives the mouse pointer back
// (core/run/run_display.h); both need Qt's GUI application, which only a program
// with a display part has.
namespace qz {

void RegisterRunDisplay();

}  // namespace qz
