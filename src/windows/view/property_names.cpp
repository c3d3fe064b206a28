#include "windows/view/property_names.h"

#include <array>

#include "platform/text/text.h"

namespace qz {
namespace {

struct Keyword {
  std::string_view keyword;  // upper case, Windows-1252
  std::string_view property;
  bool numeric;
  bool length;
  bool colour;
};

// Tested in this order; the first match wins. "BREITE" and "HÖHE" are answered
// before the table because they depend on the target.
constexpr std::array<Keyword, 31> kKeywords = {{
    {"TITEL", "Caption", false, false, false},
    {"NUMMER", "hWnd", true, false, false},
    {"MAUSZEIGER", "MousePointer", true, false, false},
    {"RANDART", "Borderstyle", true, false, false},
    {"SCHRIFTART", "FontName", false, false, false},
    {"SCHRIFTGR\xD6\xDF"
     "E",
     "FontSize", true, false, false},
    {"SCHRIFTFETT", "FontBold", true, false, false},
    {"SCHRIFTUNTERSTRICHEN", "FontUnderline", true, false, false},
    {"SCHRIFTKURSIV", "FontItalic", true, false, false},
    {"SCHRIFTDURCHGESTRICHEN", "FontStrikethru", true, false, false},
    {"SCHRIFTFARBE", "ForeColor", true, false, true},
    {"HINTERGRUNDFARBE", "BackColor", true, false, true},
    {"F\xDCLLFARBE", "FillColor", true, false, true},
    {"F\xDCLLSTIL", "FillStyle", true, false, false},
    {"X", "Left", true, true, false},
    {"Y", "Top", true, true, false},
    {"INNENBREITE", "ScaleWidth", true, false, false},
    {"INNENH\xD6HE", "ScaleHeight", true, false, false},
    {"AU\xDF"
     "ENBREITE",
     "Width", true, true, false},
    {"AUSSENBREITE", "Width", true, true, false},
    {"AU\xDF"
     "ENH\xD6HE",
     "Height", true, true, false},
    {"AUSSENH\xD6HE", "Height", true, true, false},
    {"AKTIV", "Enabled", true, false, false},
    {"SICHTBAR", "Visible", true, false, false},
    {"ANGEKREUZT", "Checked", true, false, false},
    {"DRAGDROP", "OLEDropMode", true, false, false},
    {"DRAGDROPZIEL", "OLEDropMode", true, false, false},
    {"DRAGDROPQUELLE", "OLEDragMode", true, false, false},
    {"AUTOMATISCHEGR\xD6\xDF"
     "E",
     "AutoSize", true, false, false},
    {"AUSRICHTUNG", "Align", true, false, false},
    {"HILFEKONTEXTID", "HelpContextID", true, false, false},
}};

bool KindBearsText(forms::ControlKind kind) {
  return kind == forms::ControlKind::kText || kind == forms::ControlKind::kList ||
         kind == forms::ControlKind::kCombo;
}

}  // namespace

std::string MapPropName(std::string_view name, PropNameFlags& flags, bool isWindow) {
  flags = PropNameFlags{};
  const std::string upper = UpperAnsi(name);
  if (upper == "BREITE") return isWindow ? "ScaleWidth" : "Width";
  if (upper == "H\xD6HE") return isWindow ? "ScaleHeight" : "Height";
  for (const Keyword& keyword : kKeywords) {
    if (upper != keyword.keyword) continue;
    flags = {keyword.numeric, keyword.length, keyword.colour};
    return std::string(keyword.property);
  }
  flags.numeric = false;
  return std::string(name);
}

std::string MapElementProp(forms::ControlKind kind, std::string_view name, PropNameFlags& flags) {
  flags = PropNameFlags{};
  const bool text = KindBearsText(kind);
  const std::string upper = UpperAnsi(name);
  if (upper == "TEXT") {
    flags.numeric = false;
    return text ? "Text" : "Caption";
  }
  if (upper == "MARKIERUNGSTART") return text ? "SelStart" : "";
  if (upper == "MARKIERUNGL\xC4NGE") return text ? "SelLength" : "";
  if (upper == "MARKIERUNG") {
    if (!text) return "";
    flags.numeric = false;
    return "SelText";
  }
  if (upper == "SCHRITTWEITE") return "LargeChange";
  std::string property = MapPropName(name, flags, false);
  flags.colour = false;
  return property;
}

}  // namespace qz
