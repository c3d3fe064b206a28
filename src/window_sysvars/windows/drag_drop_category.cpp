#include "window_sysvars/windows/drag_drop_category.h"

#include <QImage>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "core/expressions/expression.h"
#include "display/pictures/shared_picture_image.h"
#include "model/text/splitters.h"
#include "picture_sources/picture_names.h"
#include "platform/data_formats.h"
#include "platform/fault.h"
#include "platform/text/key_table.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "services/window_service.h"
#include "windows/drag_drop/drag_drop_record.h"

namespace qz {
namespace {

std::optional<int32_t> DragWholeNumber(std::string_view expression) {
  return RoundToInt32(CalcExpr(expression));
}

std::optional<int16_t> DragInt16Number(std::string_view expression) {
  const std::optional<int32_t> whole = DragWholeNumber(expression);
  if (!whole || *whole < INT16_MIN || *whole > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(*whole);
}

std::string DragFormatOffered(const std::string& argument) {
  // Format numbers begin at 1; what is no number names no format.
  const std::optional<int32_t> number = DragWholeNumber(argument);
  const QMimeData* data = gDragDrop().DataObject.get();
  if (!number || *number < 1 || !data) return {};
  if (*number == dataformat::kBitmap) return data->hasImage() ? "1" : "0";
  return data->hasFormat(MapDataFormat(*number)) ? "1" : "0";
}

std::string DragDataIn(const std::string& argument) {
  const std::optional<int32_t> number = argument.empty() ? 1 : DragWholeNumber(argument);
  const QMimeData* data = gDragDrop().DataObject.get();
  if (!number || *number < 1 || !data || *number == dataformat::kBitmap) return {};
  if (*number == dataformat::kText) return QStringToAnsi(data->text());
  return QStringToAnsi(QString::fromUtf8(data->data(MapDataFormat(*number))));
}

std::string DragFileNumbered(const std::string& argument) {
  const std::optional<int32_t> number = DragWholeNumber(argument);
  if (!number) return {};
  const std::vector<std::string> files = DragDropFiles();
  const int64_t index = *number == 0 ? 0 : int64_t{*number} - 1;
  if (index < 0 || index >= static_cast<int64_t>(files.size())) return {};
  return files[static_cast<size_t>(index)];
}

std::string DragJoinedFiles() {
  std::string list;
  for (const std::string& file : DragDropFiles()) {
    if (!list.empty()) list += "\r\n";
    list += file;
  }
  return list;
}

using DragDropKeyAnswer = std::string (*)(const DragDropRecord& record,
                                          const std::string& argument);

const KeyTable<DragDropKeyAnswer>& DragDropKeys() {
  using R = const DragDropRecord&;
  using A = const std::string&;
  static const KeyTable<DragDropKeyAnswer> kKeys = {
      {"AKTION", [](R record, A) { return FormatNumber(record.Effect); }},
      {"LETZTEAKTION", [](R record, A) { return FormatNumber(record.LastEffect); }},
      {"ERLAUBTEAKTION", [](R record, A) { return FormatNumber(record.AllowedEffect); }},
      {"MAUSTASTE", [](R record, A) { return FormatNumber(record.Button); }},
      {"UMSCHALTTASTE", [](R record, A) { return FormatNumber(record.Shift); }},
      {"STATUS", [](R record, A) { return FormatNumber(record.State); }},
      {"X", [](R record, A) { return FormatSingle(record.X); }},
      {"Y", [](R record, A) { return FormatSingle(record.Y); }},
      {"FORMATDA", [](R, A argument) { return DragFormatOffered(argument); }},
      {"DATEN", [](R, A argument) { return DragDataIn(argument); }},
      {"DATEIANZAHL",
       [](R, A) { return FormatNumber(static_cast<double>(DragDropFiles().size())); }},
      {"DATEILISTE", [](R, A) { return DragJoinedFiles(); }},
      {"DATEI", [](R, A argument) { return DragFileNumbered(argument); }},
      {"DATEIMASKE", [](R record, A) { return record.FileMask; }},
  };
  return kKeys;
}

std::string ReadDragDropKey(std::string property) {
  const std::string argument = TakeParenArg(property);
  const DragDropKeyAnswer* answer = FindKey(DragDropKeys(), property);
  return answer ? (*answer)(gDragDrop(), argument) : std::string();
}

// The parts of a text separated by NUL; an empty text has none.
std::vector<std::string> SplitFilesAtNul(const std::string& value) {
  std::vector<std::string> parts;
  if (value.empty()) return parts;
  size_t start = 0;
  while (true) {
    const size_t end = value.find('\0', start);
    parts.push_back(
        value.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// ";" when the text holds one before its first "," or holds no ","; else ",".
char DragDataSeparator(std::string_view value) {
  const size_t semicolon = value.find(';');
  const size_t comma = value.find(',');
  if (semicolon != std::string_view::npos &&
      (comma == std::string_view::npos || semicolon < comma)) {
    return ';';
  }
  return comma != std::string_view::npos ? ',' : ';';
}

void PutDragBitmap(QMimeData& data, const std::string& pictureName) {
  if (!LoadPictureByName(pictureName, -1, false)) return;
  const QImage picture = ToQImage(Windows().ServicePicture());
  if (!picture.isNull()) data.setImageData(picture);
}

void PutDragData(QMimeData& data, const std::string& value) {
  if (TrimBlanks(value).empty()) {
    data.clear();
    return;
  }
  const size_t cut = value.find(DragDataSeparator(value));
  if (cut == std::string::npos) {
    data.setText(AnsiToQString(value));
    return;
  }
  const std::string rest = value.substr(cut + 1);
  const std::optional<int32_t> format = DragWholeNumber(value.substr(0, cut));
  if (!format) return;
  if (*format == 0 || *format == dataformat::kText) {
    data.setText(AnsiToQString(rest));
  } else if (*format == dataformat::kBitmap) {
    PutDragBitmap(data, rest);
  } else {
    data.setData(MapDataFormat(*format), AnsiToQString(rest).toUtf8());
  }
}

// A whole number key: nothing for a value outside the short range.
template <int16_t DragDropRecord::*field>
void WriteDragShort(DragDropRecord& record, const std::string& value) {
  if (const std::optional<int16_t> number = DragInt16Number(value)) record.*field = *number;
}

void WriteDragEffect(DragDropRecord& record, const std::string& value) {
  if (const std::optional<int32_t> effect = DragWholeNumber(value)) record.Effect = *effect;
}

using DragDropKeyWrite = void (*)(DragDropRecord& record, const std::string& value);

const KeyTable<DragDropKeyWrite>& DragDropWrites() {
  using R = DragDropRecord&;
  using V = const std::string&;
  static const KeyTable<DragDropKeyWrite> kKeys = {
      {"DD.DATEIEN", [](R record, V value) { record.Files = SplitFilesAtNul(value); }},
      {"DD.X", [](R record, V value) { record.X = static_cast<float>(CalcExpr(value)); }},
      {"DD.Y", [](R record, V value) { record.Y = static_cast<float>(CalcExpr(value)); }},
      {"DD.MAUS", WriteDragShort<&DragDropRecord::Button>},
      {"DD.SHIFT", WriteDragShort<&DragDropRecord::Shift>},
      {"DD.STATUS", WriteDragShort<&DragDropRecord::State>},
      {"DD.EFFEKT", WriteDragEffect},
      {"AKTION", WriteDragEffect},
      {"DATEIMASKE", [](R record, V value) { record.FileMask = value; }},
      {"DRAGDATEN",
       [](R record, V value) {
         if (record.DataObject) PutDragData(*record.DataObject, value);
       }},
      {"DRAGDATEI",
       [](R record, V value) {
         if (record.DataObject) AddDataObjectFile(*record.DataObject, value);
       }},
  };
  return kKeys;
}

void WriteDragDropKey(const std::string& property, const std::string& value) {
  DragDropRecord& record = gDragDrop();
  if (const DragDropKeyWrite* write = FindKey(DragDropWrites(), property)) (*write)(record, value);
}

}  // namespace

std::string SubstDragDropProps(CategoryQuery& query) {
  try {
    return ReadDragDropKey(query.property);
  } catch (const ScriptFault&) {
    return {};
  }
}

void SetDragDropProps(const SysVarName& name, std::string& value, std::string&) {
  try {
    WriteDragDropKey(name.property, value);
  } catch (const ScriptFault&) {
  }
}

}  // namespace qz
