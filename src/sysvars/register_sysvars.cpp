#include "sysvars/register_sysvars.h"

#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "services/sysvar_service.h"
#include "sysvars/code_category.h"
#include "sysvars/color_category.h"
#include "sysvars/date_category.h"
#include "sysvars/edit_category.h"
#include "sysvars/element_props/element_route.h"
#include "sysvars/error_category.h"
#include "sysvars/file_category.h"
#include "sysvars/file_writer.h"
#include "sysvars/flags_category.h"
#include "sysvars/folder_watch.h"
#include "sysvars/function_category.h"
#include "sysvars/geometry_categories.h"
#include "sysvars/process_category.h"
#include "sysvars/program_category.h"
#include "sysvars/registry_category.h"
#include "sysvars/script_category.h"
#include "sysvars/struct_category.h"
#include "sysvars/system_category.h"
#include "sysvars/system_writer.h"
#include "sysvars/stack_category.h"
#include "sysvars/timer_category.h"
#include "sysvars/var_category.h"
#include "sysvars/window_settings.h"
#include "sysvars/writer/context_writers.h"
#include "sysvars/writer/copy_writer.h"
#include "sysvars/writer/mid_keyword.h"
#include "sysvars/writer/shell_keywords.h"
#include "sysvars/writer/state_keywords.h"
#include "sysvars/writer/sysvar_writer.h"
#include "sysvars/writer/writer_table.h"

namespace qz {
namespace {

void RegisterCategories() {
  RegisterCategoryWriter("DATEI", SetFileProps);
  Lifecycle().onStopRun.push_back([] { DirWatch().Stop(); });
  RegisterCategoryWriter("SYSTEM", [](const SysVarName& name, std::string& value, std::string&) {
    SetSystemProps(name.key, value);
  });
  // The editor's settings mean nothing at run time: taken, and nothing happens.
  RegisterCategoryWriter("PROZESS", SetProcessProps);
  RegisterCategoryWriter("EDITOR", [](const SysVarName&, std::string&, std::string&) {});
  RegisterCategoryWriter("VAR", SetVarProps);
  RegisterCategoryWriter("FLAGS", SetFlagProps);
  RegisterCategoryWriter("STRUKTUR", SetSTRUCTProps);
  RegisterCategoryWriter("TIMER", SetTimerProps);
  RegisterCategoryWriter("STAPEL", SetStackProps);
  RegisterCategoryWriter("BEFEHLSPARAMETER", SetCommandParameter);
  RegisterCategoryWriter("KOPIEREN", WriteCopyRequest);
  RegisterCategoryWriter("FEHLER", SetErrorProps);
  RegisterCategoryWriter("MUTTERVARIABLEN", WriteParentVariable);
  RegisterCategoryWriter("HAUPTVARIABLEN", WriteMainVariable);
  RegisterCategoryWriter("PROGRAMM", SetProgramProps);
  RegisterCategoryWriter("SKRIPT", SetScriptProps);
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
  RegisterKeywordWriter("SHELLCOPY", WriteShellCopy);
  RegisterKeywordWriter("SHELLDELETE", WriteShellDelete);
}

}  // namespace

void RegisterSysVars() {
  SysVars().SetSysVar = SetSysVar;
  SysVarWriters().windowSetting = WriteWindowSetting;
  SysVarWriters().element = WriteElementRoute;
  RegisterCategories();
  RegisterKeywordWriters();
  Dispatch().categories["DATEI"] = SubstFileProps;
  Dispatch().categories["REGISTRY"] = SubstRegistryProps;
  Dispatch().categories["PROGRAMM"] = SubstProgramProps;
  Dispatch().categories["SKRIPT"] = SubstScriptProps;
  Dispatch().categories["DATUM"] = SubstDateProps;
  Dispatch().categories["FEHLER"] = SubstErrorProps;
  Dispatch().categories["CODE"] = SubstCodeProps;
  Dispatch().categories["PUNKT"] = SubstPointProps;
  Dispatch().categories["RECHTECK"] = SubstRectProps;
  Dispatch().categories["FARBE"] = SubstColorProps;
  Dispatch().categories["SYSTEM"] = SubstSystemProps;
  Dispatch().categories["PROZESS"] = SubstProcessProps;
  Dispatch().categories["VAR"] = SubstVarProps;
  Dispatch().categories["FLAGS"] = SubstFlagProps;
  Dispatch().categories["STRUKTUR"] = SubstSTRUCTProps;
  Dispatch().categories["TIMER"] = SubstTimerProps;
  Dispatch().categories["STAPEL"] = SubstStackProps;
  Lifecycle().onPrepareRun.push_back(PrepareStacks);
  Dispatch().categories["BEFEHLSPARAMETER"] = SubstCommandParameter;
  Dispatch().categories["BEARBEITE"] = SubstEditProps;
  SysVars().CallScriptFunction = CallScriptFunction;
}

}  // namespace qz
