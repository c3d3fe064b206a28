#pragma once
// The DRUCKER category: [Qz.DRUCKER.<key>] or [Qz.DRUCKER(<printer>).<key>]
// reads the installed printers and the settings of a printer, an assignment to
// the same name changes them. <printer> is empty (the current printer), a
// number n (the n-th installed printer) or a pattern for the device name
// ("*", "?", "#", "[list]"; compared upper-cased on the first 31 characters);
// a number or pattern that finds none means the current printer. Lengths are
// millimetres. Without any printer every key reads "" ("0" for ANZAHL).
#include <string>

#include "core/run/dispatch.h"
#include "core/writers/sysvar_name.h"

namespace qz {

// The index (0-based) of the printer the text names among the installed ones;
// -1 for the current printer.
int GetPrinterObject(const std::string& selection);

std::string SubstPrinterProps(CategoryQuery& query);
void SetPrinterProps(const SysVarName& name, std::string& value, std::string& originalValue);

// The bytes an ESCAPE assignment sends: the length as two bytes (low, high),
// then the text; nothing when the text is longer than 65535 characters.
std::optional<std::string> EscapeData(const std::string& text);

}  // namespace qz
