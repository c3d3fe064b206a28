#pragma once
// One option of a window command, applied with the state that the options
// before it left: some act on the window at once, others change the request
// that the finishing steps carry out.
#include <string>

#include "model/script/script_line.h"
#include "window_commands/window_cmd/window_request.h"
#include "windows/view/f_view.h"

namespace qz {

// Applies the option name (its letter) with its expanded value; false when the
// walk ends here ("U"). The line gives the raw texts that "0A" keeps.
bool ApplyWindowOption(F_View& view, WindowRequest& request, char name, const std::string& value,
                       const clScriptLine& line);

}  // namespace qz
