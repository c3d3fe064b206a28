#pragma once
// SubstVars expands the [..] references of a text; the option reader of a script
// line and most command handlers call it. The expansion of references registers
// itself here (SetSubstitution) when its subsystem starts; until then, and in
// tests that do not install one, SubstVars does only the escapes that every
// expansion begins with: "^M" -> CR LF, "^T" -> TAB, "^E" -> ESC (case-sensitive)
// and, with lineBreaks, the pilcrow (Windows-1252 0xB6) -> CR LF. Texts are
// Windows-1252.
#include <functional>
#include <string>

namespace qz {

// An expansion: the text, whether side effects are forbidden (query mode), and
// whether the pilcrow becomes a line break (every caller in the run time asks for it).
using Substitution =
    std::function<std::string(const std::string& text, bool queryMode, bool lineBreaks)>;

// Expands a text with the expansion installed in the current runtime. An empty
// text comes back at once.
std::string SubstVars(const std::string& text, bool queryMode = false, bool lineBreaks = true);

// Installs the expansion of the current runtime; an empty function puts the
// escapes-only expansion back.
void SetSubstitution(Substitution expansion);

}  // namespace qz
