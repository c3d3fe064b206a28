#include "window_commands/menus/menu_pictures.h"

#include "picture_sources/picture_objects.h"
#include "windows/view/f_view.h"

namespace qz {

QImage MenuPicture(F_View& view, const std::string& name) {
  if (name.empty()) return {};
  return view.Menus.cImgCache.GetHPicture(
      name, [](const std::string& key) { return LoadMenuPicture(key, -1, false).Shown(); });
}

}  // namespace qz
