#include "sysvars/register_sysvars.h"

#include "core/run/dispatch.h"
#include "services/sysvar_service.h"
#include "sysvars/file_category.h"
#include "sysvars/file_writer.h"
#include "sysvars/registry_category.h"
#include "sysvars/system_writer.h"
#include "sysvars/var_category.h"
#include "sysvars/writer/context_writers.h"
#include "sysvars/writer/copy_writer.h"
#include "sysvars/writer/mid_keyword.h"
#include "sysvars/writer/state_keywords.h"
#include "sysvars/writer/sysvar_writer.h"
#include "sysvars/writer/writer_table.h"

namespace qz {
namespace {

void RegisterCategories() {
  RegisterCategoryWriter("DATEI", SetFileProps);
  RegisterCategoryWriter("SYSTEM", [](const SysVarName& name, std::string& value, std::string&) {
    SetSystemProps(name.key, value);
  });
  // The editor's settings mean nothing at run time: taken, and nothing happens.
  RegisterCategoryWriter("EDITOR", [](const SysVarName&, std::string&, std::string&) {});
  RegisterCategoryWriter("VAR", SetVarProps);
  RegisterCategoryWriter("BEFEHLSPARAMETER", SetCommandParameter);
  RegisterCategoryWriter("KOPIEREN", WriteCopyRequest);
  RegisterCategoryWriter("MUTTERVARIABLEN", WriteParentVariable);
  RegisterCategoryWriter("HAUPTVARIABLEN", WriteMainVariable);
}

void RegisterKeywordWriters() {
  RegisterKeywordWriter("HILFEDATEINAME", WriteHelpFile);
  RegisterKeywordWriter("ANTWORT", WriteBoxAnswer);
  RegisterKeywordWriter(
      "FENSTERNICHTSCHLIE\xDF"
      "EN",
      WriteKeepWindowOpen);
  RegisterKeywordWriter("PROGRAMMNICHTBEENDEN", WriteKeepProgramRunning);
  RegisterKeywordWriter("RNDSTART", WriteRandomStart);
  RegisterKeywordWriter("CODE.BASE64CODE", WriteBase64Alphabet);
  RegisterKeywordWriter("MITTE", WriteMid);
  RegisterKeywordWriter("STANDARDOBJEKT", WriteDefaultObject);
  RegisterKeywordWriter("AUFRUF", WriteCallLabel);
}

}  // namespace

void RegisterSysVars() {
  SysVars().SetSysVar = SetSysVar;
  RegisterCategories();
  RegisterKeywordWriters();
  Dispatch().categories["DATEI"] = SubstFileProps;
  Dispatch().categories["REGISTRY"] = SubstRegistryProps;
  Dispatch().categories["VAR"] = SubstVarProps;
  Dispatch().categories["BEFEHLSPARAMETER"] = SubstCommandParameter;
}

}  // namespace qz
