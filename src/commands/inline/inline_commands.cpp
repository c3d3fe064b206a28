// The small inline commands: fonts, shortcuts, the file search and the error
// report after the file commands.
#include "commands/inline/inline_commands.h"

#include <string>

#include "core/errors/error_report.h"
#include "core/state/sys_state.h"
#include "core/substitution/substitution.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "platform/fault.h"
#include "reader/file_search.h"
#include "services/system_service.h"

namespace qz {
namespace {

// Font modes of InstallFont.
constexpr int16_t kFontRemove = 0;
constexpr int16_t kFontInstall = 1;
constexpr int16_t kFontRegisterInPlace = 2;

// Shortcut kinds of CreateShortcut.
constexpr int16_t kShortcutCreate = 0;
constexpr int16_t kShortcutDelete = 1;
constexpr int16_t kShortcutDeleteFolder = 2;

// A failing file command: its number becomes the pending error, so that the
// report records the number and its description.
void ReportFileError(const clScriptLine& line, int number, const char* message) {
  std::string path = line.MainPara();
  if (path.find('[') != std::string::npos) path = SubstVars(path);
  PendingError& pending = Run().gError;
  pending.number = number;
  pending.text = FileErrorDescription(number);
  ReportScriptError(std::string(message) + "\r\n" + path, "Fehler");
}

int ReportedFileStep(const std::function<int(clScriptLine&)>& handler, clScriptLine& line,
                     const char* message) {
  const int number = handler(line);
  if (number != 0) ReportFileError(line, number, message);
  return 0;
}

}  // namespace

void EndLineWith(LineExit exit) {
  if (RunInvocation* invocation = CurrentInvocation()) invocation->Exit = exit;
}

int FontCmd(clScriptLine& line) {
  const std::string file = FindFilePath(line.GetOption("\xAE", true));
  if (!FileExists(file, fileattr::kAny)) return 0;
  int16_t mode = kFontInstall;
  if (line.OptionPresent("D")) mode = kFontRemove;
  if (line.OptionPresent("T")) mode = kFontRegisterInPlace;
  System().InstallFont(line.GetOption(" ", true), mode);
  return 0;
}

int ShortcutCmd(clScriptLine& line) {
  int16_t kind = kShortcutCreate;
  if (line.OptionPresent("I")) kind = kShortcutDelete;
  if (line.OptionPresent("G")) kind = kShortcutDeleteFolder;
  const auto option = [&line](const char* name) { return line.GetOption(name, true); };
  System().CreateShortcut(option(" "), option("\xAE"), option("\xAF"), option("\xB0"), option("D"),
                          option("A"), kind, option("W"));
  return 0;
}

int FileSearchStep(clScriptLine& line) {
  SysStateRecord& state = SysState();
  state.SearchAbort = false;
  state.SearchList.clear();
  std::string path = line.GetOption(" ", true);
  System().FileSearchCmd(line, path);
  return 0;
}

int WriteFileStep(clScriptLine& line) {
  return ReportedFileStep(System().WriteFileCmd, line, "Fehlschlag beim Schreiben in Datei");
}

int ReadFileStep(clScriptLine& line) {
  return ReportedFileStep(System().ReadFileCmd, line, "Fehlschlag beim Lesen aus Datei");
}

}  // namespace qz
