#include "program/command_line.h"

#include <algorithm>
#include <string_view>

#include "model/text/splitters.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "reader/file_search.h"

namespace qz {
namespace {

int32_t StartPosition(const std::string& value) {
  return RoundToInt32(StrToNumber(value)).value_or(1);
}

// The words of a line (each up to the next blank outside double quotes) met in
// order. The line may change behind the last position asked for (an option taken
// out), never before it, so each character is looked at about once.
class WordCursor {
 public:
  explicit WordCursor(const std::string& line) : line_(line) {}

  // The word that holds position `at`, which is never before the last one asked.
  std::string_view WordAround(size_t at) {
    for (; passed_ < at; ++passed_) {
      if (line_[passed_] == '"') quoted_ = !quoted_;
      if (line_[passed_] == ' ' && !quoted_) wordStart_ = passed_ + 1;
    }
    bool quoted = quoted_;
    size_t end = at;
    for (; end < line_.size() && (line_[end] != ' ' || quoted); ++end) {
      if (line_[end] == '"') quoted = !quoted;
    }
    return std::string_view(line_).substr(wordStart_, end - wordStart_);
  }

 private:
  const std::string& line_;
  size_t passed_ = 0;  // the characters before it are counted in
  bool quoted_ = false;
  size_t wordStart_ = 0;
};

// A slash in a native path looks like an option. The word around it is a path
// when a further "/" follows the letter behind the slash, or when it names an
// existing file or folder, as written or as a script without its extension.
bool IsPath(std::string_view word, size_t slashInWord) {
  if (word.find('/', slashInWord + 2) != std::string_view::npos) return true;
  std::string name(word);
  StripQuotes(name);
  return FileExists(name) || FileExists(WithScriptExtension(name));
}

}  // namespace

StartOptions ScanStartOptions(std::string line) {
  StartOptions options;
  WordCursor words(line);
  for (size_t slash = line.find('/'); slash != std::string::npos; slash = line.find('/', slash)) {
    const std::string_view word = words.WordAround(slash);
    const size_t wordStart = static_cast<size_t>(word.data() - line.data());
    if (IsPath(word, slash - wordStart)) {
      slash = wordStart + word.size();
      continue;
    }
    const size_t valueStart = std::min(slash + 2, line.size());
    const size_t valueEnd = std::min(line.find(' ', valueStart), line.find('/', valueStart));
    const size_t end = std::min(valueEnd, line.size());
    const std::string value = line.substr(valueStart, end - valueStart);
    const char letter = slash + 1 < line.size() ? UpperChar(line[slash + 1]) : '\0';
    switch (letter) {
      case 'V':
        options.showVersion = true;
        return options;
      case 'G':
        options.startLabel = value;
        break;
      case 'O':
        options.startPos = StartPosition(value);
        break;
      case 'M':
        options.menuIdBase = true;
        break;
      default:
        options.rest = std::move(line);
        return options;
    }
    line.erase(slash, end - slash);
  }
  options.rest = std::move(line);
  return options;
}

ScriptCall SplitScriptCall(const std::string& line) {
  std::string rest(TrimBlanks(line));
  std::string head;
  if (TakeHeadQuoted(rest, head, ' ', true, true)) return {head, std::string(TrimBlanks(rest))};
  return {rest, ""};
}

bool IsQz3Script(const std::string& name) { return EndsWithNoCase(name, ".QZ3"); }

std::string WithScriptExtension(std::string name) {
  if (!name.empty() && !EndsWithNoCase(name, ".QZ4") && !EndsWithNoCase(name, ".EXE")) {
    name += ".QZ4";
  }
  return name;
}

}  // namespace qz
