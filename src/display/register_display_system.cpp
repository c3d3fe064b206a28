#include "display/register_display_system.h"

#include "display/clipboard/own_clip_format.h"
#include "display/fonts/install_font.h"
#include "display/session/logind_power.h"

namespace qz {

void RegisterDisplaySystem() {
  RegisterOwnClipFormats();
  RegisterFontService();
  PowerRequests().AskLogind = AskLogind;
}

}  // namespace qz
