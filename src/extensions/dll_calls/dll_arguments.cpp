#include "extensions/dll_calls/dll_arguments.h"

#include <optional>

#include "core/expressions/expression.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr size_t kNoDllPosition = std::string_view::npos;

// The first `mark` at or after `from` that lies outside double quotes, counting
// the quotes from `from`.
size_t FindDllMarkOutsideQuotes(std::string_view text, char mark, size_t from = 0) {
  bool quoted = false;
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] == '"') {
      quoted = !quoted;
    } else if (text[i] == mark && !quoted) {
      return i;
    }
  }
  return kNoDllPosition;
}

// Where the next piece ends: at the first ";", unless a quote comes before it.
size_t DllPieceEnd(std::string_view rest) {
  const size_t semicolon = rest.find(';');
  const size_t quote = rest.find('"');
  if (semicolon == kNoDllPosition || quote == kNoDllPosition || quote > semicolon) return semicolon;
  return FindDllMarkOutsideQuotes(rest, ';', quote);
}

// The text a value's form wraps: between the quotes of a quoted text, before the
// mark of a buffer, a 16-bit integer, a byte or a late text.
std::string_view DllValueBody(std::string_view value) {
  if (value.starts_with('"'))
    return value.size() < 2 ? std::string_view() : value.substr(1, value.size() - 2);
  if (!value.empty() && std::string_view("$%!?").find(value.back()) != kNoDllPosition) {
    return value.substr(0, value.size() - 1);
  }
  return value;
}

std::optional<int32_t> DllWholeValue(std::string_view body) {
  if (body.ends_with('&')) {
    const double first = CalcExpr(body.substr(0, body.size() - 1));
    return RoundToInt32(CalcExpr(FormatNumber(first)));
  }
  return RoundToInt32(CalcExpr(body));
}

bool TypeDllBuffer(DllArgument& arg, std::string_view body) {
  const std::optional<int16_t> length = RoundToInt16(StrToNumber(body));
  if (!length || *length < 0) return false;
  arg.BufLen = *length;
  arg.Value.assign(static_cast<size_t>(*length), '\0');
  return true;
}

bool TypeDllInt16(DllArgument& arg, std::string_view body) {
  const std::optional<int16_t> value = RoundToInt16(CalcExpr(body));
  if (!value) return false;
  arg.IntValue = *value;
  return true;
}

bool TypeDllByte(DllArgument& arg, std::string_view body) {
  const std::optional<int32_t> value = RoundToInt32(CalcExpr(body));
  if (!value || *value < 0 || *value > 255) return false;
  arg.ByteValue = static_cast<uint8_t>(*value);
  return true;
}

bool TypeDllInt32(DllArgument& arg, std::string_view body) {
  const std::optional<int32_t> value = DllWholeValue(body);
  if (!value) return false;
  arg.LongValue = *value;
  return true;
}

bool SkipDllDigits(std::string_view text, size_t& at) {
  const size_t start = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  return at > start;
}

void SkipDllSign(std::string_view text, size_t& at) {
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
}

// A piece of a signature call laid over its argument.
void LayDllPieceOver(DllArgument& arg, std::string_view piece) {
  if (piece.empty()) return;
  if (IsPlainNumber(piece) || (piece.size() >= 2 && piece.front() == '"' && piece.back() == '"')) {
    arg.Value = std::string(piece);
    return;
  }
  const size_t equals = FindDllMarkOutsideQuotes(piece, '=');
  if (equals != kNoDllPosition) {
    arg.Name = std::string(TrimBlanks(piece.substr(0, equals)));
    arg.Value = std::string(piece.substr(equals + 1));
  } else {
    arg.Name = std::string(piece);
  }
  if (arg.Name.empty()) arg.Name = "?";
}

}  // namespace

std::vector<std::string> SplitDllPieces(std::string_view text) {
  std::vector<std::string> pieces;
  std::string_view rest = TrimBlanks(text);
  while (!rest.empty() && pieces.size() < kMaxDllPieces) {
    const size_t end = DllPieceEnd(rest);
    pieces.emplace_back(TrimBlanks(rest.substr(0, end)));
    rest = end == kNoDllPosition ? std::string_view() : TrimBlanks(rest.substr(end + 1));
  }
  return pieces;
}

std::vector<DllArgument> ParseDllArgs(std::string_view text) {
  std::vector<DllArgument> args;
  for (std::string& piece : SplitDllPieces(text)) {
    DllArgument& arg = args.emplace_back();
    const size_t equals =
        piece.starts_with('"') ? kNoDllPosition : FindDllMarkOutsideQuotes(piece, '=');
    if (equals == kNoDllPosition) {
      arg.Value = std::move(piece);
    } else {
      arg.Name = std::string(TrimBlanks(std::string_view(piece).substr(0, equals)));
      arg.Value = piece.substr(equals + 1);
    }
  }
  return args;
}

size_t DllArgumentCount(const std::vector<DllArgument>& args) {
  return args.size() > 2 ? args.size() - 2 : 0;
}

DllKind DllKindOfForm(std::string_view value) {
  value = TrimBlanks(value);
  if (value.starts_with('"')) return DllKind::kText;
  if (value.ends_with('$')) return DllKind::kBuffer;
  if (value.ends_with('%')) return DllKind::kInt16;
  if (value.ends_with('!')) return DllKind::kByte;
  if (value.ends_with('?')) return DllKind::kLateText;
  return DllKind::kInt32;
}

bool TypeDllArg(DllArgument& arg, DllKind kind) {
  const std::string value(TrimBlanks(arg.Value));
  const std::string_view body = DllValueBody(value);
  arg.Kind = kind;
  switch (kind) {
    case DllKind::kText:
    case DllKind::kLateText:
      arg.Value = std::string(body);
      return true;
    case DllKind::kBuffer:
      return TypeDllBuffer(arg, body);
    case DllKind::kInt16:
      return TypeDllInt16(arg, body);
    case DllKind::kByte:
      return TypeDllByte(arg, body);
    case DllKind::kInt32:
      return TypeDllInt32(arg, body);
  }
  return false;
}

bool TypeDllArgs(std::vector<DllArgument>& args) {
  for (size_t i = 2; i < args.size(); ++i) {
    if (!TypeDllArg(args[i], DllKindOfForm(args[i].Value))) return false;
  }
  return true;
}

bool IsPlainNumber(std::string_view text) {
  text = TrimBlanks(text);
  size_t at = 0;
  SkipDllSign(text, at);
  bool digits = SkipDllDigits(text, at);
  if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
    ++at;
    digits = SkipDllDigits(text, at) || digits;
  }
  if (!digits) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    SkipDllSign(text, at);
    if (!SkipDllDigits(text, at)) return false;
  }
  return at == text.size();
}

bool MergeDllSignature(const std::vector<DllArgument>& signature, std::string_view argText,
                       std::vector<DllArgument>& call) {
  call.clear();
  for (const DllArgument& entry : signature) {
    DllArgument& arg = call.emplace_back();
    arg.Name = entry.Name;
    arg.Value = entry.Value;
  }
  const std::vector<std::string> pieces = SplitDllPieces(argText);
  for (size_t i = 0; i < pieces.size() && i + 2 < call.size(); ++i)
    LayDllPieceOver(call[i + 2], pieces[i]);
  for (size_t i = 2; i < call.size(); ++i) {
    if (!TypeDllArg(call[i], DllKindOfForm(signature[i].Value))) return false;
  }
  return true;
}

}  // namespace qz
