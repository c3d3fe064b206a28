#include "system/ini/ini_text.h"

#include <cstring>
#include <utility>

#include "platform/text/text.h"

namespace qz {
namespace {

constexpr std::string_view kDefaultLineEnd = "\r\n";

// What a line is, as far as its first character tells; whether an entry is a key
// (holds "=") is asked only of the lines of the section a call works on.
enum class LineKind { kBlank, kComment, kSection, kEntry };

struct IniLine {
  size_t begin = 0;  // the line's first byte
  size_t end = 0;    // the end of its content, before the line end
  size_t next = 0;   // the first byte of the next line
  LineKind kind = LineKind::kBlank;
  std::string_view content;  // from the first character that is not blank
  std::string_view name;     // of a section
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v'; }

std::string_view Trim(std::string_view text) { return TrimBlanks(text, " \t\v"); }

void Classify(std::string_view content, IniLine& line) {
  size_t first = 0;
  while (first < content.size() && IsBlank(content[first])) ++first;
  line.content = content.substr(first);
  line.name = {};
  if (line.content.empty()) {
    line.kind = LineKind::kBlank;
  } else if (line.content.front() == '[') {
    const std::string_view rest = line.content.substr(1);
    line.kind = LineKind::kSection;
    line.name = Trim(rest.substr(0, rest.find(']')));
  } else {
    line.kind = line.content.front() == ';' ? LineKind::kComment : LineKind::kEntry;
  }
}

// The name and value of a key line; false for a line that is no key.
bool SplitKey(const IniLine& line, std::string_view& name, std::string_view& value) {
  if (line.kind != LineKind::kEntry) return false;
  const size_t equals = line.content.find('=');
  if (equals == std::string_view::npos) return false;
  name = Trim(line.content.substr(0, equals));
  value = Trim(line.content.substr(equals + 1));
  return true;
}

// True for a key line of that name.
bool IsKey(const IniLine& line, std::string_view wanted, std::string_view& name,
           std::string_view& value) {
  return SplitKey(line, name, value) && EqualsNoCase(name, wanted);
}

// Gives the lines of a text one by one.
class IniLineReader {
 public:
  explicit IniLineReader(std::string_view text, size_t from = 0) : text_(text), position_(from) {}

  bool Next(IniLine& line) {
    if (position_ >= text_.size()) return false;
    const char* start = text_.data() + position_;
    const size_t rest = text_.size() - position_;
    const auto* feed = static_cast<const char*>(std::memchr(start, '\n', rest));
    const size_t toFeed = feed ? static_cast<size_t>(feed - start) : rest;
    const auto* ret = static_cast<const char*>(std::memchr(start, '\r', toFeed));
    line.begin = position_;
    if (ret) {
      line.end = position_ + static_cast<size_t>(ret - start);
      line.next =
          line.end + 1 < text_.size() && text_[line.end + 1] == '\n' ? line.end + 2 : line.end + 1;
    } else {
      line.end = position_ + toFeed;
      line.next = feed ? line.end + 1 : line.end;
    }
    Classify(text_.substr(line.begin, line.end - line.begin), line);
    position_ = line.next;
    return true;
  }

