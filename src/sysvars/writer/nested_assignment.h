#pragma once
// How the writer's own routes assign a variable: through the current script's
// variable context with the writer consulted again (MITTE writes its result
// back, MUTTERVARIABLEN and HAUPTVARIABLEN assign in another context), so a
// system name given there is written as a system variable. Such routes can nest
// inside one name ("MUTTERVARIABLEN.MUTTERVARIABLEN.X", a MITTE whose variable
// is another MITTE); beyond kMaxNestedAssignments the innermost assignment is
// skipped rather than the stack exhausted.
#include <string>

namespace qz {

inline constexpr int kMaxNestedAssignments = 64;

// May run script code; the variable context stays alive across the call.
void AssignNested(const std::string& name, std::string value);

}  // namespace qz
