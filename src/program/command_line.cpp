#include "program/command_line.h"

#include "model/text/splitters.h"
#include "platform/number.h"
#include "platform/text.h"

namespace qz {
namespace {

int32_t StartPosition(const std::string& value) {
  return RoundToInt32(StrToNumber(value)).value_or(1);
}

}  // namespace

StartOptions ScanStartOptions(std::string line) {
  StartOptions options;
  for (size_t slash = line.find('/'); slash != std::string::npos; slash = line.find('/')) {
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
