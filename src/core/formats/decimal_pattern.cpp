// The number sections of the "§" formats: digit placeholders "0" (a digit or 0)
// and "#" (a digit or nothing), the decimal point ".", "," between placeholders
// for grouping and after the last one for thousands, "%" (times 100), "E+"/"E-"
// (scientific) and literal text. Numbers are rounded half away from zero on their
// 15 significant decimal digits, so 1.005 with "0.00" gives 1.01.
//
// As in the classic format function, a "0" makes every placeholder after it in
// the whole part show a digit ("000###" writes 1 as "000001"), and every
// placeholder before the last "0" of the fraction; a section without any digit
// placeholder or decimal point shows its text alone ("\"pos\";\"neg\"").
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/formats/format_pattern.h"
#include "platform/text/number.h"

namespace qz::pattern {
namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

bool IsPlaceholder(const Atom& atom) { return atom.Is('0') || atom.Is('#'); }

bool IsExponentAt(const Section& section, size_t i) {
  return (section[i].Is('E') || section[i].Is('e')) && i + 1 < section.size() &&
         (section[i + 1].Is('+') || section[i + 1].Is('-'));
}

// Where the parts of a number section are.
struct Layout {
  size_t point = kNone;     // the decimal point
  size_t exponent = kNone;  // the "E" of "E+" / "E-"
  size_t exponentDigitsEnd = kNone;
  size_t integerEnd = 0;  // the integer part is the atoms before this one
  int integerPlaces = 0;
  int fractionPlaces = 0;
  int exponentZeros = 0;
  bool grouping = false;
  int thousands = 0;  // "," after the last integer placeholder: divide by 1000 each
  int percents = 0;
  size_t lastFractionZero = kNone;  // fraction index of the last "0" placeholder
  size_t firstIntegerZero = kNone;  // whole-part index of the first "0" placeholder
};

void ReadIntegerCommas(const Section& section, Layout& layout) {
  int placeholdersBefore = 0;
  for (size_t i = 0; i < layout.integerEnd; ++i) {
    if (IsPlaceholder(section[i])) ++placeholdersBefore;
    if (!section[i].Is(',') || placeholdersBefore == 0) continue;
    if (placeholdersBefore < layout.integerPlaces) {
      layout.grouping = true;
    } else {
      ++layout.thousands;
    }
  }
}

Layout ReadLayout(const Section& section) {
  Layout layout;
  for (size_t i = 0; i < section.size(); ++i) {
    if (layout.exponent == kNone && IsExponentAt(section, i)) layout.exponent = i;
    if (layout.point == kNone && layout.exponent == kNone && section[i].Is('.')) layout.point = i;
    if (section[i].Is('%')) ++layout.percents;
  }
  layout.integerEnd = std::min({layout.point, layout.exponent, section.size()});
  const size_t fractionEnd = std::min(layout.exponent, section.size());
  for (size_t i = 0; i < fractionEnd; ++i) {
    if (!IsPlaceholder(section[i])) continue;
    if (i < layout.integerEnd) {
      if (section[i].Is('0') && layout.firstIntegerZero == kNone) {
        layout.firstIntegerZero = static_cast<size_t>(layout.integerPlaces);
      }
      ++layout.integerPlaces;
    } else {
      if (section[i].Is('0')) layout.lastFractionZero = static_cast<size_t>(layout.fractionPlaces);
      ++layout.fractionPlaces;
    }
  }
  if (layout.exponent != kNone) {
    size_t i = layout.exponent + 2;
    for (; i < section.size() && IsPlaceholder(section[i]); ++i) {
      if (section[i].Is('0')) ++layout.exponentZeros;
    }
    layout.exponentDigitsEnd = i;
  }
  ReadIntegerCommas(section, layout);
  return layout;
}

// A number as decimal digits: the integer part without leading zeros (empty for
// 0) and the fraction with exactly the asked number of places.
struct Digits {
  std::string integer;
  std::string fraction;
};

// The 15 significant digits of value > 0, and the position of the decimal point
// among them (3 for 123.45, -1 for 0.0123).
void SignificantDigits(double value, std::string& digits, int& point) {
  char buffer[40];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  const size_t e = text.find('e');
  digits = std::string(1, text[0]);
  digits.append(text.substr(2, e - 2));
  point = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
}

// Adds one unit in the last place of a digit string.
void Increment(std::string& digits) {
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return;
    }
    *digit = '0';
  }
  digits.insert(digits.begin(), '1');
}

