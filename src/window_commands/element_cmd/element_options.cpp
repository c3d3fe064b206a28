// The option walk of the element command. Each value arrives expanded; lengths
// are in the script's default unit and become millimetres here.
#include <string_view>

#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/support/shared_helpers.h"
#include "model/script/script_line.h"
#include "platform/text/number.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "window_commands/element_cmd/element_request.h"
#include "windows/view/element_search.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

// A left, top, width or height that is not given enters a negative size as -1.
constexpr double kMissingPosition = -1;

double LengthMm(const std::string& value, bool vertical) {
  return ConvertUnits(static_cast<float>(CalcExpr(value)), scale::kUser, scale::kUser, vertical);
}

std::optional<int32_t> Whole(const std::string& value) { return RoundToInt32(CalcExpr(value)); }

uint32_t KindBit(char letter) {
  switch (letter) {
    case 'K':
      return kindbit::kCheckBox;
    case 'P':
      return kindbit::kOption;
    case 'T':
      return kindbit::kText;
    case 'L':
      return kindbit::kLabel;
    case 'B':
      return kindbit::kImage;
    case '1':
      return kindbit::kVScroll;
    case '2':
      return kindbit::kHScroll;
    case '9':
      return kindbit::kPicture;
    default:
      return 0;
  }
}

class OptionWalk {
 public:
  OptionWalk(ElementRequest& request, F_View& window) : request_(request), window_(window) {}

  // False when the walk ends here ("G" found its element).
  bool Apply(char name, const std::string& value) {
    if (const uint32_t bit = KindBit(name)) {
      request_.kinds |= bit;
      return true;
    }
    switch (name) {
      case ' ':
        request_.text = value;
        return true;
      case 'I':
        request_.id = value == kLastClickedId ? window_.ButtonID : value;
        return true;
      case 'G':
        return !Focus();
      case 'X':
        request_.left = Position(LengthMm(value, false), window_.ScaleWidth());
        return true;
      case 'Y':
        request_.top = Position(LengthMm(value, true), window_.ScaleHeight());
        return true;
      case 'W':
        request_.width = Size(LengthMm(value, false), window_.ScaleWidth(), request_.left);
        request_.widthGiven = true;
        return true;
      case 'H':
        request_.height = Size(LengthMm(value, true), window_.ScaleHeight(), request_.top);
        request_.heightGiven = true;
        return true;
      default:
        ApplyState(name, value);
        return true;
    }
  }

 private:
  void ApplyState(char name, const std::string& value) {
    switch (name) {
      case 'Z':
        request_.centred = true;
        break;
      case '>':
        request_.frame = !value.empty() && value[0] == 'F';
        break;
      case 'A':
        request_.disabled = true;
        break;
      case 'U':
        request_.invisible = true;
        break;
      case 'D':
        request_.isDefault = true;
        break;
      case 'C':
      case 'O':
        request_.cancel = true;
        break;
      case 'V':
        request_.checked = true;
        break;
      case 'M':
        request_.multiLine = true;
        break;
      case 'S':
        request_.scrollBar = true;
        break;
      case 'N':
        request_.selectAll = true;
        break;
      case 'R':
        request_.digitsOnly = true;
        break;
      case 'J':
        request_.borderLine = true;
        break;
      case '6':
        request_.remove = true;
        break;
      default:
        ApplyValue(name, value);
        break;
    }
  }

  void ApplyValue(char name, const std::string& value) {
    switch (name) {
      case 'Q':
        request_.alignment = RoundToInt32(StrToNumber(value)).value_or(0);
        break;
      case 'E':
        request_.maxLength = Whole(value).value_or(0);
        break;
      case 'F':
        request_.colour = ParseColor(value);
        request_.colourGiven = true;
        break;
      case '3':
        request_.scrollMin = Whole(value);
        break;
      case '4':
        request_.scrollMax = Whole(value);
        break;
      case '8':
        request_.largeStep = Whole(value).value_or(1);
        break;
      case '5':
        request_.buttonPicture = value;
        break;
      case '?':
        request_.toolTip = value;
        break;
      case '+':
        request_.propertyList = value;
        request_.hasPropertyList = true;
        break;
      default:
        break;  // "7" was read before the walk; other letters mean nothing here
    }
  }

  // A negative position counts from the right or bottom edge of the window's
  // inner area; in a container it stays a negative position there.
  double Position(double value, double inner) const {
    return value < 0 && !request_.targetNamesContainer ? inner + value : value;
  }

  // A negative size leaves that far to the inner area's edge from the left or
  // top given before it.
  double Size(double value, double inner, const std::optional<double>& start) const {
    if (value >= 0 || request_.targetNamesContainer) return value;
    return inner + value - start.value_or(kMissingPosition);
  }

  bool Focus() {
    if (request_.id.empty()) return false;
    forms::Control* element = FindElement(&window_, request_.id);
    if (!element) return false;
    if (window_.Visible() && element->Widget()) element->Widget()->setFocus();
    request_.focusDone = true;
    return true;
  }

  ElementRequest& request_;
  F_View& window_;
};

}  // namespace

ElementRequest ReadElementOptions(const clScriptLine& line, F_View& window,
                                  const std::string& target) {
  ElementRequest request;
  request.target = target;
  request.targetNamesContainer = target.find('.') != std::string::npos;
  OptionWalk walk(request, window);
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value, true)) {
    if (name.empty()) continue;
    if (!walk.Apply(name[0], value)) break;
  }
  return request;
}

}  // namespace qz
