#include "program/command_line.h"

#include <algorithm>
#include <string_view>

#include "model/text/splitters.h"
#include "platform/number.h"
#include "platform/text.h"
#include "reader/file_search.h"

namespace qz {
namespace {

int32_t StartPosition(const std::string& value) {
  return RoundToInt32(StrToNumber(value)).value_or(1);
}

// Where the word that holds position `at` ends: at the next blank outside double
// quotes, or at the end of the line.
size_t WordEnd(std::string_view line, size_t at) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ' ' && !quoted && i > at) return i;
  }
  return line.size();
}

// Where that word begins.
size_t WordStart(std::string_view line, size_t at) {
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < at; ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ' ' && !quoted) start = i + 1;
  }
  return start;
}

// A slash in a native path looks like an option. The word around it is a path
// when a further "/" follows the letter behind the slash, or when it names an
// existing file or folder, as written or as a script without its extension.
bool StartsNoOption(std::string_view line, size_t slash, size_t wordEnd) {
  const size_t afterLetter = std::min(slash + 2, wordEnd);
  if (line.substr(afterLetter, wordEnd - afterLetter).find('/') != std::string_view::npos) {
    return true;
  }
  const size_t start = WordStart(line, slash);
  std::string word(line.substr(start, wordEnd - start));
  StripQuotes(word);
  return FileExists(word) || FileExists(WithScriptExtension(word));
}

}  // namespace

StartOptions ScanStartOptions(std::string line) {
  StartOptions options;
  for (size_t slash = line.find('/'); slash != std::string::npos; slash = line.find('/', slash)) {
    const size_t wordEnd = WordEnd(line, slash);
    if (StartsNoOption(line, slash, wordEnd)) {
      slash = wordEnd;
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
