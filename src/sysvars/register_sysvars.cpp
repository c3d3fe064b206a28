#include "sysvars/register_sysvars.h"

#include "services/extension_service.h"
#include "services/sysvar_service.h"
#include "sysvars/system_writer.h"
#include "sysvars/writer/context_writers.h"
#include "sysvars/writer/copy_writer.h"
#include "sysvars/writer/sysvar_writer.h"
#include "sysvars/writer/writer_table.h"

namespace qz {
namespace {

void RegisterCategories() {
  RegisterCategoryWriter("SYSTEM", [](const SysVarName& name, std::string& value, std::string&) {
    SetSystemProps(name.key, value);
  });
  // The editor's settings mean nothing at run time: taken, and nothing happens.
  RegisterCategoryWriter("EDITOR", [](const SysVarName&, std::string&, std::string&) {});
  RegisterCategoryWriter("BEFEHLSPARAMETER",
                         [](const SysVarName& name, std::string& value, std::string&) {
                           Extensions().SetExtensionCommandParameter(name.property, value);
                         });
  RegisterCategoryWriter("KOPIEREN", WriteCopyRequest);
  RegisterCategoryWriter("MUTTERVARIABLEN", WriteParentVariable);
  RegisterCategoryWriter("HAUPTVARIABLEN", WriteMainVariable);
}

}  // namespace

void RegisterSysVars() {
  SysVars().SetSysVar = SetSysVar;
  RegisterCategories();
}

}  // namespace qz
