#pragma once
// The script's tray icons 0 to 4: the tray-icon command, the balloon message at
// an icon (also for the keyword TASKLEISTENBALLOON), and their removal when a
// run ends. A slot counts as in use only while its icon is really shown, so an
// add the shell refused is tried afresh by the next command on that number.
#include <array>
#include <cstdint>
#include <string>

#include "platform/runtime.h"

namespace qz {

class clScriptLine;

inline constexpr int kTrayIconCount = 5;

struct TrayIconState {
  std::array<bool, kTrayIconCount> inUse{};
};

inline TrayIconState& TrayIcons() { return CurrentState<TrayIconState>(); }

// Adds icon n, or changes it while it is shown: the icon loaded by name, the
// tooltip cut to 127 characters. A refusal of the shell is reported.
void SetTrayIcon(int32_t icon, const std::string& tooltip, const std::string& iconName);
void RemoveTrayIcon(int32_t icon);
void RemoveAllTrayIcons();
// A balloon at a shown icon: the title cut to 63 characters, the text to 255;
// iconType is an expression (0 none, 1 information, 2 warning, 3 error).
void ShowTrayBalloon(int32_t icon, const std::string& title, const std::string& text,
                     const std::string& iconType, int32_t timeoutMs);

// The tray-icon command.
int TrayIconCmd(clScriptLine& line);

// The command, the keyword TASKLEISTENBALLOON, the route of the icons' mouse
// messages to the service window, the removal at the end of a run, and the icons
// as something that keeps the program alive after its main run.
void RegisterTrayIcons();

}  // namespace qz
