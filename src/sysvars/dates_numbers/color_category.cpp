#include "sysvars/dates_numbers/color_category.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "core/support/shared_helpers.h"
#include "platform/fault.h"
#include "platform/text/number.h"

namespace qz {
namespace {

struct Parts {
  int32_t red;
  int32_t green;
  int32_t blue;
};

Parts PartsOf(int32_t colour) {
  return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
}

int32_t Rgb(int32_t red, int32_t green, int32_t blue) { return red + 256 * green + 65536 * blue; }

// The smallest of three; of equal ones the first.
float Min3(float a, float b, float c) {
  float smallest = a;
  if (b < smallest) smallest = b;
  if (c < smallest) smallest = c;
  return smallest;
}

struct Cmyk {
  float c;
  float m;
  float y;
  float k;
};

// 1 - part / 255, worked out exactly and then kept in single precision.
float Complement(int32_t part) { return static_cast<float>(1 - part / 255.0); }

Cmyk CmykOf(const Parts& parts) {
  Cmyk cmyk{Complement(parts.red), Complement(parts.green), Complement(parts.blue), 0};
  cmyk.k = Min3(cmyk.c, cmyk.m, cmyk.y);
  return cmyk;
}

// A chromatic part in percent; black has none.
std::string ChromaticPart(float part, float k) {
  if (k == 1) RaiseError(err::kDivisionByZero);
  const std::optional<int16_t> percent = RoundToInt16((part - k) / (1 - k) * 100);
  if (!percent) RaiseError(err::kOverflow);
  return std::to_string(*percent);
}

std::string HtmlText(const Parts& parts) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(parts.red),
                static_cast<unsigned>(parts.green), static_cast<unsigned>(parts.blue));
  return text;
}

// "#RRGGBB" regrouped as BBGGRR behind "&H", without leading zeros. The digits
// are taken as they stand, whatever they are.
std::string FromHtml(const std::string& html) {
  if (!html.starts_with('#')) return {};
  const auto pair = [&](size_t position) {
    return position < html.size() ? html.substr(position, 2) : std::string();
  };
  std::string digits = pair(5) + pair(3) + pair(1);
  digits.erase(0, digits.find_first_not_of('0'));
  return "&H" + (digits.empty() ? std::string("0") : digits);
}

}  // namespace

std::string SubstColorProps(CategoryQuery& query) {
  const std::string& key = query.property;
  const int32_t colour = ParseColor(query.args);
  const Parts parts = PartsOf(colour);
  if (key == "WERT") return std::to_string(colour);
  if (key == "ROT") return std::to_string(parts.red);
  if (key == "GR\xDCN") return std::to_string(parts.green);
  if (key == "BLAU") return std::to_string(parts.blue);
  if (key == "GRAU") {
    const int32_t grey = (parts.red + parts.green + parts.blue) / 3;
    return std::to_string(Rgb(grey, grey, grey));
  }
  if (key == "C" || key == "M" || key == "Y" || key == "K") {
    const Cmyk cmyk = CmykOf(parts);
    if (key == "K") return FormatSingle(std::floor(cmyk.k * 100));
    return ChromaticPart(key == "C" ? cmyk.c : (key == "M" ? cmyk.m : cmyk.y), cmyk.k);
  }
  if (key == "HTML") return HtmlText(parts);
  if (key == "VONHTML") return FromHtml(query.args);
  return std::to_string(colour);
}

}  // namespace qz
