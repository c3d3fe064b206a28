#include "window_extensions/dll_plugins/plugin_desktop.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <string>

#include "core/views/view_registry.h"
#include "extensions/dll_plugins/plugin_desktop_hooks.h"
#include "picture_sources/picture_names.h"
#include "pictures/picture.h"
#include "pictures/scratch_box.h"
#include "platform/runtime.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

// Picture IDs count up to this number and start again at 1.
constexpr int32_t kLastPictureId = 0x7FFF;

// The picture the last GETPICTURE handed out, kept until the next one.
struct CallbackPictures {
  Picture kept;
  int32_t lastId = 0;
};

CallbackPictures& KeptCallbackPicture() { return CurrentState<CallbackPictures>(); }

int32_t CallbackLoadPicture(const std::string& name, bool handOut) {
  CallbackPictures& pictures = KeptCallbackPicture();
  if (handOut) pictures.kept = Picture();
  if (!LoadPictureByName(name, -1, false) || Scratch().TempPic.picture.Empty()) return 0;
  if (!handOut) return 0;  // no device contexts here
  pictures.kept = Scratch().TempPic.picture;
  pictures.lastId = pictures.lastId >= kLastPictureId ? 1 : pictures.lastId + 1;
  return pictures.lastId;
}

void RepaintCurrentWindow() {
  if (auto* view = dynamic_cast<F_View*>(Views().gCurrentView.get())) {
    if (QWidget* widget = view->Form().Widget()) widget->repaint();
  }
}

// The X11 window of a script window; 0 without X11 or before it has one.
int32_t PluginWindowId(ScriptView& view) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return 0;
  auto* scriptWindow = dynamic_cast<F_View*>(&view);
  const QWidget* widget = scriptWindow ? scriptWindow->Form().Widget() : nullptr;
  if (!widget || !widget->testAttribute(Qt::WA_WState_Created)) return 0;
  return static_cast<int32_t>(view.Handle());
}

}  // namespace

void RegisterDllPluginDesktop() {
  DllPluginDesktop& hooks = DllPluginDesktopHooks();
  hooks.windowId = PluginWindowId;
  hooks.loadPicture = CallbackLoadPicture;
  hooks.repaintCurrentWindow = RepaintCurrentWindow;
}

}  // namespace qz
