#pragma once
// The picture and data catalog that may follow the text part (or the resource
// block) of a script file: read into the context's clPropBag (prop_bag.h).
#include <string>

#include "model/script/script_context.h"
#include "reader/script_file.h"

namespace qz {

// Without Append the context gets a new, empty catalog first. Reads one catalog
// record from the file's position when more than 50 bytes remain, replacing or
// (Append) extending the catalog; false when nothing was read or the record was
// not taken whole. Reports nothing.
bool LoadPictureCatalog(clScriptContext& Context, const std::string& FileName, bool Append,
                        ScriptFile& FileNumber);

}  // namespace qz
