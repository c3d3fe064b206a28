#include "picture_sources/window_pictures.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <string>

#include "core/state/target_window.h"
#include "display/x11/desktop.h"
#include "picture_sources/picture_arguments.h"
#include "services/window_service.h"

namespace qz {
namespace {

// The size of the window icon a picture asks for.
constexpr int kWindowIconSize = 32;

// The window a search text finds (the foreground window for an empty one);
// gTargetWnd keeps the window found before.
WindowId SearchedWindow(const std::string& search, bool emptyIsForeground) {
  if (search.empty() && emptyIsForeground) return TheDesktop().ActiveWindow();
  const int64_t saved = gTargetWnd();
  gTargetWnd() = 0;
  bool next = false;
  Windows().FindTargetWindow(search, next);
  const int64_t found = gTargetWnd();
  gTargetWnd() = saved;
  return found > 0 ? static_cast<WindowId>(found) : 0;
}

QImage ClientAreaShot(WindowId window) {
  if (window == 0 || !TheDesktop().Exists(window)) return {};
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  return screen->grabWindow(static_cast<WId>(window)).toImage();
}

RowOutcome ShowWindowImage(ScratchBox& box, const QImage& image) {
  if (!image.isNull()) box.picture = Picture::Bitmap(image);
  return RowOutcome::kGoOn;
}

}  // namespace

RowOutcome LoadForeignWindowPicture(const PictureRequest& request) {
  const WindowId window = SearchedWindow(ArgumentOf(request.upper).argument, true);
  return ShowWindowImage(request.box, ClientAreaShot(window));
}

RowOutcome LoadForeignWindowIcon(const PictureRequest& request) {
  const WindowId window = SearchedWindow(ArgumentOf(request.written).argument, false);
  if (window == 0) return RowOutcome::kGoOn;
  return ShowWindowImage(request.box, TheDesktop().Icon(window, kWindowIconSize));
}

}  // namespace qz
