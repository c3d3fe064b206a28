#include "windows/view/view_fields.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <variant>

#include "platform/text/number.h"
#include "platform/text/text.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

using ViewFieldMember = std::variant<std::string F_View::*, bool F_View::*, int16_t F_View::*,
                                     int32_t F_View::*, float F_View::*>;

struct ViewFieldRow {
  std::string_view name;  // Windows-1252
  ViewFieldMember member;
};

const std::array<ViewFieldRow, 23> kViewFieldRows = {{
    {"IsChild", &F_View::IsChild},
    {"AnchorX", &F_View::AnchorX},
    {"AnchorY", &F_View::AnchorY},
    {"ButtonID", &F_View::ButtonID},
    {"TouchedMenu", &F_View::TouchedMenu},
    {"AnzeigeKey", &F_View::AnzeigeKey},
    {"AnzeigeKeyCode", &F_View::AnzeigeKeyCode},
    {"AnzeigeShift", &F_View::AnzeigeShift},
    {"EnableSelection", &F_View::EnableSelection},
    {"Auswahl_X", &F_View::Auswahl_X},
    {"Auswahl_Y", &F_View::Auswahl_Y},
    {"Auswahl_Breite", &F_View::Auswahl_Breite},
    {"Auswahl_H\xF6he", &F_View::Auswahl_Höhe},
    {"Auswahl_Stopp", &F_View::Auswahl_Stopp},
    {"MoveDirect", &F_View::MoveDirect},
    {"Elliptic", &F_View::Elliptic},
    {"CurrentDesignerImage", &F_View::CurrentDesignerImage},
    {"CurrentDesignerAction", &F_View::CurrentDesignerAction},
    {"MinWidth", &F_View::MinWidth},
    {"MaxWidth", &F_View::MaxWidth},
    {"MinHeight", &F_View::MinHeight},
    {"MaxHeight", &F_View::MaxHeight},
    {"LastFocusID", &F_View::LastFocusID},
}};

const ViewFieldRow* FindViewFieldRow(std::string_view name) {
  for (const ViewFieldRow& row : kViewFieldRows) {
    if (EqualsNoCase(row.name, name)) return &row;
  }
  return nullptr;
}

std::string ViewFieldText(const std::string& value) { return value; }
std::string ViewFieldText(bool value) { return TruthText(value); }
std::string ViewFieldText(int16_t value) { return FormatNumber(value); }
std::string ViewFieldText(int32_t value) { return FormatNumber(value); }
std::string ViewFieldText(float value) { return FormatSingle(value); }

std::optional<double> ViewFieldNumber(std::string_view text) {
  if (!IsNumeric(text)) return std::nullopt;
  return StrToNumber(text);
}

std::optional<std::string> ViewFieldValue(std::string_view text, const std::string*) {
  return std::string(text);
}
std::optional<bool> ViewFieldValue(std::string_view text, const bool*) { return TruthValue(text); }
std::optional<int16_t> ViewFieldValue(std::string_view text, const int16_t*) {
  const std::optional<double> number = ViewFieldNumber(text);
  return number ? RoundToInt16(*number) : std::nullopt;
}
std::optional<int32_t> ViewFieldValue(std::string_view text, const int32_t*) {
  const std::optional<double> number = ViewFieldNumber(text);
  return number ? RoundToInt32(*number) : std::nullopt;
}
std::optional<float> ViewFieldValue(std::string_view text, const float*) {
  const std::optional<double> number = ViewFieldNumber(text);
  if (!number || !(std::fabs(*number) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(*number);
}

}  // namespace

bool ReadViewField(const F_View& view, std::string_view name, std::string& value) {
  const ViewFieldRow* row = FindViewFieldRow(name);
  if (!row) return false;
  std::visit([&](auto member) { value = ViewFieldText(view.*member); }, row->member);
  return true;
}

bool WriteViewField(F_View& view, std::string_view name, std::string_view value) {
  const ViewFieldRow* row = FindViewFieldRow(name);
  if (!row) return false;
  std::visit(
      [&](auto member) {
        using Field = std::remove_reference_t<decltype(view.*member)>;
        if (auto field = ViewFieldValue(value, static_cast<const Field*>(nullptr))) {
          view.*member = std::move(*field);
        }
      },
      row->member);
  return true;
}

}  // namespace qz
