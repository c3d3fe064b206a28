#include "window_sysvars/system/clipboard_category.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <optional>

#include "core/expressions/expression.h"
#include "display/clipboard/own_clip_format.h"
#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

const QString kTextFormat = QStringLiteral("text/plain");
const QString kImageFormat = QStringLiteral("image");
const QString kRichTextFormat = QStringLiteral("text/rtf");
const QString kLinkFormat = QStringLiteral("Link");

// The toolkit's numbers of the rich-text and link formats, which the DATEN writer
// takes untranslated.
constexpr int32_t kToolkitRichText = -16639;
constexpr int32_t kToolkitLink = -16640;

struct PropertyArgument {
  std::string property;
  std::string argument;
  bool hasArgument = false;
};

// KEY(argument): the argument from the first "(" to the first ")" after it.
PropertyArgument SplitProperty(std::string property) {
  PropertyArgument parts;
  parts.hasArgument = property.find('(') != std::string::npos;
  try {
    parts.argument = TakeParenArg(property);
  } catch (const ScriptFault&) {
    parts.hasArgument = false;
  }
  parts.property = std::move(property);
  return parts;
}

// The format number of the argument: its expression, 32 bits; a default without one.
int32_t FormatNumberOf(const PropertyArgument& parts, int32_t none) {
  if (parts.argument.empty()) return none;
  const std::optional<int32_t> number = RoundToInt32(CalcExpr(parts.argument));
  if (!number) RaiseError(err::kOverflow);
  return *number;
}

// The format name as the script wrote it: the names are upper-cased on their way
// here, while other programs ask for a format by its exact name.
std::string WrittenFormatName(const SysVarName& name, const std::string& upper) {
  const std::string& written = name.writtenName;
  for (size_t open = written.find('('); open != std::string::npos;
       open = written.find('(', open + 1)) {
    const size_t close = written.find(')', open + 1);
    if (close == std::string::npos) break;
    std::string candidate = written.substr(open + 1, close - open - 1);
    if (UpperAnsi(candidate) == upper) return candidate;
  }
  return upper;
}

const QMimeData* ClipboardData() {
  return ClipboardAvailable() ? QGuiApplication::clipboard()->mimeData() : nullptr;
}

bool ClipboardHasFormat(const QString& format) {
  const QMimeData* data = ClipboardData();
  if (!data || format.isEmpty()) return false;
  if (format == kTextFormat) return data->hasText();
  if (format == kImageFormat) return data->hasImage();
  return data->formats().contains(format);
}

std::string ClipboardTextOf(const QString& format) {
  const QMimeData* data = ClipboardData();
  if (!data) return {};
  if (format == kTextFormat) return QStringToAnsi(data->text());
  if (format == kRichTextFormat || format == kLinkFormat) {
    const QByteArray bytes = data->data(format);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
  }
  return {};
}

std::string ReadText(const PropertyArgument& parts) {
  if (!parts.hasArgument) return ClipboardTextOf(kTextFormat);
  if (IsReservedClipFormat(parts.argument)) return {};
  std::string text;
  return GetOwnClipText(parts.argument, text) ? text : std::string();
}

void SetClipboardText(const std::string& value) {
  if (ClipboardAvailable()) QGuiApplication::clipboard()->setText(AnsiToQString(value));
}

// TEXT and the keyword: with a format name the text under it, else the text alone.
void WriteText(const SysVarName& name, const std::string& format, bool hasFormat,
               const std::string& value) {
  if (!hasFormat) return SetClipboardText(value);
  if (IsReservedClipFormat(format)) return;
  PutOwnClipText(WrittenFormatName(name, format), value);
}

void WriteData(int32_t number, const std::string& value) {
  const QByteArray bytes(value.data(), static_cast<qsizetype>(value.size()));
  switch (number) {
    case 1:
      return AddClipboardData(kTextFormat, AnsiToQString(value).toUtf8());
    case kToolkitRichText:
      return AddClipboardData(kRichTextFormat, bytes);
    case kToolkitLink:
      return AddClipboardData(kLinkFormat, bytes);
    default:
      return;
  }
}

}  // namespace

QString MapDataFormat(int32_t n) {
  switch (n) {
    case 1:
      return kTextFormat;
    case 2:
    case 8:
      return kImageFormat;
    case 4:
      return kRichTextFormat;
    case 5:
      return QStringLiteral("text/uri-list");
    case 6:
      return kLinkFormat;
    default:
      return {};
  }
}

std::string SubstClipboardProps(CategoryQuery& query) {
  const PropertyArgument parts = SplitProperty(query.property);
  if (parts.property == "NICHTLEER") {
    const bool held = parts.hasArgument ? IsOwnClipFormatAvailable(parts.argument)
                                        : ClipboardHasFormat(kTextFormat);
    return held ? "1" : "0";
  }
  if (parts.property == "TEXT") return ReadText(parts);
  if (parts.property == "DATEN") return ClipboardTextOf(MapDataFormat(FormatNumberOf(parts, 1)));
  if (parts.property == "FORMATDA") {
    return ClipboardHasFormat(MapDataFormat(FormatNumberOf(parts, 0))) ? "1" : "0";
  }
  return {};
}

void SetClipboardProps(const SysVarName& name, std::string& value, std::string&) {
  const PropertyArgument parts = SplitProperty(name.property);
  if (parts.property == "TEXT") return WriteText(name, parts.argument, parts.hasArgument, value);
  if (parts.property == "DATEN") return WriteData(FormatNumberOf(parts, 1), value);
}

// The keyword's format name: the text after the first blank of the name as the
// script wrote it, else the parenthesised part; "" for none.
std::string KeywordFormatName(const SysVarName& name) {
  if (name.arguments.empty()) return name.parenArg;
  const size_t blank = name.writtenName.find(' ');
  if (blank == std::string::npos) return name.arguments;
  return std::string(TrimBlanks(std::string_view(name.writtenName).substr(blank + 1)));
}

void WriteClipboardKeyword(const SysVarName& name, std::string& value, std::string&) {
  const std::string format = KeywordFormatName(name);
  WriteText(name, format, !format.empty(), value);
}

}  // namespace qz
