#pragma once
// The FUNKTION category: script functions. "[Qz.FUNKTION.Quadrat 7]" (or
// "[Qz.FUNKTION.Quadrat(7)]") runs the label "FUNKTION.Quadrat(<parameters>)" of
// the current script, or else of the macro context, with the arguments bound as
// for a call ("Quadrat.Parameter", "Quadrat.ParameterAnzahl",
// "Quadrat.Parameter(<n>)" and the declared names), and is replaced by what the
// function returned: the return command's value, else the variable
// "FUNKTION.Quadrat" as the function left it. A second parenthesised part picks
// one ";"-field of the result: "[Qz.FUNKTION.Teile(a;b)(2)]".
//
// A function of the current script runs in a variable scope of its own whose
// parent is the caller's, so every recursion level has its own variables; the
// depth is bounded by the return stack. Events are allowed for the call, and the
// caller's scope and event setting come back on every way out. A missing label
// runs nothing and gives an empty text.
#include <string>
#include <string_view>

#include "services/sysvar_service.h"

namespace qz {

// reference: "FUNKTION.Name", with the arguments and the field number in
// parentheses when args is empty; args: the argument text ("a;b"). site: where
// a caller that calls with this reference every time keeps what the call worked
// out (FunctionCallSite), or nullptr.
std::string CallScriptFunction(const std::string& reference, const std::string& args,
                               FunctionCallSite* site = nullptr);
// The same, the result given where it stands (ResultText): a caller that reads
// it at once needs no text of its own.
std::string_view CallScriptFunctionIn(const std::string& reference, const std::string& args,
                                      FunctionCallSite* site, std::string& own);

}  // namespace qz
