#include "windows/view/form_resizer.h"

#include <algorithm>
#include <string>

#include "platform/text/number.h"
#include "windows/view/f_view.h"
#include "windows/view/split_tag.h"

namespace qz {
namespace {

bool IsMenu(forms::ControlKind kind) {
  return kind == forms::ControlKind::kTopMenu || kind == forms::ControlKind::kMenuItem;
}

// The element's "AutoResizeTyp"; absent or not a number gives 0.
int FlagsOf(const F_View& window, const forms::Control& control) {
  std::string rest;
  const std::string text = GetExtraCtlProp(&window, SplitTag(control.Tag(), rest), "AutoResizeTyp");
  if (!IsNumeric(text)) return 0;
  const double number = StrToNumber(text);
  return number >= 0 && number <= 255 ? static_cast<int>(number) : 0;
}

}  // namespace

void clFormResizer::Initialize(F_View& window) {
  form_ = &window;
  const forms::Form& form = window.Form();
  width_ = form.ScaleWidth();
  height_ = form.ScaleHeight();
  records_.clear();
  const std::vector<forms::Control*> controls = form.Controls();
  for (size_t i = 0; i < controls.size(); ++i) {
    if (IsMenu(controls[i]->Kind())) continue;
    records_.push_back({i, controls[i]->Geometry()});
  }
  count_ = controls.size();
}

void clFormResizer::SetAutoResize(bool on) {
  autoResize_ = on;
  if (!on) count_ = 0;
}

void clFormResizer::OnResize() {
  if (!autoResize_ || !form_) return;
  if (form_->Form().ControlCount() != count_) Initialize(*form_);
  ResizeForm();
}

void clFormResizer::ResizeForm() {
  if (!form_) return;
  const forms::Form& form = form_->Form();
  const QWidget* widget = form.Widget();
  if (!widget || widget->isMinimized()) return;
  // A window recorded without an inner size gives no proportion to keep.
  if (width_ <= 0 || height_ <= 0) return;
  const double width = form.ScaleWidth();
  const double height = form.ScaleHeight();
  const double fx = width / width_;
  const double fy = height / height_;
  const std::vector<forms::Control*> controls = form.Controls();
  for (const Record& record : records_) {
    if (record.index >= controls.size()) continue;
    forms::Control& control = *controls[record.index];
    const QRectF& r = record.geometry;
    const int flags = FlagsOf(*form_, control);
    double left = r.x() * fx;
    double top = r.y() * fy;
    double w = r.width() * fx;
    double h = r.height() * fy;
    using namespace resize_flag;
    if (flags & kKeepLeft) left = r.x();
    if (flags & kKeepTop) top = r.y();
    if (flags & kKeepWidth) w = r.width();
    if (flags & kKeepHeight) h = r.height();
    if (flags & kKeepAspect) {
      if (fx >= fy) {
        w = fy * r.width();
      } else {
        h = fx * r.height();
      }
    }
    if (flags & kAnchorRight) left = width - (width_ - (r.x() + r.width())) - w;
    if (flags & kAnchorBottom) top = height - (height_ - (r.y() + r.height())) - h;
    if (flags & kCentre) {
      if (!(flags & kKeepLeft)) left = (width - w) / 2;
      if (!(flags & kKeepTop)) top = (height - h) / 2;
    }
    control.SetGeometry({left, top, std::max(0.0, w), std::max(0.0, h)});
  }
}

}  // namespace qz
