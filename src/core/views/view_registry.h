#pragma once
// The script windows as the interpreter sees them: ScriptView, the interface the
// window layer implements for every script window, and the registry of the loaded
// script windows in load order with the current one (gCurrentView).
//
// The window layer adds a window to gViews when it loads it and removes it when it
// unloads it, and installs the hooks below; until then the registry is empty, no
// window can be made and the mouse stands at the screen's origin.
#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace qz {

class ScriptView {
 public:
  virtual ~ScriptView() = default;
  // The window's name.
  virtual std::string Tag() const = 0;
  virtual void SetTag(const std::string& tag) = 0;
  virtual bool Visible() const = 0;
  // The native window handle; 0 while it has none.
  virtual int64_t Handle() const = 0;
  // The size of the client area in the window's scale (millimetres).
  virtual double ScaleWidth() const = 0;
  virtual double ScaleHeight() const = 0;
  // A screen position (pixels) in the coordinates of the client area (pixels).
  virtual QPoint MapFromGlobal(QPoint screen) const = 0;
};

struct ViewState {
  ViewState();

  // The loaded script windows in load order.
  std::vector<std::shared_ptr<ScriptView>> gViews;
  // The current script window; none before the first one exists.
  std::shared_ptr<ScriptView> gCurrentView;

  // Makes, loads (adds to gViews) and returns a new script window that is not
  // shown; nullptr when none can be made.
  std::function<std::shared_ptr<ScriptView>()> CreateView;
  // Tells the plug-in manager which window is current (it may be none).
  std::function<void(ScriptView* view)> SetCurrForm;
  // The mouse position on the screen in pixels.
  std::function<QPoint()> CursorPos;
  // A screen position in the client coordinates of any window by its handle;
  // none when the handle is not known. Answers for the script windows of gViews
  // until the window layer installs its own.
  std::function<std::optional<QPoint>(int64_t window, QPoint screen)> ScreenToClient;
};

ViewState& Views();

// True while a loaded script window is visible: its events can run labels.
bool AnyViewVisible();

}  // namespace qz
