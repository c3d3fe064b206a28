#pragma once
// The names of the resource files a stand-alone program carries come from the
// program file, so they are untrusted: a name only ever selects how its bytes are
// treated and under which name a script finds them; it never becomes a path. The
// extracted copy gets a name of the private temp folder (GetTempFile), with the
// extension of the name's bare file name.
#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

// The name's file part: the text after its last "/" or "\" (or, without one,
// after its last ":").
std::string ResourceFilePart(std::string_view name);
// The extension of the file part (the text after its last "."), "" without one.
std::string ResourceExtension(std::string_view name);
// An extension script: the file part begins with "QZT_" (any case).
bool IsExtensionScriptResource(std::string_view name);
// A plug-in shipped with the program: the name begins with "##PI" (any case).
bool IsShippedPluginResource(std::string_view name);
// A DLL plug-in library: the path ends in ".QZD" (any case).
bool IsDllPluginFile(std::string_view path);

// A "##PI" name taken apart: "##PI", the command number (the digits that begin
// the rest; 0 when none do), the plug-in's own file name up to the first "_"
// after the seventh character, then the file date as a day number (0 when
// missing or not a number). The file name is reduced to its bare file part; a
// name that then is empty, "." or ".." is none.
struct ShippedPluginName {
  int32_t commandNumber = 0;
  std::string fileName;
  int32_t dayNumber = 0;
};
ShippedPluginName ParseShippedPluginName(std::string_view name);

}  // namespace qz
