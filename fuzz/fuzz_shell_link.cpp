// Any bytes as a Windows shell link, once as they are and once behind the link
// header's size and class id (so every input reaches the parts after the
// header): the reader never reads outside them, refuses what does not start like
// a link or is over 1 MiB, and a link it accepts has a target and texts without
// a NUL in them.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "system/shortcuts/shell_link.h"

namespace {

constexpr size_t kMaxLinkSize = size_t{1} << 20;
const std::string_view kLinkStart(
    "\x4C\x00\x00\x00\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00"
    "\x00\x00\x00\x46",
    20);

bool HasNul(const std::string& text) { return text.find('\0') != std::string::npos; }

void CheckLink(std::string_view bytes) {
  const std::optional<qz::ShellLink> link = qz::ReadShellLink(bytes);
  if (!link) return;
  if (!qz::LooksLikeShellLink(bytes) || bytes.size() > kMaxLinkSize) std::abort();
  if (link->target.empty()) std::abort();
  for (const std::string* text : {&link->target, &link->arguments, &link->workingFolder,
                                  &link->description, &link->iconLocation}) {
    if (HasNul(*text)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckLink(input);
  std::string headed(kLinkStart);
  if (size > kLinkStart.size()) headed.append(input.substr(kLinkStart.size()));
  CheckLink(headed);
  return 0;
}