 private:
  std::string_view text_;
  size_t position_;
};

// The start of the first section header line at or after from that names the
// section; npos when there is none. Headers are the lines whose first character
// after blanks is "[", so only the "[" of the text need a look.
size_t FindSectionHeader(std::string_view text, std::string_view section, size_t from = 0) {
  while (from < text.size()) {
    const auto* bracket =
        static_cast<const char*>(std::memchr(text.data() + from, '[', text.size() - from));
    if (!bracket) return std::string_view::npos;
    const size_t at = static_cast<size_t>(bracket - text.data());
    size_t start = at;
    while (start > 0 && IsBlank(text[start - 1])) --start;
    if (start == 0 || text[start - 1] == '\n' || text[start - 1] == '\r') {
      IniLine line;
      IniLineReader(text, start).Next(line);
      if (EqualsNoCase(line.name, section)) return start;
    }
    from = at + 1;
  }
  return std::string_view::npos;
}

// A name as the profile functions receive it: a C string, without surrounding
// spaces.
std::string_view NameOf(std::string_view name) {
  return TrimBlanks(name.substr(0, name.find('\0')), " ");
}

// A text to write: a C string, and only its first line, so that it cannot add
// lines of its own to the file.
std::string_view WrittenText(std::string_view text) {
  return text.substr(0, text.find_first_of(std::string_view("\0\r\n", 3)));
}

std::string Unquote(std::string_view value) {
  if (value.size() >= 2 && value.front() == value.back() &&
      (value.front() == '"' || value.front() == '\'')) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

std::string_view LineEndOf(std::string_view text) {
  const size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos) return kDefaultLineEnd;
  if (text[end] == '\n') return "\n";
  return end + 1 < text.size() && text[end + 1] == '\n' ? "\r\n" : "\r";
}

bool EndsLine(std::string_view text) {
  return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

// Walks the lines of the first section named section; visit(line) returns false
// to stop. False when there is no such section.
template <class Visit>
bool WalkSection(std::string_view text, std::string_view section, Visit visit) {
  const size_t header = FindSectionHeader(text, section);
  if (header == std::string_view::npos) return false;
  IniLineReader reader(text, header);
  IniLine line;
  reader.Next(line);
  if (!visit(line)) return true;
  while (reader.Next(line) && line.kind != LineKind::kSection) {
    if (!visit(line)) return true;
  }
  return true;
}

// Erases the ranges, which are in text order.
void EraseRanges(std::string& text, const std::vector<std::pair<size_t, size_t>>& ranges) {
  for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
    text.erase(range->first, range->second - range->first);
  }
}

}  // namespace

std::optional<std::string> IniValue(std::string_view text, std::string_view section,
                                    std::string_view key) {
  const std::string_view wanted = NameOf(key);
  std::optional<std::string> value;
  WalkSection(text, NameOf(section), [&](const IniLine& line) {
    std::string_view name;
    std::string_view found;
    if (!IsKey(line, wanted, name, found)) return true;
    value = Unquote(found);
    return false;
  });
  return value;
}

std::optional<std::vector<std::string>> IniKeyNames(std::string_view text,
                                                    std::string_view section) {
  std::vector<std::string> names;
  const bool found = WalkSection(text, NameOf(section), [&](const IniLine& line) {
    std::string_view name;
    std::string_view value;
    if (SplitKey(line, name, value) && !name.empty()) names.emplace_back(name);
    return true;
  });
  if (!found) return std::nullopt;
  return names;
}

std::vector<std::string> IniSectionNames(std::string_view text) {
  std::vector<std::string> names;
  IniLineReader reader(text);
  IniLine line;
  while (reader.Next(line)) {
    if (line.kind == LineKind::kSection && !line.name.empty()) names.emplace_back(line.name);
  }
  return names;
}

bool IniSetValue(std::string& text, std::string_view section, std::string_view key,
                 std::string_view value) {
  const std::string_view sectionName = WrittenText(NameOf(section));
  const std::string_view keyName = WrittenText(NameOf(key));
  const std::string_view newValue = WrittenText(value);
  const std::string lineEnd(LineEndOf(text));
  std::optional<IniLine> keyLine;
  std::string_view existingName;
  IniLine last;  // the header or the last line of the section with content
  const bool found = WalkSection(text, sectionName, [&](const IniLine& line) {
    std::string_view oldValue;
    if (IsKey(line, keyName, existingName, oldValue)) {
      keyLine = line;
      return false;
    }
    if (line.kind != LineKind::kBlank && line.kind != LineKind::kComment) last = line;
    return true;
  });
  if (keyLine) {
    const std::string replacement = std::string(existingName) + "=" + std::string(newValue);
    if (text.compare(keyLine->begin, keyLine->end - keyLine->begin, replacement) == 0) return false;
    text.replace(keyLine->begin, keyLine->end - keyLine->begin, replacement);
    return true;
  }
  const std::string entry = std::string(keyName) + "=" + std::string(newValue) + lineEnd;
  if (found) {
    const bool ended = last.next > last.end;
    text.insert(last.next, ended ? entry : lineEnd + entry);
    return true;
  }
  if (!text.empty() && !EndsLine(text)) text += lineEnd;
  text += "[" + std::string(sectionName) + "]" + lineEnd + entry;
  return true;
}

bool IniDeleteKey(std::string& text, std::string_view section, std::string_view key) {
  const std::string_view wanted = NameOf(key);
  std::vector<std::pair<size_t, size_t>> ranges;
  WalkSection(text, NameOf(section), [&](const IniLine& line) {
    std::string_view name;
    std::string_view value;
    if (IsKey(line, wanted, name, value)) ranges.emplace_back(line.begin, line.next);
    return true;
  });
  EraseRanges(text, ranges);
  return !ranges.empty();
}

bool IniDeleteSection(std::string& text, std::string_view section) {
  const std::string_view wanted = NameOf(section);
  std::vector<std::pair<size_t, size_t>> ranges;
  IniLineReader reader(text);
  IniLine line;
  bool inside = false;
  while (reader.Next(line)) {
    if (line.kind == LineKind::kSection) inside = EqualsNoCase(line.name, wanted);
    if (inside && line.kind != LineKind::kComment) ranges.emplace_back(line.begin, line.next);
  }
  EraseRanges(text, ranges);
  return !ranges.empty();
}

}  // namespace qz
