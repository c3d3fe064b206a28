#pragma once
// The rows a call binds under its ID in the variables of the context it runs
// in, in this order: "<ID>.Parameter" the whole argument text,
// "<ID>.ParameterAnzahl" the number of arguments, "<ID>.Parameter(<n>)"
// argument n, counted from 1. The list of the arguments is filed under the ID
// in the context's ParaValues as well; a call whose argument text was split at
// every ";" (no quotes in it) can leave the rows pending
// (clVarContext::AddLaidOutRows), since that list gives every value back.
#include <cstddef>
#include <string>
#include <string_view>

namespace qz::callrows {

inline constexpr std::string_view kText = ".Parameter";
inline constexpr std::string_view kCount = ".ParameterAnzahl";

// The name of the row of the argument at the 0-based position n.
std::string PositionName(std::string_view id, size_t n);

}  // namespace qz::callrows
