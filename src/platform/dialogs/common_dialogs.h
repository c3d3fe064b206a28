#pragma once
// The common dialogs of the dialog service: choosing files, a folder, a colour
// and a font. On a display they are Qt's own dialogs (the file and folder
// dialogs in Qt's widget form, so that they look alike everywhere and tests can
// drive them); automated runs answer them from the answers file and log them:
//   FileDialog   TAB title  TAB filters TAB open|save|multi TAB answer
//   FolderDialog TAB title  TAB start   TAB answer
//   ColorDialog  TAB Farbe  TAB start colour (decimal) TAB answer
//   FontDialog   TAB Schrift TAB name;size TAB answer
// filters: "name|pattern|name|pattern" as the file command builds them. An answer
// line holds a path (several files separated by TAB), a folder, a decimal colour,
// or "name;size"; "<Abbrechen>", a line that is no such answer, or
// no line at all cancels, and the log then shows "<Abbrechen>".
//
// Titles, names and filters are Windows-1252; paths are native (the file system's
// bytes, UTF-8 as a rule).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QString;

namespace qz {

struct FileDialogRequest {
  enum class Mode { kOpen, kSave };
  std::string title;
  // Pairs of display name and pattern, each followed by "|"; a pattern may hold
  // several masks separated by ";". Empty: no filter choice.
  std::string filter;
  std::string startName;      // native
  std::string initialFolder;  // native; empty: the current folder
  Mode mode = Mode::kOpen;
  bool multiple = false;          // several files may be chosen
  bool mustExist = false;         // only existing files
  bool confirmOverwrite = false;  // the save dialog asks before replacing a file
};

// The chosen files as full native paths; empty when cancelled.
std::vector<std::string> FileDialog(const FileDialogRequest& request);

struct FolderDialogRequest {
  std::string title;
  std::string startFolder;  // native; the folder selected at the start
  std::string root;         // native; when set, the user stays inside it
  // Masks separated by ";": when set, only a folder holding a file that one of
  // them matches can be confirmed.
  std::string masks;
  bool showFiles = false;
};

// The chosen folder (native, without a trailing "/"); nothing when cancelled.
std::optional<std::string> FolderDialog(const FolderDialogRequest& request);

// True when the folder holds a file one of the ";"-separated masks matches (no
// masks: always); the rule that decides whether the folder dialog confirms.
bool FolderMatchesMasks(const std::string& nativeFolder, std::string_view masks);

// The colour dialog, starting at colour (red + 256 * green + 65536 * blue), with
// the 16 grey custom colours i * 16 (i = 0..15). True and the chosen colour when
// confirmed; false and the colour unchanged when cancelled.
bool ColorDialog(int32_t& colour);

// A font as the font dialog reads and writes it.
struct FontChoice {
  std::string name;  // Windows-1252, at most 32 characters are offered
  double size = 0;   // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
};

// The classic character height of a font size: -(size * 1.3) rounded to a whole
// number of pixels (12 points: -16).
int32_t FontHeightOfSize(double size);

// The font dialog, starting from the font at the height above. True when
// confirmed: the font holds the choice (its size rounded to whole points). The
// colour is not chosen here and stays as it is; effects offers underline and
// strike-out.
bool FontDialog(FontChoice& font, bool effects, int32_t& colour);

// For the dialogs that the display shows beside these.
// The root itself or a folder below it; every folder when there is no root.
bool FolderInsideRoot(const std::string& folder, const std::string& root);
// The answer of the automated mode; nothing when the dialog is cancelled. A
// line that names one of the dialog's buttons (any case) presses it, as in a
// message box: "Abbrechen" cancels, "OK" confirms what the dialog offers at its
// start (`offered`; nothing when it offers nothing to confirm). "<Abbrechen>"
// and a missing line cancel too; any other line is the dialog's own answer.
std::optional<std::string> AutomatedDialogAnswer(const std::optional<std::string>& offered);
// Logs an automated dialog with its answer ("<Abbrechen>" when there is none).
void LogAutomatedDialog(std::string_view kind, std::vector<std::string> fields,
                        const std::optional<std::string>& answer);
std::vector<std::string> SplitAt(std::string_view text, char separator);
// Native paths (the file system's bytes) as Qt's texts and back.
QString NativeToQString(const std::string& native);
std::string QStringToNative(const QString& path);

}  // namespace qz
