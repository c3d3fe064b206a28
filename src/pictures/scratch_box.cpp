#include "pictures/scratch_box.h"

#include <memory>

#include "platform/runtime.h"
#include "platform/system_colors.h"

namespace qz {
namespace {

// The classic index of the window background colour.
constexpr int kWindowColorIndex = 5;

struct ScratchHolder {
  std::unique_ptr<ScratchPictures> boxes;
};

ScratchHolder& Holder() { return Rt().Get<ScratchHolder>(); }

}  // namespace

ScratchPictures::ScratchPictures() {
  TempPic.backColor = GetSysColor(kWindowColorIndex);
  TempPic2.backColor = GetSysColor(kWindowColorIndex);
}

ScratchPictures& Scratch() {
  std::unique_ptr<ScratchPictures>& boxes = Holder().boxes;
  if (!boxes) boxes = std::make_unique<ScratchPictures>();
  return *boxes;
}

void UnloadScratchPictures() { Holder().boxes.reset(); }

}  // namespace qz
