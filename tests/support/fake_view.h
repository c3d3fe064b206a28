#pragma once
// A script window for tests: a name, a handle, a client area of a given size in
// pixels at a given place on the screen (96 dpi, so 15 twips per pixel).
#include <memory>
#include <string>

#include "core/expressions/units.h"
#include "core/views/view_registry.h"

namespace qz::testing {

class FakeView : public ScriptView {
 public:
  FakeView(std::string tag, int64_t handle, QPoint origin = {}, QPoint sizePixels = {100, 50})
      : tag_(std::move(tag)), handle_(handle), origin_(origin), size_(sizePixels) {}

  std::string Tag() const override { return tag_; }
  void SetTag(const std::string& tag) override { tag_ = tag; }
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  int64_t Handle() const override { return handle_; }
  double ScaleWidth() const override { return size_.x() * 15 / kTwipsPerMm; }
  double ScaleHeight() const override { return size_.y() * 15 / kTwipsPerMm; }
  QPoint MapFromGlobal(QPoint screen) const override { return screen - origin_; }

 private:
  std::string tag_;
  int64_t handle_;
  QPoint origin_;
  QPoint size_;
  bool visible_ = false;
};

// Loads a fake window into the registry of the current runtime.
inline std::shared_ptr<FakeView> LoadFakeView(std::string tag, QPoint origin = {},
                                              QPoint sizePixels = {100, 50}) {
  auto& views = Views().gViews;
  auto view = std::make_shared<FakeView>(std::move(tag), static_cast<int64_t>(views.size() + 1),
                                         origin, sizePixels);
  views.push_back(view);
  return view;
}

}  // namespace qz::testing
