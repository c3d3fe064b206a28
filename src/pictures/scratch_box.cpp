#include "pictures/scratch_box.h"

#include <memory>

#include "platform/app/display_gate.h"
#include "platform/runtime.h"
#include "platform/system_colors.h"

namespace qz {
namespace {

// The classic index of the window background colour.
constexpr int kWindowColorIndex = 5;

struct ScratchHolder {
  std::unique_ptr<ScratchPictures> boxes;
};

ScratchHolder& Holder() { return CurrentState<ScratchHolder>(); }

void TakeWindowColor(ScratchPictures& boxes) {
  boxes.TempPic.backColor = GetSysColor(kWindowColorIndex);
  boxes.TempPic2.backColor = GetSysColor(kWindowColorIndex);
}

}  // namespace

ScratchPictures::ScratchPictures() {
  // The window colour is the display's: boxes made before it starts take it then.
  if (DisplayStarted()) {
    TakeWindowColor(*this);
  } else {
    WhenDisplayStarts([] {
      if (ScratchPictures* boxes = Holder().boxes.get()) TakeWindowColor(*boxes);
    });
  }
}

ScratchPictures& Scratch() {
  std::unique_ptr<ScratchPictures>& boxes = Holder().boxes;
  if (!boxes) boxes = std::make_unique<ScratchPictures>();
  return *boxes;
}

void UnloadScratchPictures() { Holder().boxes.reset(); }

}  // namespace qz
