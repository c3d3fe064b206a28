// Any bytes as an INI file, with any section, key and value, read and edited as
// the INI command does: nothing reaches past the text, a value written reads back
// as the profile functions give it, and a deleted key or section is gone.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "system/ini/ini_text.h"

namespace {

bool IsPlainName(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

// A plain value (no blanks, quotes or line ends) reads back as it was written.
bool IsPlainValue(const std::string& value) {
  for (const char c : value) {
    if (c == ' ' || c == '\t' || c == '\v' || c == '"' || c == '\'' || c == '\r' || c == '\n' ||
        c == '\0') {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString(32);
  const std::string key = input.ConsumeRandomLengthString(32);
  const std::string value = input.ConsumeRandomLengthString(64);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const std::optional<std::string> found = qz::IniValue(text, section, key);
  if (found && found->size() > text.size()) std::abort();
  qz::IniKeyNames(text, section);
  qz::IniSectionNames(text);

  const bool plain = IsPlainName(section) && IsPlainName(key);
  std::string edited = text;
  qz::IniSetValue(edited, section, key, value);
  if (plain && IsPlainValue(value) && qz::IniValue(edited, section, key) != value) std::abort();

  qz::IniDeleteKey(edited, section, key);
  if (plain && qz::IniValue(edited, section, key)) std::abort();

  edited = text;
  qz::IniDeleteSection(edited, section);
  if (plain && qz::IniKeyNames(edited, section)) std::abort();
  return 0;
}
