#pragma once
// The one status window of the program and what the run time asks of it: loaded
// on first use (by the status command or a file routine that shows progress),
// kept with its texts, bar, place and owner between uses, and unloaded by the
// status command's U and by the run loop when a main run ends; loading it anew
// starts it over. Cancel runs the label "Status_Abbruch" and then, unless the
// script objects, ends the program as a user abort.
#include <cstdint>
#include <string>

namespace qz {

class StatusWindow;

// The status window, loaded when it is not (hidden, centred, "-" as main text).
StatusWindow& LoadedStatusWindow();
bool StatusWindowLoaded();
void UnloadStatusWindow();

// Draws the percent bar: value of maximum, gradient or segmented, in a colour;
// the value drawn is kept (StatusBarValue).
void DrawProgress(int16_t value, int16_t gradient, double maximum, int32_t colour);
int16_t StatusBarValue();

// The Cancel button's mark: "R" lets Cancel run the label only, for the status
// command that set it.
void SetCancelMark(const std::string& mark);

// What Cancel does (the button and Esc): see above. A second press while the
// label of the first runs is ignored, and so is a press while no run is active.
void CancelStatusWindow();

// With a dialog log, one line for the window's state:
//   Status TAB caption TAB main text TAB status line TAB bar value
void LogStatusWindow();

// Fills the window service's status entries.
void RegisterStatusWindow();

}  // namespace qz
