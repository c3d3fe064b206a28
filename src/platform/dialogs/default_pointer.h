#pragma once
// DefaultPointer: while a box of the interpreter asks the user something, the
// mouse pointer is the default arrow, whatever pointer the script set; the
// script's pointer comes back when the box is gone.
#include <QCursor>
#include <QGuiApplication>

namespace qz {

class DefaultPointer {
 public:
  DefaultPointer() : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (active_) QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
  }
  ~DefaultPointer() {
    if (active_) QGuiApplication::restoreOverrideCursor();
  }
  DefaultPointer(const DefaultPointer&) = delete;
  DefaultPointer& operator=(const DefaultPointer&) = delete;

 private:
  bool active_;
};

}  // namespace qz
