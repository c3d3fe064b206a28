#pragma once
// The line a piece of JavaScript was running when its time limit stopped it.
// The engine unwinds an interrupted run before it reports it, so the error
// names no line; instead the code marks its loops: every test of a while or
// classic for loop first stores the loop's line in a global variable, and the
// line stored last is the loop the time ran out in.
#include <QString>

namespace qz {

// The global variable the marks write.
inline constexpr const char* kLoopLineVariable = "$QzSchleifenzeile$";

// The code with every while and classic for loop test marked. The marks go
// inside the loops' parentheses and add no line, so every other line number
// stays; code the scan cannot follow may come out malformed, which the engine
// then refuses before anything runs (the caller runs the code unmarked).
QString MarkLoopLines(const QString& code);

}  // namespace qz
