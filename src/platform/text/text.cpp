#include "platform/text/text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace qz {
namespace {

// Code points of the bytes 0x80-0x9F. The five bytes Windows-1252 leaves undefined
// keep their own value, so every byte survives a round trip through Unicode.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

constexpr char kUnmappable = '?';

char16_t ByteToCodePoint(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t{byte};
}

char CodePointToByte(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<char>(codePoint);
  }
  for (size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == codePoint) return static_cast<char>(0x80 + i);
  }
  return kUnmappable;
}

// Decodes one UTF-8 sequence at text[pos]. Returns its length, or 0 when the byte
// at pos does not start a valid, shortest-form sequence of a Unicode scalar value.
size_t DecodeUtf8(std::string_view text, size_t pos, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  size_t length;
  char32_t minimum;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, minimum = 0x80, codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, minimum = 0x800, codePoint = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, minimum = 0x10000, codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() - pos < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (codePoint < minimum || surrogate || codePoint > 0x10FFFF) return 0;
  return length;
}

void AppendUtf8(std::string& out, char16_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

struct CaseTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
};

constexpr CaseTables MakeCaseTables() {
  CaseTables tables;
  for (int byte = 0; byte < 256; ++byte) {
    tables.upper[byte] = tables.lower[byte] = static_cast<unsigned char>(byte);
  }
  auto pair = [&tables](int small, int capital) {
    tables.upper[small] = static_cast<unsigned char>(capital);
    tables.lower[capital] = static_cast<unsigned char>(small);
  };
  for (int small = 'a'; small <= 'z'; ++small) pair(small, small - 0x20);
  for (int small = 0xE0; small <= 0xFE; ++small) {
    if (small != 0xF7) pair(small, small - 0x20);  // 0xF7 is the division sign
  }
  pair(0x9A, 0x8A);  // š Š
  pair(0x9C, 0x8C);  // œ Œ
  pair(0x9E, 0x8E);  // ž Ž
  pair(0xFF, 0x9F);  // ÿ Ÿ
  return tables;
}

constexpr CaseTables kCase = MakeCaseTables();

unsigned char UpperByte(char c) { return kCase.upper[static_cast<unsigned char>(c)]; }

std::string MapBytes(std::string_view text, const std::array<unsigned char, 256>& table) {
  std::string out(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    out[i] = static_cast<char>(table[static_cast<unsigned char>(text[i])]);
  }
  return out;
}

// Finds the "]" that closes a list whose "[" is at open; npos when there is none.
// A "[" inside the list is an ordinary member.
size_t ListEnd(std::string_view pattern, size_t open) { return pattern.find(']', open + 1); }

bool ListContains(std::string_view list, unsigned char c) {
  for (size_t i = 0; i < list.size(); ++i) {
    const auto first = static_cast<unsigned char>(list[i]);
    if (i + 2 < list.size() && list[i + 1] == '-') {
      const auto last = static_cast<unsigned char>(list[i + 2]);
      if (c >= first && c <= last) return true;
      i += 2;
    } else if (c == first) {
      return true;
    }
  }
  return false;
}

// Matches one pattern element (not "*") at pattern[pos] against c. On a match,
// next receives the position after the element. The pattern's lists are known
// to be closed.
bool MatchElement(std::string_view pattern, size_t pos, char c, size_t& next) {
  switch (pattern[pos]) {
    case '?':
      next = pos + 1;
      return true;
    case '#':
      next = pos + 1;
      return c >= '0' && c <= '9';
    case '[': {
      const size_t end = ListEnd(pattern, pos);
      const bool negated = pos + 1 < end && pattern[pos + 1] == '!';
      const size_t first = pos + (negated ? 2 : 1);
      next = end + 1;
      return ListContains(pattern.substr(first, end - first), static_cast<unsigned char>(c)) !=
             negated;
    }
    default:
      next = pos + 1;
      return pattern[pos] == c;
  }
}

bool ListsAreClosed(std::string_view pattern) {
  for (size_t pos = pattern.find('['); pos != std::string_view::npos;
       pos = pattern.find('[', pos + 1)) {
    pos = ListEnd(pattern, pos);
    if (pos == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

namespace {

// Where the run of ASCII that starts at pos ends: ASCII is the same in UTF-8
// and Windows-1252, and the conversions copy such runs whole.
size_t AsciiRunEnd(std::string_view text, size_t pos) {
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
  return pos;
}

}  // namespace

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    const size_t ascii = AsciiRunEnd(utf8, pos);
    out.append(utf8.substr(pos, ascii - pos));
    pos = ascii;
    if (pos == utf8.size()) break;
    char32_t codePoint;
    const size_t length = DecodeUtf8(utf8, pos, codePoint);
    out += length ? CodePointToByte(codePoint) : kUnmappable;
    pos += length ? length : 1;
  }
  return out;
}

std::optional<std::string> Utf8ToAnsiWhole(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    const size_t ascii = AsciiRunEnd(utf8, pos);
    out.append(utf8.substr(pos, ascii - pos));
    pos = ascii;
    if (pos == utf8.size()) break;
    char32_t codePoint;
    const size_t length = DecodeUtf8(utf8, pos, codePoint);
    if (length == 0) return std::nullopt;
    const char byte = CodePointToByte(codePoint);
    if (byte == kUnmappable && codePoint != U'?') return std::nullopt;
    out += byte;
    pos += length;
  }
  return out;
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  AppendAnsiAsUtf8(out, ansi);
  return out;
}

