#include "system/file_props/file_properties.h"

#include <sys/stat.h>

#include <optional>

#include "core/expressions/date_text.h"
#include "core/formats/value_format.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "system/file_props/file_times.h"
#include "system/file_types/file_types.h"
#include "system/files/byte_size.h"

namespace qz {
namespace {

constexpr int32_t kShown = 42;
constexpr int32_t kFileNotFound = 2;

// "Donnerstag, 24. Dezember 2020, 12:30:00": the long date and the long time.
std::string LongDateTime(const DateTimeValue& date) {
  const double serial = SerialOf(date);
  return FormatNumberWith(serial, "dddddd").value_or(std::string()) + ", " +
         FormatNumberWith(serial, "ttttt").value_or(std::string());
}

// "1,50 KB (1.536 Bytes)".
std::string SizeText(int64_t bytes) {
  const std::string grouped =
      FormatNumberWith(static_cast<double>(bytes), "#,##0").value_or(std::to_string(bytes));
  return FormatByteSize(bytes) + " (" + grouped + " Bytes)";
}

std::string AttributeText(int32_t attributes) {
  std::string text;
  if (attributes < 0) attributes = 0;
  const auto add = [&text](std::string_view word) {
    if (!text.empty()) text += ", ";
    text += word;
  };
  if (attributes & fileattr::kReadOnly) add("Schreibgesch\xFCtzt");
  if (attributes & fileattr::kHidden) add("Versteckt");
  if (attributes & fileattr::kSystem) add("System");
  if (attributes & fileattr::kArchive) add("Archiv");
  return text.empty() ? "keine" : text;
}

// The folder and the name of a native path, as script texts.
void SplitNativePath(const std::string& native, std::string& folder, std::string& name) {
  std::string path = native;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const size_t slash = path.rfind('/');
  folder = ToScriptPath(slash == 0 ? "/" : path.substr(0, slash));
  name = ToScriptPath(path.substr(slash + 1));
}

}  // namespace

std::vector<PropertyLine> FilePropertyLines(const std::string& scriptPath) {
  const std::optional<std::string> native = MapPath(scriptPath);
  struct stat info;
  if (!native || stat(native->c_str(), &info) != 0) return {};
  const bool folder = S_ISDIR(info.st_mode);
  std::string location, name;
  SplitNativePath(*native, location, name);
  const std::string path = ToScriptPath(*native);
  std::vector<PropertyLine> lines = {{"Name:", name}, {"Dateityp:", FileTypeName(path)}};
  if (!folder)
    lines.push_back(
        {"\xD6"
         "ffnen mit:",
         AssociatedProgram(path)});
  lines.push_back({"Ort:", location});
  if (!folder)
    lines.push_back(
        {"Gr\xF6\xDF"
         "e:",
         SizeText(info.st_size)});
  const FileTimes times = GetEntryTimes(path);
  lines.push_back({"Erstellt:", LongDateTime(times.creation)});
  lines.push_back({"Ge\xE4ndert:", LongDateTime(times.lastWrite)});
  lines.push_back({"Letzter Zugriff:", LongDateTime(times.lastAccess)});
  lines.push_back({"Attribute:", AttributeText(GetFileAttributes(*native))});
  return lines;
}

int32_t ShowFileProperties(const std::string& scriptPath) {
  const std::vector<PropertyLine> lines = FilePropertyLines(scriptPath);
  if (lines.empty()) return kFileNotFound;
  ShowPropertiesDialog("Eigenschaften von " + lines.front().value, lines);
  return kShown;
}

}  // namespace qz
