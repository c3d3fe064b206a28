// Each common dialog either takes its answer from the automated mode (and logs
// it) or asks the user in a Qt dialog. Answers from the answers file are outside
// input: a line that is not a valid answer for its dialog cancels it.
#include "platform/dialogs/common_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/dialogs/default_pointer.h"
#include "platform/dialogs/dialog_faces.h"
#include "platform/dialogs/dialog_mode.h"
#include "platform/files/dir_listing.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr std::string_view kCancelAnswer = "<Abbrechen>";
// The captions of the buttons every common dialog has.
constexpr std::string_view kOkButton = "OK";
constexpr std::string_view kCancelButton = "Abbrechen";
constexpr double kHeightPerPoint = 1.3;
constexpr size_t kFaceNameLength = 32;

}  // namespace

std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(separator, start), text.size());
    parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::optional<std::string> AutomatedDialogAnswer(const std::optional<std::string>& offered) {
  std::optional<std::string> line = ActiveDialogAutomation().NextAnswer();
  if (!line || *line == kCancelAnswer) return std::nullopt;
  const std::string_view button = TrimBlanks(*line, " \t");
  if (EqualsNoCase(button, kCancelButton)) return std::nullopt;
  if (EqualsNoCase(button, kOkButton)) return offered;
  return line;
}

void LogAutomatedDialog(std::string_view kind, std::vector<std::string> fields,
                        const std::optional<std::string>& answer) {
  fields.push_back(answer ? *answer : std::string(kCancelAnswer));
  ActiveDialogAutomation().Record(kind, fields);
}

QString NativeToQString(const std::string& native) { return QFile::decodeName(native.c_str()); }
std::string QStringToNative(const QString& path) { return QFile::encodeName(path).toStdString(); }

namespace {

std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// ---- files

std::string_view FileModeWord(const FileDialogRequest& request) {
  if (request.multiple) return "multi";
  return request.mode == FileDialogRequest::Mode::kSave ? "save" : "open";
}

std::string FilterWithoutLastBar(std::string_view filter) {
  if (!filter.empty() && filter.back() == '|') filter.remove_suffix(1);
  return AnsiToUtf8(filter);
}

// The file the dialog offers at its start: its start name, in its folder.
std::optional<std::string> OfferedFile(const FileDialogRequest& request) {
  if (request.startName.empty()) return std::nullopt;
  if (request.startName.front() == '/' || request.initialFolder.empty()) return request.startName;
  return WithoutTrailingSeparator(request.initialFolder) + "/" + request.startName;
}

std::vector<std::string> AutomatedFiles(const FileDialogRequest& request) {
  const std::optional<std::string> answer = AutomatedDialogAnswer(OfferedFile(request));
  std::vector<std::string> files;
  if (answer) {
    for (const std::string& file : SplitAt(*answer, '\t')) {
      if (!file.empty()) files.push_back(file);
    }
    // One file unless several may be chosen.
    if (!request.multiple && files.size() > 1) files.clear();
  }
  LogAutomatedDialog("FileDialog",
                     {AnsiToUtf8(request.title), FilterWithoutLastBar(request.filter),
                      std::string(FileModeWord(request))},
                     files.empty() ? std::nullopt : answer);
  return files;
}

// ---- folders

}  // namespace

bool FolderInsideRoot(const std::string& folder, const std::string& root) {
  if (root.empty()) return true;
  const QString clean = QDir::cleanPath(NativeToQString(root));
  const QString path = QDir::cleanPath(QFileInfo(NativeToQString(folder)).absoluteFilePath());
  return clean == QLatin1String("/") || path == clean || path.startsWith(clean + QLatin1Char('/'));
}