Digits RoundDigits(const std::string& digits, int point, int places) {
  const int count = static_cast<int>(digits.size());
  std::string integer;
  std::string fraction;
  if (point > 0) {
    integer = digits.substr(0, static_cast<size_t>(std::min(point, count)));
    if (point > count) integer.append(static_cast<size_t>(point - count), '0');
    if (point < count) fraction = digits.substr(static_cast<size_t>(point));
  } else {
    fraction = std::string(static_cast<size_t>(-point), '0') + digits;
  }
  bool roundUp = false;
  if (static_cast<int>(fraction.size()) > places) {
    roundUp = fraction[static_cast<size_t>(places)] >= '5';
    fraction.resize(static_cast<size_t>(places));
  }
  fraction.append(static_cast<size_t>(places) - fraction.size(), '0');
  if (roundUp) {
    std::string all = integer + fraction;
    Increment(all);
    integer = all.substr(0, all.size() - fraction.size());
    fraction = all.substr(integer.size());
  }
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  return {integer, fraction};
}

// The mantissa with `integerPlaces` digits before the point, and its exponent.
Digits ScientificDigits(double value, int integerPlaces, int fractionPlaces, int& exponent) {
  exponent = 0;
  if (value == 0) return RoundDigits("0", 1, fractionPlaces);
  std::string digits;
  int point = 0;
  SignificantDigits(value, digits, point);
  exponent = point - integerPlaces;
  Digits mantissa = RoundDigits(digits, integerPlaces, fractionPlaces);
  if (static_cast<int>(mantissa.integer.size()) > integerPlaces) {
    // Rounded up to the next power of ten: one more for the exponent.
    ++exponent;
    mantissa = RoundDigits("1", integerPlaces, fractionPlaces);
  }
  return mantissa;
}

Digits PlainDigits(double value, int fractionPlaces) {
  if (value == 0) return RoundDigits("0", 1, fractionPlaces);
  std::string digits;
  int point = 0;
  SignificantDigits(value, digits, point);
  return RoundDigits(digits, point, fractionPlaces);
}

bool IsZero(const Digits& digits) {
  return digits.integer.empty() && digits.fraction.find_first_not_of('0') == std::string::npos;
}

// Writes the atoms of a section around the digits.
class DecimalWriter {
 public:
  DecimalWriter(const Section& section, const Layout& layout, const Digits& digits,
                const Marks& marks, int exponent)
      : section_(section), layout_(layout), digits_(digits), marks_(marks), exponent_(exponent) {
    const size_t length = digits_.fraction.find_last_not_of('0');
    fractionCut_ = length == std::string::npos ? kNone : length;
    if (layout_.lastFractionZero != kNone &&
        (fractionCut_ == kNone || layout_.lastFractionZero > fractionCut_)) {
      fractionCut_ = layout_.lastFractionZero;
    }
  }

  std::string Write() {
    const size_t anchor = IntegerAnchor();
    for (size_t i = 0; i < section_.size(); ++i) {
      if (i == anchor) WriteIntegerDigits(digits_.integer.size(), 0);
      WriteAtom(i);
    }
    if (anchor == section_.size()) WriteIntegerDigits(digits_.integer.size(), 0);
    return std::move(text_);
  }

 private:
  // Without integer placeholders the integer digits stand before the point, or
  // else before the first "%" or the exponent; a section with neither point nor
  // exponent (and so no placeholder at all) shows none.
  size_t IntegerAnchor() const {
    if (layout_.integerPlaces > 0) return kNone;
    if (layout_.point != kNone) return layout_.point;
    if (layout_.exponent == kNone) return kNone;
    for (size_t i = 0; i < layout_.exponent; ++i) {
      if (section_[i].Is('%')) return i;
    }
    return layout_.exponent;
  }

