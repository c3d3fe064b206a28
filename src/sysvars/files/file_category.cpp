#include "sysvars/files/file_category.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/expressions/date_text.h"
#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/formats/value_format.h"
#include "core/state/sys_state.h"
#include "model/text/splitters.h"
#include "platform/files/dir_listing.h"
#include "platform/files/paths.h"
#include "platform/text/key_table.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "reader/file_search.h"
#include "services/system_service.h"
#include "system/file_props/file_checks.h"
#include "system/file_props/file_times.h"
#include "system/file_props/path_compact.h"
#include "system/file_props/path_forms.h"
#include "system/file_read/read_file_cmd.h"
#include "system/file_types/file_types.h"
#include "system/files/byte_size.h"
#include "system/folders/folder_scan.h"
#include "system/folders/folder_watch_labels.h"
#include "system/version_resource/ressource.h"
#include "sysvars/desktop_hooks.h"

namespace qz {
namespace {

int32_t FileWholeNumber(std::string_view field) {
  return RoundToInt16(CalcExpr(TrimBlanks(field))).value_or(0);
}

std::string FileCount(const CategoryQuery& query) {
  if (query.query) return {};
  const std::string argument = query.args + ";;;";
  const std::vector<std::string_view> fields = SplitAt(argument, ";");
  std::string pattern(fields[0]);
  std::string folder;
  SplitPath(pattern, folder);
  AddBackslash(folder);
  SysStateRecord& state = SysState();
  return std::to_string(ScanFolder(folder, pattern, FileWholeNumber(fields[2]),
                                   FileWholeNumber(fields[1]), state.LastScanSize,
                                   state.LastScanFolderCount));
}

// The second form of a reference, [Qz.DATEI.VERSION(key) file]: the argument is
// the parenthesised key, and the file follows the property name after a blank.
bool IsKeyForm(const CategoryQuery& query) {
  return query.property.find(' ') != std::string::npos && !query.args.empty();
}

// The property name, without the file name of the second form.
std::string_view PropertyName(const CategoryQuery& query) {
  const std::string_view property = query.property;
  return property.substr(0, property.find(' '));
}

// The file the argument names; none in the second form.
std::string ArgumentPath(const CategoryQuery& query) {
  return IsKeyForm(query) ? std::string() : FindFilePath(query.args);
}

std::string VersionString(const CategoryQuery& query, const std::string& path,
                          std::string_view key) {
  clRessource resource;
  resource.SetFilename(path);
  return resource.GetVInfo(key).value_or(query.preset);
}

// VERSION: the product version of the file, or in the second form the string
// the key names ("CompanyName", "FileDescription", ...).
std::string ProductVersion(const CategoryQuery& query) {
  if (!IsKeyForm(query)) return VersionString(query, ArgumentPath(query), "ProductVersion");
  const std::string_view reference = query.reference;
  const std::string_view file = TrimBlanks(reference.substr(reference.find(' ')));
  return VersionString(query, FindFilePath(file), query.args);
}

constexpr size_t kNoPosition = std::string::npos;
constexpr std::string_view kFileListBreak = "\r\n";
// Normal, hidden and system files and folders: what EXISTIERT sees.
constexpr int32_t kAnyEntry = fileattr::kHidden | fileattr::kSystem | fileattr::kFolder;

std::string FileNamePart(std::string_view path) {
  size_t separator = path.find_last_of("\\/");
  if (separator == kNoPosition) separator = path.rfind(':');
  return std::string(separator == kNoPosition ? path : path.substr(separator + 1));
}

// The folder part, with its separator, of the path made absolute against the
// current folder.
std::string FolderPart(const std::string& path) {
  if (path.empty()) return {};
  const bool absolute =
      path.find(':') != kNoPosition || path.starts_with('\\') || path.starts_with('/');
  const std::string full = absolute ? path : ToScriptPath(CurrentFolder()) + path;
  const size_t separator = full.find_last_of("\\/");
  return separator == kNoPosition ? std::string() : full.substr(0, separator + 1);
}

std::string Extension(std::string_view argument) {
  const std::string name = FileNamePart(argument);
  const size_t dot = name.rfind('.');
  return dot == kNoPosition ? std::string() : name.substr(dot + 1);
}

std::string Formatted(const DateTimeValue& date, std::string_view pattern) {
  return FormatNumberWith(SerialOf(date), pattern).value_or(std::string());
}

std::string WithoutTrailingSeparator(std::string path) {
  RemoveBackslash(path);
  return path;
}

// The time a "DATUM." or "ZEIT." property names by its tail.
const DateTimeValue& ChosenTime(const FileTimes& times, std::string_view tail) {
  if (tail == "ERSTELLUNG") return times.creation;
  if (tail == "ZUGRIFF") return times.lastAccess;
  return times.lastWrite;
}

// DATUM, DATUM.x: the short date; "" when the file cannot be reached.
std::string FileDate(const std::string& path, std::string_view tail, const std::string& preset) {
  const std::string file = WithoutTrailingSeparator(path);
  const FileTimes times = tail.empty() ? GetEntryTimes(file) : GetFileTimes(file);
  if (IsZeroDate(times.creation)) return tail.empty() ? preset : std::string();
  return Formatted(ChosenTime(times, tail), "ddddd");
}

// ZEIT, ZEIT.x: the long time; midnight when the file cannot be reached.
std::string FileTime(const std::string& path, std::string_view tail, const std::string& preset) {
  const FileTimes times = tail.empty() ? GetEntryTimes(path) : GetFileTimes(path);
  if (tail.empty() && IsZeroDate(times.creation)) return preset;
  return Formatted(ChosenTime(times, tail), "ttttt");
}

// LISTE: the names a mask lists under an attribute filter (hidden and system
// files unless told; a name beginning with "." is a hidden one), kept when they
// do not end with "." and fit one of the patterns; one per line.
std::string FileList(const CategoryQuery& query) {
  if (query.query) return {};
  const ListArgs args = ParseListArgs(query.args);
  std::string pattern = args.mask;
  std::string folder;
  SplitPath(pattern, folder);
  if (pattern.empty()) pattern = "*";
  ListRequest request;
  request.pattern = pattern;
  request.filter = args.attributes.empty() ? fileattr::kHidden | fileattr::kSystem
                                           : RoundToInt32(CalcExpr(args.attributes)).value_or(0);
  std::string nativeFolder;
  std::string list;
  for (const DirEntry& entry : ListScriptFolder(folder, request, nativeFolder)) {
    const std::string& name = entry.scriptName;
    if (name.ends_with('.')) continue;
    if (!MatchesAnyPattern(name, args.patterns)) continue;
    list += name;
    list += kFileListBreak;
  }
  RemoveTrailingCrLf(list);
  return list;
}

// The two parts of a "first;rest" argument (or "first,rest") of the path forms.
void SplitTwoParts(const std::string& path, std::string& first, std::string& second) {
  std::string third = "~~";
  std::string fourth;
  SplitParams(path, first, second, third, fourth);
}

std::string AbsoluteForm(const std::string& path) {
  std::string rel, base;
  SplitTwoParts(path, rel, base);
  return AbsolutePath(rel, base);
}

std::string RelativeForm(const std::string& path) {
  std::string target, base;
  SplitTwoParts(path, target, base);
  return RelativePath(target, base, false);
}

// KURZFORM "width;path" (";" separates when it comes before the first ","): a
// width N of 1 or more compacts the path to at most N - 1 characters (N above
// 256 counts as 256); N of 0 or less is -N millimetres, measured in pixels of
// the default font.
std::string CompactForm(const std::string& argument, const std::string& preset) {
  std::string width, target, third = "~~", fourth;
  SplitParams(argument, width, target, third, fourth, true, true);
  const std::optional<int32_t> n = RoundToInt32(CalcExpr(width));
  if (!n) return preset;
  constexpr int32_t kMostChars = 256;
  const std::string_view path = TrimBlanks(target);
  if (*n >= 1) return CompactPathToChars(path, std::min(*n, kMostChars) - 1);
  const double pixels =
      std::nearbyint(-static_cast<double>(*n) * kTwipsPerMm / Units().twipsPerPixelX);
  return CompactPath(path, pixels, SysVarDesktopHooks().textWidthPixels);
}

// GRÖßENANGABE: the expression as a byte count in the shell's short form.
std::string ByteSizeText(const std::string& expression, const std::string& preset) {
  const std::optional<int64_t> bytes = RoundToInt64(CalcExpr(expression));
  return bytes ? FormatByteSize(*bytes) : preset;
}

std::string Content(const std::string& path, const std::string& preset, bool queryMode) {
  if (queryMode) return "-";
  if (!FileExists(path, kAnyEntry)) return preset;
  return ReadWholeFile(path).value_or(preset);
}

std::string Attributes(const std::string& path, const std::string& preset) {
  const std::optional<std::string> native = MapPath(path);
  const int32_t attributes = native ? GetFileAttributes(*native) : -1;
  return attributes < 0 ? preset : std::to_string(attributes);
}

std::string LongName(const std::string& path, bool shortForm) {
  std::string shortPath;
  const std::string longPath = System().GetLongShortPath(path, shortPath);
  return shortForm ? shortPath : longPath;
}

// The tail after "DATUM." or "ZEIT." when the property begins with it.
std::optional<std::string_view> TailAfter(std::string_view property, std::string_view head) {
  if (!property.starts_with(head)) return std::nullopt;
  return property.substr(head.size());
}

// A key's answer: from the query and, for a key that reads the file the
// argument names, its path.
struct FileKeyEntry {
  bool usesPath;
  std::string (*answer)(const CategoryQuery& query, const std::string& path);
};

std::string FileStateFlag(bool on, const char* set) { return on ? set : "0"; }

// What the file-read command leaves: whether its last read reached the end, and
// the line its pattern found.
std::string EndOfFileRead() { return FileStateFlag(FileReadState().gReadFileEof, "-1"); }
std::string LineFound() { return std::to_string(SysState().SearchLine); }

// Every key looked up by name in a table built once: a read loop asks ENDE on
// every pass.
const KeyTable<FileKeyEntry>& FileKeys() {
  using Q = const CategoryQuery&;
  using P = const std::string&;
  static const KeyTable<FileKeyEntry> kKeys = {
      {"NAME", {true, [](Q, P path) { return path; }}},
      {"DATEINAME", {true, [](Q, P path) { return FileNamePart(path); }}},
      {"PFAD", {true, [](Q, P path) { return FolderPart(path); }}},
      {"ERWEITERUNG", {false, [](Q query, P) { return Extension(query.args); }}},
      {"LANGERNAME", {true, [](Q, P path) { return LongName(path, false); }}},
      {"KURZERNAME", {true, [](Q, P path) { return LongName(path, true); }}},
      {"L\xC4NGE", {true, [](Q, P path) { return std::to_string(GetFileSize64(path)); }}},
      {"ATTRIBUTE", {true, [](Q query, P path) { return Attributes(path, query.preset); }}},
      {"PROGRAMMF\xDCR", {true, [](Q, P path) { return AssociatedProgram(path); }}},
      {"LISTE", {false, [](Q query, P) { return FileList(query); }}},
      {"DATUM", {true, [](Q query, P path) { return FileDate(path, {}, query.preset); }}},
      {"ZEIT", {true, [](Q query, P path) { return FileTime(path, {}, query.preset); }}},
      {"EXISTIERT",
       {true, [](Q, P path) { return FileStateFlag(FileExists(path, kAnyEntry), "-1"); }}},
      {"GESPERRT", {true, [](Q, P path) { return FileStateFlag(IsFileLocked(path), "1"); }}},
      {"ZEILENANZAHL",
       {true,
        [](Q query, P path) {
          return query.query ? std::string("0") : std::to_string(CountFileLines(path));
        }}},
      {"INHALT", {true, [](Q query, P path) { return Content(path, query.preset, query.query); }}},
      {"ABSOLUTERPFAD", {true, [](Q, P path) { return AbsoluteForm(path); }}},
      {"RELATIVERPFAD", {true, [](Q, P path) { return RelativeForm(path); }}},
      {"TYPNAME", {true, [](Q, P path) { return FileTypeName(path); }}},
      {"ANZAHLICONS", {true, [](Q, P path) { return std::to_string(IconCount(path)); }}},
      {"NAMENSVARIANTE", {true, [](Q, P path) { return NameVariant(path); }}},
      {"KURZFORM", {true, [](Q query, P path) { return CompactForm(path, query.preset); }}},
      {"GR\xD6\xDF"
       "ENANGABE",
       {true, [](Q query, P path) { return ByteSizeText(path, query.preset); }}},
      {"GR\xD6SSENANGABE",
       {true, [](Q query, P path) { return ByteSizeText(path, query.preset); }}},
      {"ANZAHL", {false, [](Q query, P) { return FileCount(query); }}},
      {"SUCHELISTE", {false, [](Q, P) { return SysState().SearchList; }}},
      {"SUCHEPFAD", {false, [](Q, P) { return SysState().SearchPath; }}},
      {"SUCHEABBRECHEN", {false, [](Q, P) { return FileStateFlag(SysState().SearchAbort, "1"); }}},
      {"DURCHSUCHTERORDNER", {false, [](Q, P) { return SysState().ScannedFolder; }}},
      {"LETZTEGR\xD6\xDF"
       "E",
       {false, [](Q, P) { return std::to_string(SysState().LastScanSize); }}},
      {"LETZTEGR\xD6SSE", {false, [](Q, P) { return std::to_string(SysState().LastScanSize); }}},
      {"LETZTEANZAHLORDNER",
       {false, [](Q, P) { return std::to_string(SysState().LastScanFolderCount); }}},
      {"VERZEICHNIS\xDC"
       "BERWACHUNG",
       {false, [](Q query, P) { return GetDirWatchLabels(query.args); }}},
      {"LETZTEVERZEICHNISAKTION",
       {false, [](Q, P) { return std::to_string(SysState().LastDirEvent); }}},
      {"LETZTERVERZEICHNISNAME", {false, [](Q, P) { return SysState().LastDirPath; }}},
      {"LETZTESVERZEICHNISELEMENT", {false, [](Q, P) { return SysState().LastDirItem; }}},
      {"LETZTERVERZEICHNISNAME2", {false, [](Q, P) { return SysState().LastDirPath2; }}},
      {"LETZTESVERZEICHNISELEMENT2", {false, [](Q, P) { return SysState().LastDirItem2; }}},
      {"ENDE", {false, [](Q, P) { return EndOfFileRead(); }}},
      {"SUCHZEILE", {false, [](Q, P) { return LineFound(); }}},
  };
  return kKeys;
}

}  // namespace

bool ReadKeptFileValues(const Reference& nameParts, std::string& value) {
  // Whatever the index and the argument text: the keys read neither.
  if (nameParts.property == "ENDE") {
    value = EndOfFileRead();
    return true;
  }
  if (nameParts.property == "SUCHZEILE") {
    value = LineFound();
    return true;
  }
  return false;
}

std::string SubstFileProps(CategoryQuery& query) {
  const auto& keys = FileKeys();
  // A property of the second form holds a blank, which no key does.
  if (const FileKeyEntry* entry = FindKey(keys, query.property)) {
    return entry->answer(query, entry->usesPath ? ArgumentPath(query) : std::string());
  }
  if (!IsKeyForm(query)) {
    const std::string& property = query.property;
    if (const auto tail = TailAfter(property, "DATUM.")) {
      return FileDate(ArgumentPath(query), *tail, query.preset);
    }
    if (const auto tail = TailAfter(property, "ZEIT.")) {
      return FileTime(ArgumentPath(query), *tail, query.preset);
    }
  }
  if (PropertyName(query) == "VERSION") return ProductVersion(query);
  if (PropertyName(query) == "DATEIVERSION") {
    return VersionString(query, ArgumentPath(query), "FileVersion");
  }
  return query.preset;
}

}  // namespace qz
