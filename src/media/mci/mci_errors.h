#pragma once
// The result codes of the multimedia command strings and their German texts.
// Code 0 is success and has a text of its own, which MULTIMEDIAFEHLER shows after
// a command that worked.
#include <cstdint>
#include <string>

namespace qz::mcierr {

inline constexpr int32_t kOk = 0;
inline constexpr int32_t kInvalidDevice = 263;
inline constexpr int32_t kUnknownKeyword = 259;
inline constexpr int32_t kUnknownCommand = 261;
inline constexpr int32_t kBadNumber = 270;
inline constexpr int32_t kMissingParameter = 273;
inline constexpr int32_t kUnsupported = 274;
inline constexpr int32_t kFileNotFound = 275;
inline constexpr int32_t kCannotOpen = 266;
inline constexpr int32_t kOutOfRange = 282;
inline constexpr int32_t kDuplicateAlias = 289;
inline constexpr int32_t kBadName = 292;
inline constexpr int32_t kNotReady = 276;
// No medium can be opened: the package of the media player's libraries is not
// installed (the program's package only recommends it).
inline constexpr int32_t kPlayerNotInstalled = 306;

// The German text of a code (Windows-1252); an unknown code gets a general text
// with its number.
std::string ErrorText(int32_t code);

}  // namespace qz::mcierr
