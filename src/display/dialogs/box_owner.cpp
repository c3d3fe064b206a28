#include "display/dialogs/box_owner.h"

#include <QApplication>
#include <QDialog>
#include <QRect>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace qz {
namespace {

constexpr const char* kInSightKey = "quazorKeepInSight";
// The space between a box and the window it keeps clear of.
constexpr int kGap = 8;

bool KeptInSight(const QWidget* window) { return window && window->property(kInSightKey).toBool(); }

// Where the toolkit centres the box: over its owner's window, else on the
// screen's work area; the box's frame is not known before it is shown.
QRect CentredPlace(const QDialog& dialog, const QRect& area) {
  QRect place(QPoint(0, 0), dialog.sizeHint().expandedTo(dialog.minimumSize()));
  place.moveCenter(area.center());
  return place;
}

// Above the window when there is room on the work area, else below it, kept
// within the work area from the left.
QRect BesideWindow(QRect place, const QRect& window, const QRect& workArea) {
  if (window.top() - kGap - place.height() >= workArea.top()) {
    place.moveBottom(window.top() - kGap);
  } else {
    place.moveTop(window.bottom() + kGap);
  }
  if (place.right() > workArea.right()) place.moveRight(workArea.right());
  if (place.left() < workArea.left()) place.moveLeft(workArea.left());
  return place;
}

}  // namespace

void KeepInSight(QWidget& window) { window.setProperty(kInSightKey, true); }

QWidget* DialogOwner() {
  QWidget* active = QApplication::activeWindow();
  return KeptInSight(active) ? nullptr : active;
}

void PlaceClearOfWindowsInSight(QDialog& dialog) {
  const QScreen* screen = dialog.screen();
  if (!screen) return;
  const QRect workArea = screen->availableGeometry();
  const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
  dialog.ensurePolished();
  QRect place = CentredPlace(dialog, owner ? owner->frameGeometry() : workArea);
  bool moved = false;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (!KeptInSight(window) || !window->isVisible()) continue;
    const QRect kept = window->frameGeometry();
    if (!place.intersects(kept)) continue;
    place = BesideWindow(place, kept, workArea);
    moved = true;
  }
  if (moved) dialog.move(place.topLeft());
}

}  // namespace qz
