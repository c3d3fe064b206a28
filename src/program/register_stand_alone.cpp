#include "program/register_stand_alone.h"

#include "core/run/lifecycle.h"
#include "model/script/script_state.h"
#include "program/program_entry.h"
#include "reader/file_search.h"
#include "reader/picture_catalog.h"
#include "reader/resource_files.h"
#include "reader/script_reader.h"
#include "reader/shipped_plugins.h"
#include "services/extension_service.h"

namespace qz {

void RegisterStandAlone() {
  ScriptReaderHooks& hooks = ScriptReader().hooks;
  hooks.ExtractResourceFiles = ExtractResourceFiles;
  hooks.LoadPictureCatalog = LoadPictureCatalog;
  FileSearch().GetResourcePath = GetResourcePath;
  // Copies without a keep mark go when the program stops; the rest after
  // everything that may hold them (plug-ins, libraries, extension scripts).
  Lifecycle().onQuitProgram.push_back([] { DeleteResourceFiles(0); });
  Lifecycle().onEndProgram.push_back([] { DeleteResourceFiles(-1); });
  Extensions().InstallEmbeddedPlugins = [] {
    InstallEmbeddedPlugins(CurrentScript().RessourceFiles, Entry().gShippedDllPlugins);
  };
}

}  // namespace qz
