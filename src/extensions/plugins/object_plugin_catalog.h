#pragma once
// What the object plug-ins in the folder "plugins" beside the program offer,
// read from each library's Qt plug-in metadata (the JSON its Q_PLUGIN_METADATA
// embeds) without loading the library: the ProgIDs it makes and, for a plug-in
// control, the command number and the category of variables its plug-in object
// serves. So a start learns what is there without running a plug-in's code or
// loading the display; a library is loaded when a script first uses one of
// its classes (sdk/quazor_objects.h describes the metadata).
//
// A file whose metadata is missing or cannot be read, that is no object
// plug-in, or that names no ProgID is passed over with one line on stderr.
#include <QJsonObject>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qz {

// A plug-in control's declaration: the number it serves and its category.
struct ControlOffer {
  int16_t number = 0;
  std::string category;  // "" when it has none
};

// A class a library offers.
struct OfferedClass {
  std::string progId;   // as the metadata names it
  std::string library;  // the library's native path
  std::optional<ControlOffer> control;
};

struct PluginCatalog {
  std::unordered_map<std::string, OfferedClass> classes;  // key: ProgIdKey
  bool anyControl = false;
};

// The upper-cased ProgID without a trailing "." and digits: "Firma.Objekt"
// and "firma.objekt.1" share a key.
std::string ProgIdKey(std::string_view progId);

// The classes the metadata of a library offers (as QPluginLoader::metaData()
// gives it); none, and why in problem, when it names none or not in the
// expected form.
std::vector<OfferedClass> OfferedClasses(const QJsonObject& metaData, const std::string& library,
                                         std::string& problem);
// The classes of the plug-in files of a folder: regular files, not links, that
// only their owner may change, in a folder likewise, in name order; a ProgID
// stays with the first file that offers it.
PluginCatalog ReadPluginCatalog(const std::string& folder);
// The catalog of the folder "plugins" beside the program, read once.
const PluginCatalog& ProgramPluginCatalog();

}  // namespace qz
