#include "display/register_display_system.h"

#include "display/clipboard/own_clip_format.h"
#include "display/fonts/install_font.h"
#include "display/icons/icon_png.h"
#include "display/session/logind_power.h"
#include "system/shortcuts/launcher_icon.h"

namespace qz {

void RegisterDisplaySystem() {
  RegisterOwnClipFormats();
  RegisterFontService();
  PowerRequests().AskLogind = AskLogind;
  LauncherIcons().SaveIconPng = SaveIconPng;
}

}  // namespace qz
