// The settings of each element kind, applied to the found or new element, and
// the shared pieces of the command: the tag it writes and the window's colour.
#include <optional>

#include "core/expressions/expression.h"
#include "model/script/run_state.h"
#include "platform/text/number.h"
#include "window_commands/element_cmd/element_build.h"
#include "windows/view/f_view.h"
#include "windows/view/split_tag.h"

namespace qz {

void ApplyButtonSettings(const ElementRequest& request, const ElementBuild& build);
void ApplyTextSettings(ElementRequest& request, const ElementBuild& build);
void ApplyImageSettings(const ElementRequest& request, const ElementBuild& build);
void ApplyPictureBoxSettings(const ElementRequest& request, const ElementBuild& build);

namespace {

constexpr int32_t kScrollLowest = -32768;
constexpr int32_t kScrollHighest = 32767;

bool In16Bits(int32_t value) { return value >= kScrollLowest && value <= kScrollHighest; }

void ApplyLabelSettings(const ElementRequest& request, forms::Control& label) {
  Guarded([&] { label.Set("Caption", request.text); });
  Guarded([&] {
    if (request.borderLine) label.Set("AutoSize", "0");
    label.Set("BorderStyle", request.borderLine ? "1" : "0");
  });
  Guarded([&] { label.Set("Alignment", FormatNumber(request.alignment)); });
}

void ApplyOptionSettings(const ElementRequest& request, const ElementBuild& build) {
  Guarded([&] { build.element.Set("Caption", request.text); });
  Guarded([&] { build.element.Set("BackColor", WindowBackColor(build.window)); });
}

// Minimum and maximum only within 16 bits; the value only within the range, as
// the classic scroll bar refuses any other.
void ApplyScrollSettings(const ElementRequest& request, const ElementBuild& build) {
  forms::Control& bar = build.element;
  if (build.isNew) Guarded([&] { bar.Set("Max", "100"); });
  if (request.scrollMin && In16Bits(*request.scrollMin)) {
    Guarded([&] { bar.Set("Min", FormatNumber(*request.scrollMin)); });
  }
  if (request.scrollMax && In16Bits(*request.scrollMax)) {
    Guarded([&] { bar.Set("Max", FormatNumber(*request.scrollMax)); });
  }
  if (request.largeStep >= 1 && request.largeStep <= kScrollHighest) {
    Guarded([&] { bar.Set("LargeChange", FormatNumber(request.largeStep)); });
  }
  Guarded([&] {
    const std::optional<int32_t> value = RoundToInt32(CalcExpr(request.text));
    std::string lowest;
    std::string highest;
    bar.Get("Min", lowest);
    bar.Get("Max", highest);
    if (!value || *value < StrToNumber(lowest) || *value > StrToNumber(highest)) return;
    bar.Set("Value", FormatNumber(*value));
  });
}

}  // namespace

void ApplyKindSettings(ElementRequest& request, const ElementBuild& build) {
  switch (build.kind) {
    case ElementKind::kLabel:
      ApplyLabelSettings(request, build.element);
      return;
    case ElementKind::kText:
      ApplyTextSettings(request, build);
      return;
    case ElementKind::kImage:
      ApplyImageSettings(request, build);
      return;
    case ElementKind::kOption:
      ApplyOptionSettings(request, build);
      return;
    case ElementKind::kVScroll:
    case ElementKind::kHScroll:
      ApplyScrollSettings(request, build);
      return;
    case ElementKind::kPicture:
      ApplyPictureBoxSettings(request, build);
      return;
    case ElementKind::kPushButton:
    case ElementKind::kCheckBox:
      ApplyButtonSettings(request, build);
      return;
  }
}

std::string ElementTag(const ElementRequest& request, const std::string& id) {
  std::string tag = id;
  if (request.frame) return tag + kTagSeparator + "F" + request.text;
  if (request.kinds != kindbit::kText) return tag;
  if (request.digitsOnly) tag += std::string(1, kTagSeparator) + "Z";
  if (request.multiLine) tag += std::string(1, kTagSeparator) + "M";
  if (request.selectAll) tag += std::string(1, kTagSeparator) + "N";
  return tag;
}

std::string WindowBackColor(const F_View& window) {
  std::string colour;
  window.Form().Get("BackColor", colour);
  return colour;
}

}  // namespace qz
