#include "sysvars/dates_numbers/color_category.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "core/support/shared_helpers.h"
#include "platform/fault.h"
#include "platform/text/key_table.h"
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

std::string Grey(const Parts& parts) {
  const int32_t grey = (parts.red + parts.green + parts.blue) / 3;
  return std::to_string(Rgb(grey, grey, grey));
}

// The colour the argument names, its parts, and the argument as written.
using ColorKeyAnswer = std::string (*)(int32_t colour, const Parts& parts,
                                       const std::string& argument);

const KeyTable<ColorKeyAnswer>& ColorKeys() {
  using P = const Parts&;
  using A = const std::string&;
  static const KeyTable<ColorKeyAnswer> kKeys = {
      {"WERT", [](int32_t colour, P, A) { return std::to_string(colour); }},
      {"ROT", [](int32_t, P parts, A) { return std::to_string(parts.red); }},
      {"GR\xDCN", [](int32_t, P parts, A) { return std::to_string(parts.green); }},
      {"BLAU", [](int32_t, P parts, A) { return std::to_string(parts.blue); }},
      {"GRAU", [](int32_t, P parts, A) { return Grey(parts); }},
      {"C",
       [](int32_t, P parts, A) {
         const Cmyk cmyk = CmykOf(parts);
         return ChromaticPart(cmyk.c, cmyk.k);
       }},
      {"M",
       [](int32_t, P parts, A) {
         const Cmyk cmyk = CmykOf(parts);
         return ChromaticPart(cmyk.m, cmyk.k);
       }},
      {"Y",
       [](int32_t, P parts, A) {
         const Cmyk cmyk = CmykOf(parts);
         return ChromaticPart(cmyk.y, cmyk.k);
       }},
      {"K", [](int32_t, P parts, A) { return FormatSingle(std::floor(CmykOf(parts).k * 100)); }},
      {"HTML", [](int32_t, P parts, A) { return HtmlText(parts); }},
      {"VONHTML", [](int32_t, P, A argument) { return FromHtml(argument); }},
  };
  return kKeys;
}

}  // namespace

std::string SubstColorProps(CategoryQuery& query) {
  const int32_t colour = ParseColor(query.args);
  if (const ColorKeyAnswer* answer = FindKey(ColorKeys(), query.property)) {
    return (*answer)(colour, PartsOf(colour), query.args);
  }
  return std::to_string(colour);
}

}  // namespace qz
