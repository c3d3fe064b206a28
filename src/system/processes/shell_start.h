#pragma once
// Opening a document or address "through the shell": the verbs that exist on
// Linux are the default and "open" (xdg-open, which hands the target to the
// desktop's program for it) and "print" (lp). The target goes to the launcher as
// one argument, never through a shell, and never as an option: a name that
// begins with "-" goes as "./-name".
#include <cstdint>
#include <string_view>

namespace qz {

// Opens target (a script path of an existing file or folder, or an address such
// as "https://...") with the verb (compared without regard to case). The
// launcher's exit tells whether it worked: the start waits for it, with wait
// until it ends, otherwise a few seconds, after which a launcher that still runs
// counts as started. The launcher's process ID; 0 when the verb is unknown, the
// launcher is missing or it failed.
int32_t ShellStart(std::string_view verb, std::string_view target, bool wait);

}  // namespace qz
