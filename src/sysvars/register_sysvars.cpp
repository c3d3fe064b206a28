#include "sysvars/register_sysvars.h"

#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "core/writers/writer_table.h"
#include "services/sysvar_service.h"
#include "system/folders/folder_watch.h"
#include "sysvars/data/flags_category.h"
#include "sysvars/data/stack_category.h"
#include "sysvars/data/struct_category.h"
#include "sysvars/data/var_category.h"
#include "sysvars/dates_numbers/code_category.h"
#include "sysvars/dates_numbers/color_category.h"
#include "sysvars/dates_numbers/date_category.h"
#include "sysvars/dates_numbers/geometry_categories.h"
#include "sysvars/dates_numbers/pick_color.h"
#include "sysvars/devices/register_devices.h"
#include "sysvars/files/file_category.h"
#include "sysvars/files/file_writer.h"
#include "sysvars/script/edit_category.h"
#include "sysvars/script/error_category.h"
#include "sysvars/script/function_category.h"
#include "sysvars/script/program_category.h"
#include "sysvars/script/script_category.h"
#include "sysvars/script/timer_category.h"
#include "sysvars/system/process_category.h"
#include "sysvars/system/registry_category.h"
#include "sysvars/system/system_category.h"
#include "sysvars/system/system_writer.h"
#include "sysvars/system/wmi_category.h"
#include "sysvars/writer/context_writers.h"
#include "sysvars/writer/copy_writer.h"
#include "sysvars/writer/mid_keyword.h"
#include "sysvars/writer/shell_keywords.h"
#include "sysvars/writer/state_keywords.h"
#include "sysvars/writer/system_actions.h"
#include "sysvars/writer/sysvar_writer.h"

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
  RegisterCategoryWriter("VAR", SetVarProps, WriteArraySite, WriteArrayKey);
  RegisterCategoryWriter("FLAGS", SetFlagProps);
  RegisterCategoryWriter("STRUKTUR", SetSTRUCTProps);
  RegisterCategoryWriter("TIMER", SetTimerProps);
  RegisterCategoryWriter("STAPEL", SetStackProps, WriteStackSite);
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
  RegisterSystemActions();
}

}  // namespace

void RegisterSysVars() {
  SysVars().SetSysVar = SetSysVar;
  SysVars().LeavesName = LeavesToVariables;
  SysVars().LeavesNameForGood = LeavesToVariablesForGood;
  RegisterCategories();
  RegisterKeywordWriters();
  RegisterDeviceCategories();
  Dispatch().categories["DATEI"] = SubstFileProps;
  Dispatch().stateReaders["DATEI"] = ReadKeptFileValues;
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
  Dispatch().categories["WMI"] = SubstWmiProps;
  Dispatch().categories["VAR"] = SubstVarProps;
  Dispatch().partsReaders["VAR"] = ReadArrayParts;
  Dispatch().categories["FLAGS"] = SubstFlagProps;
  Dispatch().categories["STRUKTUR"] = SubstSTRUCTProps;
  Dispatch().categories["TIMER"] = SubstTimerProps;
  Dispatch().categories["STAPEL"] = SubstStackProps;
  Dispatch().partsReaders["STAPEL"] = ReadStackParts;
  Lifecycle().onPrepareRun.push_back(PrepareStacks);
  Dispatch().categories["BEFEHLSPARAMETER"] = SubstCommandParameter;
  Dispatch().categories["BEARBEITE"] = SubstEditProps;
  SysVars().CallScriptFunction = CallScriptFunctionIn;
  SysVars().PickColor = [](int32_t colour, bool& cancelled) {
    return PickColor(colour, cancelled);
  };
}

}  // namespace qz
