#include "core/formats/format_pattern.h"

#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz::pattern {
namespace {

// A locale mark as one Windows-1252 text; the fallback when it has no character
// there.
std::string AnsiMark(const QString& mark, std::string_view fallback) {
  const std::string ansi = QStringToAnsi(mark);
  return ansi.empty() || ansi.find('?') != std::string::npos ? std::string(fallback) : ansi;
}

// The first character of a date or time format that is not a field letter.
QString FirstSeparator(const QString& format, const QString& fieldLetters) {
  bool quoted = false;
  for (const QChar c : format) {
    if (c == '\'') quoted = !quoted;
    if (!quoted && c != '\'' && !fieldLetters.contains(c) && !c.isSpace()) return c;
  }
  return {};
}

}  // namespace

bool Atom::IsNoCase(char lower) const { return !literal && LowerChar(c) == lower; }

std::vector<Section> ParseSections(std::string_view pattern) {
  std::vector<Section> sections(1);
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '"') {
      const size_t end = pattern.find('"', i + 1);
      const size_t stop = end == std::string_view::npos ? pattern.size() : end;
      sections.back().push_back(Atom{true, 0, std::string(pattern.substr(i + 1, stop - i - 1))});
      i = stop;
    } else if (c == '\\' && i + 1 < pattern.size()) {
      sections.back().push_back(Atom{true, 0, std::string(1, pattern[++i])});
    } else if (c == ';') {
      sections.emplace_back();
    } else {
      sections.back().push_back(Atom{false, c, {}});
    }
  }
  return sections;
}

bool Holds(const Section& section, std::string_view characters) {
  for (const Atom& atom : section) {
    if (!atom.literal && characters.find(atom.c) != std::string_view::npos) return true;
  }
  return false;
}

std::string ApplyCase(std::string text, const Section& section) {
  for (const Atom& atom : section) {
    if (atom.Is('>')) return UpperAnsi(text);
    if (atom.Is('<')) return LowerAnsi(text);
  }
  return text;
}

Marks LocaleMarks(const QLocale& locale) {
  Marks marks;
  marks.decimal = std::string(1, DecimalSeparator());
  marks.group = AnsiMark(locale.groupSeparator(), "\xA0");
  marks.dateSeparator =
      AnsiMark(FirstSeparator(locale.dateFormat(QLocale::ShortFormat), "dMy"), "/");
  marks.timeSeparator =
      AnsiMark(FirstSeparator(locale.timeFormat(QLocale::ShortFormat), "hHmsaApP"), ":");
  return marks;
}

}  // namespace qz::pattern
