#pragma once
// Where the display's code is a module loaded on first need, the entries it
// would fill hold stand-ins until then: each loads the display's code and goes
// on in what that registered, so a script sees no difference but the moment the
// code is loaded. Hooks that only reset or end what the display's code holds
// (close the windows, stop the media, unload the service window) keep their
// defaults: without that code there is nothing to reset, and every run's start
// and end would otherwise load it.
#include <cstdint>
#include <span>
#include <string_view>

namespace qz {

// The entries the display's registrations fill, which the stand-ins must know:
// an empty slot does not tell, as some stay empty for good. Command numbers,
// category readers and the rows of the system-variable writer.
struct DisplayEntryNames {
  std::span<const int32_t> commands;
  std::span<const std::string_view> categoryReaders;
  std::span<const std::string_view> writerCategories;
  std::span<const std::string_view> writerKeywords;
};
const DisplayEntryNames& DisplayOnlyEntries();

// Installs the stand-ins, after the registrations below the display.
void InstallDisplayStandIns();

}  // namespace qz