  // Writes the integer digits at the positions from - 1 down to `to` (counted from
  // the right), grouped when the section asks for it.
  void WriteIntegerDigits(size_t from, size_t to) {
    for (size_t position = from; position > to; --position) {
      WriteIntegerDigit(digits_.integer[digits_.integer.size() - position], position - 1);
    }
  }

  void WriteIntegerDigit(char digit, size_t position) {
    text_ += digit;
    if (layout_.grouping && position > 0 && position % 3 == 0) text_ += marks_.group;
  }

  void WriteIntegerPlaceholder() {
    const size_t position = static_cast<size_t>(layout_.integerPlaces - 1 - integerIndex_);
    const size_t count = digits_.integer.size();
    if (integerIndex_ == 0 && count > position + 1) WriteIntegerDigits(count, position + 1);
    if (position < count) {
      WriteIntegerDigit(digits_.integer[count - 1 - position], position);
    } else if (layout_.firstIntegerZero != kNone &&
               static_cast<size_t>(integerIndex_) >= layout_.firstIntegerZero) {
      WriteIntegerDigit('0', position);
    }
    ++integerIndex_;
  }

  void WriteFractionPlaceholder(const Atom& atom) {
    const size_t index = fractionIndex_++;
    if (atom.Is('0') || (fractionCut_ != kNone && index <= fractionCut_)) {
      text_ += digits_.fraction[index];
    }
  }

  void WriteExponent(size_t i) {
    text_ += section_[i].c;
    const bool always = section_[i + 1].Is('+');
    if (exponent_ < 0) {
      text_ += '-';
    } else if (always) {
      text_ += '+';
    }
    std::string number = std::to_string(std::abs(exponent_));
    if (static_cast<int>(number.size()) < layout_.exponentZeros) {
      number.insert(0, static_cast<size_t>(layout_.exponentZeros) - number.size(), '0');
    }
    text_ += number;
  }

  void WriteAtom(size_t i) {
    const Atom& atom = section_[i];
    if (atom.Is('<') || atom.Is('>')) return;  // applied to the whole text afterwards
    if (atom.literal) {
      text_ += atom.text;
    } else if (i == layout_.exponent) {
      WriteExponent(i);
    } else if (layout_.exponent != kNone && i > layout_.exponent) {
      // The exponent's sign and digits are written with its "E"; what follows them
      // is literal text.
      if (i >= layout_.exponentDigitsEnd) text_ += atom.c;
    } else if (IsPlaceholder(atom)) {
      if (i < layout_.integerEnd) {
        WriteIntegerPlaceholder();
      } else {
        WriteFractionPlaceholder(atom);
      }
    } else if (i == layout_.point) {
      text_ += marks_.decimal;
    } else if (atom.Is(',') && i < layout_.integerEnd) {
      // grouping and thousands are applied to the digits
    } else {
      text_ += atom.c;
    }
  }

  const Section& section_;
  const Layout& layout_;
  const Digits& digits_;
  const Marks& marks_;
  const int exponent_;
  size_t fractionCut_;
  int integerIndex_ = 0;
  size_t fractionIndex_ = 0;
  std::string text_;
};

}  // namespace

std::optional<std::string> FormatDecimal(double value, bool negative, const Section& section) {
  const Layout layout = ReadLayout(section);
  const double scaled =
      value * std::pow(100.0, layout.percents) / std::pow(1000.0, layout.thousands);
  if (!std::isfinite(scaled)) return std::nullopt;
  int exponent = 0;
  const Digits digits = layout.exponent != kNone ? ScientificDigits(scaled, layout.integerPlaces,
                                                                    layout.fractionPlaces, exponent)
                                                 : PlainDigits(scaled, layout.fractionPlaces);
  const Marks marks = LocaleMarks(DefaultLocale());
  std::string text = DecimalWriter(section, layout, digits, marks, exponent).Write();
  if (negative && !IsZero(digits)) text.insert(0, 1, '-');
  return ApplyCase(std::move(text), section);
}

}  // namespace qz::pattern
