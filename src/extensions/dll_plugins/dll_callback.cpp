#include "extensions/dll_plugins/dll_callback.h"

#include <cstring>
#include <string>

#include "commands/variables/assign_cmd.h"
#include "core/calls/label_calls.h"
#include "core/errors/error_report.h"
#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/substitution/substitution.h"
#include "core/support/shared_helpers.h"
#include "core/views/view_registry.h"
#include "core/views/view_selection.h"
#include "extensions/dll_plugins/plugin_desktop_hooks.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr int32_t kQueryModeFlag = 1;
constexpr int32_t kUnexpandedValueFlag = 2;

std::string CallbackParameter(const char* param, int32_t length) {
  if (length < 0) return std::string(param);
  return std::string(param, static_cast<size_t>(length));
}

std::string CallbackExpand(const std::string& text, int32_t flags) {
  return SubstVars(text, (flags & kQueryModeFlag) != 0, true);
}

int32_t CallbackSetVar(std::string text, int32_t flags) {
  std::string name;
  SplitAssignment(text, name);
  if ((flags & kUnexpandedValueFlag) == 0) text = CallbackExpand(text, flags);
  // The context stays alive while the writer may run script code.
  const std::shared_ptr<clVarContext> variables = CurrentScript().Variables;
  if (variables) variables->SetVar(name, std::move(text));
  return 0;
}

int32_t CallbackMeasure(const std::string& expression, int32_t flags, bool vertical, char* result) {
  const auto length = static_cast<float>(CalcExpr(expression));
  return CopyToDllBuffer(result, FormatSingle(ConvertUnits(length, 0, flags, vertical)));
}

int32_t CallbackInterrupt(const std::string& label) {
  int16_t mode = eventmode::kEvent;
  return CallEventLabel(label, mode, false) ? -1 : 0;
}

// One request; answer receives what the request has settled so far, so that a
// failure part-way leaves it.
void ServeCallback(const std::string& word, const std::string& text, int32_t flags, char* result,
                   int32_t& answer) {
  if (word == "RAISEERROR") {
    answer = ReportScriptError(text, "Fehler", 0, false);
  } else if (word == "INTERRUPT") {
    answer = CallbackInterrupt(text);
  } else if (word == "SEARCHLABEL") {
    answer = FindLabel(text, true);
  } else if (word == "GETCOLOR") {
    answer = ParseColor(text, false);
  } else if (word == "GETPICTURE" || word == "GETPICTUREHDC") {
    answer = DllPluginDesktopHooks().loadPicture(text, word == "GETPICTURE");
  } else if (word == "SUBST") {
    const std::string upToNul = text.substr(0, text.find('\0'));
    // Without a buffer the answer still tells the length the text needs.
    answer = CopyToDllBuffer(result, CallbackExpand(upToNul, flags));
  } else if (word == "SETVAR") {
    answer = CallbackSetVar(text, flags);
  } else if (word == "MULTISETVAR") {
    answer = AssignPairs(text, "\r\n");
  } else if (word == "ACTIVATE") {
    SelectView(text, false);
  } else if (word == "REFRESH") {
    DllPluginDesktopHooks().repaintCurrentWindow();
    answer = 0;
  } else if (word == "MEASUREX" || word == "MEASUREY") {
    if (result) answer = CallbackMeasure(text, flags, word == "MEASUREY", result);
  }
}

}  // namespace

int32_t CopyToDllBuffer(char* result, std::string_view text) {
  const auto length = static_cast<int32_t>(text.size());
  if (result && text.size() <= std::strlen(result)) std::memcpy(result, text.data(), text.size());
  return length;
}

}  // namespace qz

extern "C" int32_t DllCallback(const char* command, const char* param, int32_t length,
                               int32_t flags, char* result) {
  int32_t answer = 0;
  if (!command || !param) return answer;
  try {
    const std::string word = qz::UpperAnsi(command);
    qz::ServeCallback(word, qz::CallbackParameter(param, length), flags, result, answer);
  } catch (...) {
    // the plug-in gets the answer settled before the failure
  }
  return answer;
}
