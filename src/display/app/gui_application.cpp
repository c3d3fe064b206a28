#include "display/app/gui_application.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "display/app/menu_style.h"
#include "display/app/runtime_folder_stand_in.h"
#include "display/app/user_language.h"
#include "display/x11/display_check.h"
#include "display/x11/qt_display.h"
#include "platform/app/core_application.h"

namespace qz {
namespace {

// Without a usable display, scripts still run (servers, CI): Qt's offscreen
// platform, on which windows are made but shown nowhere. Qt's own platforms end
// the process when their display fails, so the display is tried first. A person
// who started a window script where there is no display would otherwise wait
// for a window that never comes: one line says why, and how to run so on
// purpose.
void ChooseQtPlatform() {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  if (chosen && *chosen) return;
  const std::optional<std::string> unusable = UnusableDisplay();
  if (!unusable) return;
  if (unusable->empty()) {
    std::fputs(
        "quazor: no display (DISPLAY and WAYLAND_DISPLAY are unset): the script runs on and "
        "shows its windows nowhere; QT_QPA_PLATFORM=offscreen runs so without this line\n",
        stderr);
  } else {
    std::fprintf(stderr, "quazor: cannot open the display \"%s\"; running without a display\n",
                 unusable->c_str());
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

QCoreApplication* MakeGuiApplication(int& argc, char** argv) {
  QApplication* application = nullptr;
  {
    const RuntimeFolderStandIn runtimeFolder;
    application = new QApplication(argc, argv);
  }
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
