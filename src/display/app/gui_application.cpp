#include "display/app/gui_application.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "display/app/menu_style.h"
#include "display/app/user_language.h"
#include "display/x11/display_check.h"
#include "display/x11/qt_display.h"
#include "platform/app/core_application.h"

namespace qz {
namespace {

// Without a usable display, scripts still run (servers, CI): Qt's offscreen
// platform. Qt's own platforms end the process when their display fails, so the
// display is tried first; one that is named but cannot be opened is said once.
void ChooseQtPlatform() {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  if (chosen && *chosen) return;
  const std::optional<std::string> unusable = UnusableDisplay();
  if (!unusable) return;
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "quazor: cannot open the display \"%s\"; running without a display\n",
                 unusable->c_str());
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

QCoreApplication* MakeGuiApplication(int& argc, char** argv) {
  auto* application = new QApplication(argc, argv);
  // The program ends when the script ends, never because its last window closed.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  KeepUtf8CharacterSet();
  LoadQtTranslations(*application);
  UseScrollingMenus();
  RepeatHeldKeysAsPresses();
  return application;
}

}  // namespace

void StartGuiApplication() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  ChooseQtPlatform();
  ReplaceCoreApplication(MakeGuiApplication);
}

}  // namespace qz
