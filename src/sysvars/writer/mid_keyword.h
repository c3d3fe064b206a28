#pragma once
// The keyword MITTE: "MITTE start;length;variable" = value changes part of the
// text of a simple variable of the current script and assigns the result back
// through the writer. Start and length are expressions; the parts are split at
// ";" when the first ";" comes before the first "," (else at ","), with quotes
// and blanks kept.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/writers/sysvar_name.h"

namespace qz {

void WriteMid(const SysVarName& name, std::string& value, std::string& originalValue);

// The text with the value put in. Positions count from 1; a negative start
// counts from the end (-1 the last character). Length -1 inserts the value
// before the start (a start beyond the text appends it). Any other length
// overwrites up to that many characters from the start with the value's first
// characters, never beyond the end of the text, which keeps its length: 0 means
// the value's length, a negative length -n stops n - 1 characters before the
// end. Nothing when the start lies before the text, or beyond it for an
// overwrite, or when the counted length is negative.
std::optional<std::string> MidReplaced(std::string_view text, int32_t start, int32_t length,
                                       std::string_view value);

}  // namespace qz
