#pragma once
// The key texts built into the codings are settings, so an installation can choose
// its own; the defaults are the built-in texts, which texts and script files made
// on Windows need. Each setting is looked up at every call, in this order; an
// empty value counts as not set:
//   1. its environment variable (UTF-8);
//   2. its line "name=value" in the file "quazor.conf" of the Windows folder (UTF-8;
//      the first line with that name counts, blanks around the name are ignored, the
//      value is everything after "=" up to the line end, a CR before it dropped;
//      other lines are ignored);
//   3. the built-in text.
//
//   setting            variable             name in quazor.conf   built-in text
//   TextCommandKey     QUAZOR_TEXT_KEY      text_key              "r bvlam8w\xE4k!"
//   ScriptBlockKey     QUAZOR_SCRIPT_KEY    script_key            "Zeigerknopf_rot"
//
// TextCommandKey follows every key of the coding steps of the text command;
// ScriptBlockKey decrypts the strong-encryption block of a script file.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qz {

// The "name=value" lines of quazor.conf as written (UTF-8), in file order.
using ConfSettings = std::vector<std::pair<std::string, std::string>>;
ConfSettings QuazorConfSettings();
// The value of a line of those; "" when none.
std::string ConfSetting(const ConfSettings& settings, std::string_view name);
// The value of a line of quazor.conf; "" when none.
std::string QuazorConfSetting(std::string_view name);

// Both return Windows-1252 text.
std::string TextCommandKey();
std::string ScriptBlockKey();

}  // namespace qz
