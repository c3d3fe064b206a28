#include "display/keywords/qt_desktop_queries.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QMimeData>
#include <QWidget>

#include "commands/keywords/desktop_queries.h"
#include "platform/app/display_gate.h"

namespace qz {
namespace {

bool HasGui() { return NeedDisplay(); }

bool HasWidgets() {
  return NeedDisplay() && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

int64_t ActiveWindowHandle() {
  const QWidget* active = HasWidgets() ? QApplication::activeWindow() : nullptr;
  return active ? static_cast<int64_t>(active->effectiveWinId()) : 0;
}

QRect FocusedCaret() {
  const QWidget* focused = HasWidgets() ? QApplication::focusWidget() : nullptr;
  return focused ? focused->inputMethodQuery(Qt::ImCursorRectangle).toRect() : QRect();
}

bool ClipboardHasText() {
  const QMimeData* data = HasGui() ? QGuiApplication::clipboard()->mimeData() : nullptr;
  return data && data->hasText();
}

QString ClipboardText() { return HasGui() ? QGuiApplication::clipboard()->text() : QString(); }

QStringList ScreenFonts() { return HasGui() ? QFontDatabase::families() : QStringList(); }

}  // namespace

void InstallDesktopQueries() {
  DesktopQueries& queries = TheDesktopQueries();
  queries.activeWindow = ActiveWindowHandle;
  queries.caret = FocusedCaret;
  queries.clipboardHasText = ClipboardHasText;
  queries.clipboardText = ClipboardText;
  queries.screenFonts = ScreenFonts;
}

}  // namespace qz
