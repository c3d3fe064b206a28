// The message box (3). Its style is the button set of option B (the lowest three
// bits) plus option M unchanged (icon, default button, modality); bit 8 of B lets
// a Cancel answer through to the script instead of ending the program.
#include <optional>
#include <string>

#include "commands/inline/inline_commands.h"
#include "core/expressions/expression.h"
#include "core/run/program_end.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "platform/dialogs/default_pointer.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "services/system_service.h"

namespace qz {
namespace {

constexpr int32_t kButtonSetMask = 7;
constexpr int32_t kCancelAllowed = 8;

// An option read as written, as a whole number; absent counts as 0.
double NumberOption(const clScriptLine& line, const char* name) {
  return StrToNumber(line.GetOption(name));
}

int32_t Whole32(double value) {
  const std::optional<int32_t> whole = RoundToInt32(value);
  if (!whole) RaiseError(err::kOverflow);
  return *whole;
}

// Option C holds a condition; an empty one shows the box.
bool Suppressed(const clScriptLine& line) {
  const std::string condition = line.GetOption("C", true);
  return !TrimBlanks(condition).empty() && CalcExpr(condition) == 0;
}

}  // namespace

int MessageBoxCmd(clScriptLine& line) {
  RunState& run = Run();
  if (Suppressed(line)) return 0;
  const std::string text = line.GetOption(" ", true);
  if (run.gStop) {
    EndLineWith(LineExit::kLeave);
    return 0;
  }
  const std::string title = line.GetOption("T", true);
  if (run.gStop) {
    EndLineWith(LineExit::kLeave);
    return 0;
  }
  const int32_t buttons = Whole32(NumberOption(line, "B"));
  const int32_t style = Whole32((buttons & kButtonSetMask) + NumberOption(line, "M"));
  const std::string captions = line.GetOption("U", true);
  int answer = 0;
  {
    DefaultPointer pointer;
    answer = captions.empty() ? MessageBox(text, title, style)
                              : System().MsgBoxCustomButtons(text, style, title, captions);
  }
  if (answer == mb::kAnswerCancel && (buttons & kCancelAllowed) == 0) {
    QuitProgram(quitmode::kByScript);
  }
  run.gMsgBoxResult = static_cast<int16_t>(answer);
  return 0;
}

}  // namespace qz
