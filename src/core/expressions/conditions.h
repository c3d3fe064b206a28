#pragma once
// The conditions of IF lines, conditional calls and returns, loops, waits and
// script timers.
//
// CheckCondition evaluates a line's condition text as the line's options ask:
// an expression (the default), a text comparison ("X"), an emptiness test ("T"),
// the existence of a file or folder ("E") or a Yes/No question to the user ("J"
// true on Yes, "N" true on No, "C" without a Cancel button); "F" negates. Cancel
// in the question box sets the stop flag and makes the condition false.
//
// CompareCondition compares two texts around the first operator it finds ("=",
// "<=", ">=", "<", "<>", ">", or "#" for a wildcard match), upper-cased,
// character by character by Unicode code (not by the Windows-1252 byte, which
// would put "€" before "Ä"); a text without an operator is false.
#include <optional>
#include <string_view>

namespace qz {

class clScriptLine;

// The condition of a line. Text is the line's main parameter, already expanded;
// the options are read from the line. A line without options is true.
bool CheckCondition(const clScriptLine& line, std::string_view text);

// The condition of a line whose main parameter it is (IF, ELSE): CheckCondition
// of that parameter expanded. A line holding nothing else is calculated from its
// prepared form when it can be (prepared_calculation.h).
bool CheckLineCondition(const clScriptLine& line);
// That calculation alone: nothing when the line holds more than its condition
// or the condition must be expanded and evaluated. A condition calculated so is
// never empty.
std::optional<bool> PreparedLineCondition(const clScriptLine& line);

// A text comparison such as "[Name]=Anna" or "[Datei]#*.TXT".
bool CompareCondition(std::string_view text);

}  // namespace qz