void AppendAnsiAsUtf8(std::string& out, std::string_view ansi) {
  // ASCII is the same in both: its runs are copied whole.
  size_t from = 0;
  for (size_t i = 0; i < ansi.size(); ++i) {
    const auto byte = static_cast<unsigned char>(ansi[i]);
    if (byte < 0x80) continue;
    out.append(ansi.substr(from, i - from));
    AppendUtf8(out, ByteToCodePoint(byte));
    from = i + 1;
  }
  out.append(ansi.substr(from));
}

bool IsValidUtf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    char32_t codePoint;
    const size_t length = DecodeUtf8(text, pos, codePoint);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

QString AnsiToQString(std::string_view ansi) {
  QString out(static_cast<qsizetype>(ansi.size()), Qt::Uninitialized);
  QChar* data = out.data();
  for (size_t i = 0; i < ansi.size(); ++i) {
    data[i] = QChar(ByteToCodePoint(static_cast<unsigned char>(ansi[i])));
  }
  return out;
}

std::string QStringToAnsi(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar unit = text[i];
    if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;  // a character outside the basic plane is one character, one "?"
      out += kUnmappable;
    } else {
      out += CodePointToByte(unit.unicode());
    }
  }
  return out;
}

char UpperChar(char c) { return static_cast<char>(UpperByte(c)); }

char LowerChar(char c) { return static_cast<char>(kCase.lower[static_cast<unsigned char>(c)]); }

std::string UpperAnsi(std::string_view text) { return MapBytes(text, kCase.upper); }

std::string LowerAnsi(std::string_view text) { return MapBytes(text, kCase.lower); }

int CompareNoCase(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const int difference = UpperByte(a[i]) - UpperByte(b[i]);
    if (difference != 0) return difference;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int CompareByCodePoint(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const char16_t left = ByteToCodePoint(static_cast<unsigned char>(a[i]));
    const char16_t right = ByteToCodePoint(static_cast<unsigned char>(b[i]));
    if (left != right) return left < right ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Names compared are mostly written alike: longer ones are compared as bytes
  // first, and the case table serves only bytes that differ.
  constexpr size_t kByteCompareFrom = 8;
  if (a.size() >= kByteCompareFrom && a == b) return true;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && UpperByte(a[i]) != UpperByte(b[i])) return false;
  }
  return true;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string_view TrimBlanks(std::string_view text, std::string_view blanks) {
  if (blanks.size() == 1) {
    // One kind of blank, as nearly every caller asks: no set to search per character.
    const char blank = blanks[0];
    size_t first = 0;
    size_t end = text.size();
    while (first < end && text[first] == blank) ++first;
    while (end > first && text[end - 1] == blank) --end;
    return text.substr(first, end - first);
  }
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

size_t NoCaseHash::operator()(std::string_view text) const {
  // FNV-1a over the upper-cased bytes, so names equal without regard to case
  // hash alike.
  uint64_t hash = 14695981039346656037ull;
  for (char c : text) {
    hash ^= UpperByte(c);
    hash *= 1099511628211ull;
  }
  return static_cast<size_t>(hash);
}

// Greedy matching that, on a mismatch, lets the last "*" swallow one more
// character and retries from there. An earlier "*" never needs to take over:
// whatever it would swallow the last one can swallow too. So the work is bounded
// by text length times pattern length, without recursion.
bool LikeMatch(std::string_view text, std::string_view pattern) {
  if (!ListsAreClosed(pattern)) return false;
  constexpr size_t kNoStar = std::string_view::npos;
  size_t t = 0, p = 0;
  size_t afterStar = kNoStar, starText = 0;
  while (t < text.size()) {
    size_t next;
    if (p < pattern.size() && pattern[p] == '*') {
      afterStar = ++p;
      starText = t;
    } else if (p < pattern.size() && MatchElement(pattern, p, text[t], next)) {
      p = next;
      ++t;
    } else if (afterStar != kNoStar) {
      p = afterStar;
      t = ++starText;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::optional<std::vector<LikeElement>> LikeElements(std::string_view pattern) {
  if (!ListsAreClosed(pattern)) return std::nullopt;
  std::vector<LikeElement> elements;
  for (size_t pos = 0; pos < pattern.size();) {
    if (pattern[pos] == '*') {
      if (elements.empty() || !elements.back().star) elements.push_back({true, {}});
      ++pos;
      continue;
    }
    // Asking the element matcher for every byte keeps one reading of the syntax.
    LikeElement element;
    size_t next = pos + 1;
    for (int code = 0; code < 256; ++code) {
      element.accepts[code] = MatchElement(pattern, pos, static_cast<char>(code), next);
    }
    elements.push_back(element);
    pos = next;
  }
  return elements;
}

}  // namespace qz
