#pragma once
// The STAPEL category: the stacks and queues of the current script's variable
// context, STAPEL(<id>).<key>. An empty id is "Std_ID". Reading never makes a
// stack (a missing one reads empty) and nothing is read in query mode, since
// several keys take items out; writing makes a missing stack under the id, for
// any key. A stack learns at its making whether the script has labels
// "Stapel(<id>)_..." and then runs them for its events.
#include <memory>
#include <string>
#include <string_view>

#include "core/run/dispatch.h"
#include "core/substitution/reference.h"
#include "core/writers/sysvar_name.h"
#include "core/writers/writer_table.h"

namespace qz {

std::string SubstStackProps(CategoryQuery& query);
// The same outside query mode, from the parts of the reference's name and its
// argument text: a loop reads a stack on every pass.
std::string ReadStackParts(const Reference& nameParts, const std::string& args);
void SetStackProps(const SysVarName& name, std::string& value, std::string& originalValue);
// The same for a name a line keeps (writer_table.h): the stack and key the name
// led to last are taken again while the context's stacks are as they were.
void WriteStackSite(const SysVarName& name, std::unique_ptr<KeptWriteSite>& site,
                    std::string& value, std::string_view originalValue);
// At the start of a run AKTUELLESELEMENT is empty.
void PrepareStacks();

}  // namespace qz
