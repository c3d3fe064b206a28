#pragma once
// The call text of a library call, "library;function;argument;...", split into
// pieces and typed. Entry 0 holds the library name, entry 1 the function name,
// entries 2 onward the arguments in order. An argument is written as:
//
//   "text"    a text, passed as the address of its bytes (kText)
//   260$      an output buffer of 260 NUL bytes (kBuffer)
//   10%       a 16-bit integer (kInt16)
//   10!       a byte, 0-255 (kByte)
//   abc?      a text taken as it stands (kLateText)
//   10, 10&   a 32-bit integer (kInt32)
//
// "Name=value" names the script variable that receives the argument's value after
// the call (the argument is then passed by reference); "?" means none. Numbers are
// expressions, rounded to the nearest whole number, halves to even.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

enum class DllKind : int32_t {
  kText = 0,
  kBuffer = 1,
  kInt16 = 2,
  kInt32 = 3,
  kByte = 4,
  kLateText = 5
};

struct DllArgument {
  std::string Name = "?";
  DllKind Kind = DllKind::kInt32;
  int16_t BufLen = 0;
  std::string Value;
  int32_t LongValue = 0;
  int16_t IntValue = 0;
  uint8_t ByteValue = 0;

  bool ByReference() const { return !Name.empty() && Name != "?"; }
};

// The pieces a call text holds at most: the library, the function and 98 arguments.
inline constexpr size_t kMaxDllPieces = 100;

// Splits a text into trimmed pieces at ";". A piece ends at the first ";" unless a
// double quote stands before it; then at the first ";" outside double quotes
// (an unbalanced quote takes the rest). At most kMaxDllPieces; the rest is ignored.
std::vector<std::string> SplitDllPieces(std::string_view text);

// The parsed call: one entry a piece, Name "?" unless the piece (not quoted)
// holds "=" outside quotes: then Name is the trimmed part before it and Value the
// untrimmed part after it.
std::vector<DllArgument> ParseDllArgs(std::string_view text);
// How many argument pieces a parsed call holds (entries after the function name).
size_t DllArgumentCount(const std::vector<DllArgument>& args);

// The kind that the form of a value text names (the table above).
DllKind DllKindOfForm(std::string_view value);
// Gives an argument the kind and the typed value that its Value text makes: a
// direct call types each argument by the form of its own value.
bool TypeDllArg(DllArgument& arg, DllKind kind);
// Types every argument (entries 2 onward) by the form of its value. False when a
// number leaves its kind's range: the whole call is then abandoned.
bool TypeDllArgs(std::vector<DllArgument>& args);

// True for a plain decimal number: optional sign, digits with one decimal point,
// optional exponent, blanks around it.
bool IsPlainNumber(std::string_view text);

// The call a signature makes with actual arguments: the signature's entries,
// each argument keeping the kind its signature value declares, with the pieces
// of argText laid over them in order (a number or a quoted text replaces the
// value, "name=value" both, another piece the receiving variable's name; an
// empty piece leaves the argument as it is; pieces beyond the arguments are
// ignored). False when a value leaves its kind's range.
bool MergeDllSignature(const std::vector<DllArgument>& signature, std::string_view argText,
                       std::vector<DllArgument>& call);

}  // namespace qz
