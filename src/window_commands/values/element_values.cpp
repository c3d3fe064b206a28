#include "window_commands/values/element_values.h"

#include <QAbstractButton>
#include <QImage>
#include <cmath>
#include <exception>
#include <optional>
#include <string_view>

#include "platform/text/number.h"
#include "platform/text/text.h"
#include "window_commands/element_props/element_props.h"
#include "window_commands/values/other_elements.h"
#include "windows/forms/form_units.h"
#include "windows/forms/surface.h"
#include "windows/view/element_search.h"
#include "windows/view/f_view.h"
#include "windows/view/split_tag.h"

namespace qz {
namespace {

using forms::Control;
using forms::ControlKind;

constexpr std::string_view kValue = "WERT";
constexpr std::string_view kActiveId = "AKTIVEID";

constexpr auto kTag = ElementMatch::kWholeTag;
constexpr auto kTagId = ElementMatch::kIdPart;

std::string ElementFlagText(bool value) { return value ? "-1" : "0"; }

// The element-property reader; its failure gives the fallback.
template <class Fallback>
std::string PropsOr(Control& element, const std::string& property, const std::string& id,
                    Fallback fallback) {
  try {
    return SubstElementProps(element, property, id);
  } catch (const std::exception&) {
    return fallback();
  }
}

std::string Props(Control& element, const std::string& property, const std::string& id) {
  return PropsOr(element, property, id, [] { return std::string(); });
}

std::string PropertyOf(const Control& element, std::string_view name) {
  std::string value;
  element.Get(name, value);
  return value;
}

bool Ticked(const Control& element) {
  const auto* button = qobject_cast<const QAbstractButton*>(element.Widget());
  return button && button->isChecked();
}

// A button is down while pressed or ticked.
bool ButtonDown(const Control& button) {
  const auto* widget = qobject_cast<const QAbstractButton*>(button.Widget());
  return widget && (widget->isDown() || widget->isChecked());
}

// The tag of the first set option button in the same container as the given one.
std::string ActiveOptionTag(const forms::Form& form, const Control& option) {
  const QWidget* container = option.Widget() ? option.Widget()->parentWidget() : nullptr;
  const int last = form.MaxIndex(ControlKind::kOption);
  for (int index = 1; index <= last; ++index) {
    const Control* other = form.Find(ControlKind::kOption, index);
    if (!other || !Ticked(*other) || !other->Widget()) continue;
    if (other->Widget()->parentWidget() == container) return other->Tag();
  }
  return {};
}

// The picture assigned to an image; nothing while it has none.
std::optional<QImage> StoredPictureOf(const Control& image) {
  const forms::Surface* surface = image.GetSurface();
  if (!surface || surface->Picture().isNull()) return std::nullopt;
  return surface->Picture();
}

// A picture's length in millimetres as the picture keeps it: in whole
// hundredths of a millimetre.
std::string PictureMm(double pixelsInMm) {
  return FormatNumber(std::nearbyint(pixelsInMm * 100) / 100);
}

std::string ImageValue(Control& image, const std::string& property, const std::string& id) {
  static const std::string kWidth = "BILDBREITE";
  static const std::string kHeight = "BILDH\xD6HE";
  const bool width = property == kWidth || property == kWidth + "PIXEL";
  const bool height = property == kHeight || property == kHeight + "PIXEL";
  if (property == "TYP") return StoredPictureOf(image) ? "1" : "0";
  if (!width && !height) return Props(image, property, id);
  const std::optional<QImage> picture = StoredPictureOf(image);
  const int pixels = !picture ? 0 : width ? picture->width() : picture->height();
  if (property.ends_with("PIXEL")) return FormatNumber(pixels);
  return PictureMm(width ? forms::PxToMmX(pixels) : forms::PxToMmY(pixels));
}

// The element lists of the window in the order they are searched; the first
// element found answers.
std::optional<std::string> ReadOwnElement(const forms::Form& form, const std::string& id,
                                          const std::string& property) {
  const bool valueAsked = property.empty() || property == kValue;
  if (Control* button = FindElementOfKind(form, ControlKind::kButton, id, kTag)) {
    return valueAsked ? ElementFlagText(ButtonDown(*button)) : Props(*button, property, id);
  }
  if (Control* option = FindElementOfKind(form, ControlKind::kOption, id, kTag)) {
    if (valueAsked) return ElementFlagText(Ticked(*option));
    if (property == kActiveId) return ActiveOptionTag(form, *option);
    return Props(*option, property, id);
  }
  if (Control* text = FindElementOfKind(form, ControlKind::kText, id, kTagId)) {
    return PropsOr(*text, property, id, [text] { return PropertyOf(*text, "Text"); });
  }
  if (Control* label = FindElementOfKind(form, ControlKind::kLabel, id, kTag)) {
    return PropsOr(*label, property, id, [label] { return PropertyOf(*label, "Caption"); });
  }
  for (const auto& [kind, match] : {std::pair(ControlKind::kVScroll, kTag),
                                    std::pair(ControlKind::kHScroll, kTag),
                                    std::pair(ControlKind::kPicture, kTagId)}) {
    if (Control* element = FindElementOfKind(form, kind, id, match)) return Props(*element, property, id);
  }
  if (property.empty()) return std::nullopt;
  if (Control* image = FindElementOfKind(form, ControlKind::kImage, id, kTag)) {
    return ImageValue(*image, property, id);
  }
  return std::nullopt;
}

// Menu items, then list elements, then hosted controls, which replace an answer
// of either.
std::string ReadOtherElement(F_View& view, const std::string& id, const std::string& property) {
  std::optional<std::string> value = ReadMenuItemValue(view, id, property);
  if (!value) value = ReadListValue(view, id, property);
  if (std::optional<std::string> hosted = ReadHostedControlValue(view, id, property)) {
    value = std::move(hosted);
  }
  return value.value_or(std::string());
}

}  // namespace

std::string ReadElementValue(F_View& view, std::string id, std::string property) {
  if (const size_t blank = id.find(' '); blank != std::string::npos) {
    property = UpperAnsi(TrimBlanks(std::string_view(id).substr(blank + 1)));
    id.erase(blank);
  }
  if (id == kLastClickedId) id = view.ButtonID;
  if (id.empty()) return view.ButtonID;
  if (std::optional<std::string> value = ReadOwnElement(view.Form(), id, property)) return *value;
  return ReadOtherElement(view, id, property);
}

}  // namespace qz
