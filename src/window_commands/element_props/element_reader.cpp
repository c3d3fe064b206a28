// The element property reader: the computed rows first, in this order, then the
// generic read by name.
#include <array>
#include <string_view>

#include "platform/fault.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "window_commands/element_props/collisions.h"
#include "window_commands/element_props/element_mouse.h"
#include "window_commands/element_props/element_props.h"
#include "window_commands/element_props/element_slots.h"
#include "window_commands/element_props/generic_property.h"
#include "windows/forms/controls/control_text.h"
#include "windows/forms/form.h"

namespace qz {
namespace {

using forms::ControlKind;

constexpr std::string_view kBalloonPrefix = "BALLOON.";

struct TypeName {
  ControlKind kind;
  std::string_view name;
};

constexpr std::array<TypeName, 16> kTypeNames = {{
    {ControlKind::kButton, "CommandButton"},
    {ControlKind::kText, "TextBox"},
    {ControlKind::kLabel, "Label"},
    {ControlKind::kList, "ListBox"},
    {ControlKind::kCombo, "ComboBox"},
    {ControlKind::kOption, "OptionButton"},
    {ControlKind::kPicture, "PictureBox"},
    {ControlKind::kImage, "Image"},
    {ControlKind::kShape, "Shape"},
    {ControlKind::kVScroll, "VScrollBar"},
    {ControlKind::kHScroll, "HScrollBar"},
    {ControlKind::kDriveList, "DriveListBox"},
    {ControlKind::kDirList, "DirListBox"},
    {ControlKind::kMenuItem, "Menu"},
    {ControlKind::kPicHolder, "PictureBox"},
    {ControlKind::kTopMenu, "Menu"},
}};

std::string TypeOf(const forms::Control& element) {
  for (const TypeName& type : kTypeNames) {
    if (type.kind == element.Kind()) return std::string(type.name);
  }
  RaiseError(err::kIllegalCall);
}

// A truth value as the platform writes it when a value is converted to text.
std::string PlatformBool(const std::string& value) {
  const std::optional<bool> on = TruthValue(value);
  return on ? TruthText(*on) : value;
}

// The value the element's kind exposes without a property name.
std::string DefaultValue(forms::Control& element) {
  std::string value;
  switch (element.Kind()) {
    case ControlKind::kButton:
    case ControlKind::kOption:
      element.Get("Value", value);
      return PlatformBool(value);
    case ControlKind::kLabel:
      element.Get("Caption", value);
      return value;
    case ControlKind::kImage:
    case ControlKind::kPicture:
    case ControlKind::kPicHolder:
      element.Get("Picture", value);
      return value;
    case ControlKind::kDriveList:
      element.Get("Drive", value);
      return value;
    case ControlKind::kDirList:
      element.Get("Path", value);
      return value;
    case ControlKind::kVScroll:
    case ControlKind::kHScroll:
      element.Get("Value", value);
      return value;
    default:
      element.Get("Text", value);
      return value;
  }
}

bool TextBearing(ControlKind kind) {
  return kind == ControlKind::kText || kind == ControlKind::kList || kind == ControlKind::kCombo;
}

std::string Length(forms::Control& element) {
  std::string text;
  if (element.Get(TextBearing(element.Kind()) ? "Text" : "Caption", text) !=
      forms::PropResult::kOk) {
    RaiseError(err::kNoSuchMember);
  }
  return FormatNumber(static_cast<double>(text.size()));
}

// The window that holds the element's window: its container, else its form.
std::string ParentNumber(const forms::Control& element) {
  const forms::Control* container = element.Container();
  return FormatNumber(static_cast<double>(container ? container->Handle() : element.Owner().Handle()));
}

}  // namespace

std::string SubstElementProps(forms::Control& element, const std::string& property,
                              const std::string& id) {
  const std::string name = UpperAnsi(property);
  if (name.empty()) return DefaultValue(element);
  if (name == "L\xC4NGE") return Length(element);
  if (name == "TYP") return TypeOf(element);
  if (name == "ZEILE" || name == "SPALTE") {
    if (const std::optional<forms::CaretPosition> caret = forms::EditCaret(element)) {
      return FormatNumber(name == "ZEILE" ? caret->line : caret->column);
    }
  }
  if (name == "KOLLISION") {
    float x = 0;
    float y = 0;
    return GetCollisions(&element, x, y);
  }
  if (name == "MAUSX") return ElementMousePos(element, false, false);
  if (name == "MAUSXP") return ElementMousePos(element, false, true);
  if (name == "MAUSY") return ElementMousePos(element, true, false);
  if (name == "MAUSYP") return ElementMousePos(element, true, true);
  if (name == "MUTTERNUMMER") return ParentNumber(element);
  if (name.starts_with(kBalloonPrefix)) {
    return ElementSlots().SubstBalloonProps(id, name.substr(kBalloonPrefix.size()));
  }
  return ReadGenericProperty(element, property);
}

}  // namespace qz
