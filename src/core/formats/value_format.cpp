#include "core/formats/value_format.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "core/expressions/date_text.h"
#include "core/formats/format_pattern.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

using pattern::Atom;
using pattern::Section;

struct NamedPattern {
  std::string_view name;
  std::string_view pattern;
};

constexpr std::array kNamedPatterns = {
    NamedPattern{"Fixed", "0.00"},
    NamedPattern{"Standard", "#,##0.00"},
    NamedPattern{"Percent", "0.00%"},
    NamedPattern{"Scientific", "0.00E+00"},
    NamedPattern{"General Date", "c"},
    NamedPattern{"Long Date", "dddddd"},
    NamedPattern{"Medium Date", "dd-mmm-yy"},
    NamedPattern{"Short Date", "ddddd"},
    NamedPattern{"Long Time", "ttttt"},
    NamedPattern{"Medium Time", "hh:nn AM/PM"},
    NamedPattern{"Short Time", "hh:nn"},
};

// The words of the truth formats for 0 and for any other number.
struct TruthWords {
  std::string_view name;
  std::array<std::string_view, 2> english;
  std::array<std::string_view, 2> german;
};

constexpr std::array kTruthWords = {
    TruthWords{"Yes/No", {"No", "Yes"}, {"Nein", "Ja"}},
    TruthWords{"True/False", {"False", "True"}, {"Falsch", "Wahr"}},
    TruthWords{"On/Off", {"Off", "On"}, {"Aus", "Ein"}},
};

std::optional<std::string> TruthWord(double value, std::string_view name) {
  for (const TruthWords& words : kTruthWords) {
    if (!EqualsNoCase(name, words.name)) continue;
    const bool german = DefaultLocale().language() == QLocale::German;
    return std::string((german ? words.german : words.english)[value != 0]);
  }
  return std::nullopt;
}

// The named formats that are patterns of their own.
std::optional<std::string_view> NamedPatternOf(std::string_view name) {
  for (const NamedPattern& named : kNamedPatterns) {
    if (EqualsNoCase(name, named.name)) return named.pattern;
  }
  return std::nullopt;
}

// Whether a pattern writes a date or a time, a named one among them.
bool WritesDates(std::string_view patternText) {
  const std::string_view text = NamedPatternOf(patternText).value_or(patternText);
  const std::vector<Section> sections = pattern::ParseSections(text);
  return std::any_of(sections.begin(), sections.end(), pattern::IsDateSection);
}

std::optional<std::string> FormatWithSections(double value, std::string_view text) {
  const std::vector<Section> sections = pattern::ParseSections(text);
  const bool negativeSection = value < 0 && sections.size() > 1 && !sections[1].empty();
  const bool zeroSection = value == 0 && sections.size() > 2 && !sections[2].empty();
  const Section& section =
      negativeSection ? sections[1] : (zeroSection ? sections[2] : sections[0]);
  // A section of its own for negative numbers shows them without a sign.
  const double shown = negativeSection ? -value : value;
  if (pattern::IsDateSection(section)) return pattern::FormatDate(shown, section);
  return pattern::FormatDecimal(std::fabs(shown), shown < 0, section);
}

bool IsTextMark(const Atom& atom) { return atom.Is('<') || atom.Is('>') || atom.Is('!'); }

bool IsTextPlaceholder(const Atom& atom) { return atom.Is('@') || atom.Is('&'); }

// What stands in for a placeholder without a character of the text.
void WriteFiller(const Atom& placeholder, std::string& out) {
  if (placeholder.Is('@')) out += ' ';
}

// Fills the "@" and "&" placeholders with the text's characters. A text that
// fits them fills them from the right, or from the left after "!"; placeholders
// left over show their filler. A longer text fills them from the left, one
// character each, and the rest of it follows the whole pattern (so a pattern
// without placeholders puts the whole text behind its literal text).
std::string FillPlaceholders(std::string_view text, const Section& section) {
  size_t placeholders = 0;
  for (const Atom& atom : section) placeholders += IsTextPlaceholder(atom) ? 1 : 0;
  const auto length = static_cast<std::ptrdiff_t>(text.size());
  const bool fromLeft = text.size() > placeholders || pattern::Holds(section, "!");
  // The index into the text of the first placeholder's character; below 0 the
  // first placeholders have none.
  std::ptrdiff_t next = fromLeft ? 0 : length - static_cast<std::ptrdiff_t>(placeholders);
  std::string out;
  for (const Atom& atom : section) {
    if (atom.literal) {
      out += atom.text;
    } else if (!IsTextPlaceholder(atom)) {
      if (!IsTextMark(atom)) out += atom.c;
    } else {
      if (next >= 0 && next < length) {
        out += text[static_cast<size_t>(next)];
      } else {
        WriteFiller(atom, out);
      }
      ++next;
    }
  }
  out += text.substr(std::min(text.size(), placeholders));
  return out;
}

// A text under a number or date pattern: a date pattern writes the moment a
// date or time text names (in the locale's form, as a date is read anywhere
// else), and any pattern writes the number a number text holds; other texts,
// dates that cannot be among them, stay as they are.
std::string FormatTextAsValue(std::string_view text, std::string_view patternText) {
  if (WritesDates(patternText)) {
    if (const std::optional<DateTimeValue> moment = ReadDateTime(text)) {
      return FormatNumberWith(SerialOf(*moment), patternText).value_or(std::string(text));
    }
  }
  // A date that cannot be ("31.02.2025") is no number either.
  if (!IsNumeric(text) || IsInvalidDateText(text)) return std::string(text);
  return FormatNumberWith(StrToNumber(text), patternText).value_or(std::string(text));
}

}  // namespace

std::optional<std::string> FormatNumberWith(double value, std::string_view patternText) {
  if (patternText.empty() || EqualsNoCase(patternText, "General Number")) {
    return FormatNumber(value);
  }
  if (EqualsNoCase(patternText, "Currency")) {
    return QStringToAnsi(DefaultLocale().toCurrencyString(value));
  }
  if (std::optional<std::string> word = TruthWord(value, patternText)) return word;
  if (const std::optional<std::string_view> named = NamedPatternOf(patternText)) {
    return FormatWithSections(value, *named);
  }
  return FormatWithSections(value, patternText);
}

std::string FormatTextWith(std::string_view text, std::string_view patternText) {
  if (patternText.empty()) return std::string(text);
  const std::vector<Section> sections = pattern::ParseSections(patternText);
  bool textPattern = false;
  for (const Section& section : sections) {
    textPattern = textPattern || pattern::Holds(section, "@&<>!");
  }
  if (!textPattern) return FormatTextAsValue(text, patternText);
  const Section& section = text.empty() && sections.size() > 1 ? sections[1] : sections[0];
  return pattern::ApplyCase(FillPlaceholders(text, section), section);
}

}  // namespace qz