namespace {

std::optional<std::string> AutomatedFolder(const FolderDialogRequest& request) {
  const std::string& start = request.startFolder.empty() ? request.root : request.startFolder;
  std::optional<std::string> answer =
      AutomatedDialogAnswer(start.empty() ? std::nullopt : std::optional(start));
  if (answer) {
    *answer = WithoutTrailingSeparator(*answer);
    if (answer->empty() || !FolderInsideRoot(*answer, request.root) ||
        !FolderMatchesMasks(*answer, request.masks)) {
      answer.reset();
    }
  }
  LogAutomatedDialog(
      "FolderDialog",
      {AnsiToUtf8(request.title), request.root.empty() ? request.startFolder : request.root},
      answer);
  return answer;
}

// ---- colours

// A decimal colour number 0..0xFFFFFF.
std::optional<int32_t> ColourAnswer(std::string_view line) {
  const std::string_view word = TrimBlanks(line, " \t");
  int32_t colour = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), colour);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  if (colour < 0 || colour > 0xFFFFFF) return std::nullopt;
  return colour;
}

// ---- fonts

std::string SizeText(double size) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, size);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// "name;size": the name before the last ";", a whole or decimal size above 0.
std::optional<std::pair<std::string, double>> FontAnswer(const std::string& line) {
  const size_t split = line.rfind(';');
  if (split == std::string::npos || split == 0) return std::nullopt;
  const std::string_view number = TrimBlanks(std::string_view(line).substr(split + 1), " \t");
  double size = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), size);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  if (!(size > 0 && size < 10000)) return std::nullopt;
  return std::pair{Utf8ToAnsi(line.substr(0, split)), size};
}

bool AutomatedFont(FontChoice& font) {
  const std::string start = AnsiToUtf8(font.name) + ";" + SizeText(font.size);
  const std::optional<std::string> line = AutomatedDialogAnswer(start);
  const auto choice = line ? FontAnswer(*line) : std::nullopt;
  LogAutomatedDialog("FontDialog", {"Schrift", start}, choice ? line : std::nullopt);
  if (!choice) return false;
  font.name = choice->first.substr(0, kFaceNameLength);
  font.size = static_cast<double>(std::lround(choice->second));
  return true;
}

}  // namespace

std::vector<std::string> FileDialog(const FileDialogRequest& request) {
  if (DialogsAutomated()) return AutomatedFiles(request);
  DefaultPointer pointer;
  return Faces().fileDialog(request);
}

std::optional<std::string> FolderDialog(const FolderDialogRequest& request) {
  if (DialogsAutomated()) return AutomatedFolder(request);
  DefaultPointer pointer;
  std::optional<std::string> chosen = Faces().folderDialog(request);
  if (chosen) *chosen = WithoutTrailingSeparator(*chosen);
  return chosen;
}

bool FolderMatchesMasks(const std::string& nativeFolder, std::string_view masks) {
  if (masks.empty()) return true;
  for (const std::string& mask : SplitAt(masks, ';')) {
    const std::string_view pattern = TrimBlanks(mask);
    if (pattern.empty()) continue;
    ListRequest request;
    request.pattern = pattern;
    request.firstOnly = true;
    if (!ListDirectory(nativeFolder, request).empty()) return true;
  }
  return false;
}

bool ColorDialog(int32_t& colour) {
  if (DialogsAutomated()) {
    const std::optional<std::string> line = AutomatedDialogAnswer(std::to_string(colour));
    const std::optional<int32_t> chosen = line ? ColourAnswer(*line) : std::nullopt;
    LogAutomatedDialog("ColorDialog", {"Farbe", std::to_string(colour)},
                       chosen ? std::optional(std::to_string(*chosen)) : std::nullopt);
    if (chosen) colour = *chosen;
    return chosen.has_value();
  }
  DefaultPointer pointer;
  return Faces().colorDialog(colour);
}

int32_t FontHeightOfSize(double size) {
  const double height = std::round(size * kHeightPerPoint);
  if (!std::isfinite(height) || std::fabs(height) > 1e6) return 0;
  return -static_cast<int32_t>(height);
}

bool FontDialog(FontChoice& font, bool effects, int32_t& /*colour*/) {
  if (DialogsAutomated()) return AutomatedFont(font);
  DefaultPointer pointer;
  // The dialog offers and returns names of at most 32 characters.
  FontChoice choice = font;
  choice.name.resize(std::min(choice.name.size(), kFaceNameLength));
  if (!Faces().fontDialog(choice, effects)) return false;
  choice.name.resize(std::min(choice.name.size(), kFaceNameLength));
  font = choice;
  return true;
}

}  // namespace qz
