#pragma once
// DefaultPointer: while a box of the interpreter asks the user something, the
// mouse pointer is the default arrow, whatever pointer the script set; the
// script's pointer comes back when the box is gone.
#include "platform/app/display_gate.h"
#include "platform/dialogs/dialog_faces.h"

namespace qz {

class DefaultPointer {
 public:
  DefaultPointer() : active_(DisplayStarted() && Faces().showDefaultPointer) {
    if (active_) Faces().showDefaultPointer();
  }
  ~DefaultPointer() {
    if (active_) Faces().restorePointer();
  }
  DefaultPointer(const DefaultPointer&) = delete;
  DefaultPointer& operator=(const DefaultPointer&) = delete;

 private:
  bool active_;
};

}  // namespace qz
