#include "display/run/register_run_display.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/expressions/units.h"
#include "core/run/run_display.h"

namespace qz {
namespace {

// Qt's GUI application, when the program runs one; none in a program of the
// core application alone.
bool GuiApplicationRuns() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void TakeScreenMetrics() {
  const QScreen* screen = GuiApplicationRuns() ? QGuiApplication::primaryScreen() : nullptr;
  if (screen) SetScreenResolution(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
}

void ResetMousePointer() {
  if (!GuiApplicationRuns()) return;
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace

void RegisterRunDisplay() {
  RunDisplayHooks& hooks = RunDisplay();
  hooks.takeScreenMetrics = TakeScreenMetrics;
  hooks.resetMousePointer = ResetMousePointer;
}

}  // namespace qz
