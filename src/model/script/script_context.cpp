#include "model/script/script_context.h"

#include "model/script/interpreter_hooks.h"
#include "model/script/run_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/number.h"

namespace qz {
namespace {

constexpr int32_t kNoLabel = -1;

// Reports the duplicated labels of a finished build. It may run script code, so it
// touches nothing of the context: everything it needs is in its arguments.
void ReportDuplicateLabels(const std::vector<std::string>& names, bool asking) {
  for (const std::string& name : names) {
    if (Run().gRunning) {
      if (Interpreter().ReportDuplicateLabel) Interpreter().ReportDuplicateLabel(name);
    } else if (asking) {
      const int answer =
          MessageBox("Marke '" + name + "' doppelt.\r\nWeitere doppelte Marken melden?",
                     "Doppelte Marke", mb::kYesNo | mb::kDefaultButton2 | mb::kIconWarning);
      asking = answer == mb::kAnswerYes;
    }
  }
}

}  // namespace

clScriptContext::clScriptContext() { Reset(); }

void clScriptContext::StopRunmode() {
  // Releasing an instance may (through its stop routine) reach this context again;
  // it then finds the new, empty collection. The instances stay alive until all
  // of them were released.
  const ObjectInstances released = std::exchange(objects_, {});
  if (!Interpreter().ReleaseObject) return;
  for (const auto& [key, object] : released) Interpreter().ReleaseObject(*object);
}

void clScriptContext::Reset() {
  StopRunmode();
  lines_.clear();
  MarkLineLayoutChanged();
  ClearLabelCache();
  IsDirty = false;
  ScriptChanged = false;
  ParentContext = nullptr;
  Format = 1;
  FN = "NEU";
  Titel = "NEU";
  for (std::string* text :
       {&EXEFN, &Password, &CmdLine, &IconFN, &Copyright, &Firma, &ProdName, &Comment, &Description,
        &Trademark, &OFilename, &Version, &PVersion, &InternalName, &ReturnValue, &LastIRName}) {
    text->clear();
  }
  CompileMode = 0;
  CompileCount = 0;
  StrongEncryption = false;
  VarPrefix = false;
  InitialLine = -1;
  DefaultMeasurement = 6;
  ShowErrors = true;
  ErrorLabel = "Laufzeitfehler";
  ImageError = 0;
  LastEditedLine = 0;
  LastSelectedLine = 0;
  RessourceFiles.clear();
  cPicCatalog = std::make_shared<clPropBag>();
  Variables = std::make_shared<clVarContext>();
  wildcardLabels_ = false;
  ObjectLabelExists = false;
  AniCollLabelExists = false;
  SysKeyPressLabelExists = false;
  SysMouseLabelExists = false;
  SysClipLabelExists = false;
}

void clScriptContext::PreCompile() {
  if (labelOrder_.empty()) InitializeLabels();
  InitVars();
}

void clScriptContext::InitVars() {
  if (!Variables) Variables = std::make_shared<clVarContext>();
  Variables->InitCols();
  // The outermost scope becomes current and must start empty as well: the
  // variables of a run that ended inside a local scope must not reach the next.
  while (std::shared_ptr<clVarContext> outer = Variables->LVParentContext) {
    Variables = std::move(outer);
    Variables->InitCols();
  }
}

bool clScriptContext::InitializeLabels(bool NoErrMsg) {
  const std::vector<std::string> duplicates = RebuildLabelCache();
  ReportDuplicateLabels(duplicates, !NoErrMsg);
  return duplicates.empty();
}

int32_t clScriptContext::GetLabelIndex(std::string_view LabelName, bool NoWildcards) {
  if (LabelName.starts_with('#')) return LineByNumber(LabelName.substr(1));
  if (!labelOrder_.empty()) return FindLabelLine(LabelName, NoWildcards);
  // The lookup is answered from the finished cache before any duplicate is
  // reported, so script code run by the report cannot change the answer.
  const std::vector<std::string> duplicates = RebuildLabelCache();
  const int32_t line = FindLabelLine(LabelName, NoWildcards);
  ReportDuplicateLabels(duplicates, true);
  return line;
}

bool clScriptContext::HasLabel(std::string_view LabelName) const {
  if (!labelOrder_.empty()) return labelIndex_.contains(LabelName);
  const NoCaseEqual sameName;
  for (const std::unique_ptr<clScriptLine>& line : lines_) {
    if (line->Command == kLabelCommand && (line->Flags & lineflag::kSwitchedOff) == 0 &&
        sameName(line->MainPara(), LabelName)) {
      return true;
    }
  }
  return false;
}

clScriptLine& clScriptContext::AddLine(std::unique_ptr<clScriptLine> Lin) {
  if (!Lin) Lin = std::make_unique<clScriptLine>();
  lines_.push_back(std::move(Lin));
  MarkLineLayoutChanged();
  IsDirty = true;
  return *lines_.back();
}

int32_t clScriptContext::LoopEndAfter(int32_t Line) {
  if (Line < 0 || Line > LineCount()) return 0;
  if (loopsStamp_ != LineLayoutStamp()) PairLoops();
  return loopEndAfter_[Line];
}

int32_t clScriptContext::LoopStartBefore(int32_t LoopEnd) {
  if (LoopEnd < 1 || LoopEnd > LineCount()) return 0;
  if (loopsStamp_ != LineLayoutStamp()) PairLoops();
  return openLoopStart_[LoopEnd - 1];
}

// One pass each way. Forward from the end: after a loop start the scan goes on
// behind the loop end that closes it. Backward from the start: a loop end is
// closed by the innermost start still open before it, and the scan goes on
// before that start.
void clScriptContext::PairLoops() {
  const int32_t count = LineCount();
  auto role = [this](int32_t index) {
    const clScriptLine& line = *lines_[index - 1];
    if ((line.Flags & lineflag::kSwitchedOff) != 0) return 0;
    if (line.Command == kLoopStartCommand) return 1;
    return line.Command == kLoopEndCommand ? -1 : 0;
  };
  loopEndAfter_.assign(count + 1, 0);
  for (int32_t index = count - 1; index >= 0; --index) {
    const int32_t next = index + 1;
    switch (role(next)) {
      case -1:
        loopEndAfter_[index] = next;
        break;
      case 1: {
        const int32_t end = loopEndAfter_[next];
        loopEndAfter_[index] = end == 0 ? 0 : loopEndAfter_[end];
        break;
      }
      default:
        loopEndAfter_[index] = loopEndAfter_[next];
    }
  }
  openLoopStart_.assign(count + 1, 0);
  for (int32_t index = 1; index <= count; ++index) {
    switch (role(index)) {
      case 1:
        openLoopStart_[index] = index;
        break;
      case -1: {
        const int32_t start = openLoopStart_[index - 1];
        openLoopStart_[index] = start == 0 ? 0 : openLoopStart_[start - 1];
        break;
      }
      default:
        openLoopStart_[index] = openLoopStart_[index - 1];
    }
  }
  loopsStamp_ = LineLayoutStamp();
}

std::vector<std::string> clScriptContext::RebuildLabelCache() {
  ClearLabelCache();
  wildcardLabels_ = false;
  AniCollLabelExists = false;
  SysKeyPressLabelExists = false;
  SysMouseLabelExists = false;
  SysClipLabelExists = false;
  std::vector<std::string> duplicates;
  // From the end towards the start: the first entry of a name is its last
  // occurrence, and a duplicated label resolves to it.
  for (int32_t index = LineCount(); index >= 1; --index) {
    const clScriptLine& line = *lines_[index - 1];
    if (line.Command != kLabelCommand || (line.Flags & lineflag::kSwitchedOff) != 0) continue;
    std::string name = line.MainPara();
    NoteLabelFlags(name);
    if (labelIndex_.try_emplace(name, index).second) {
      labelOrder_.push_back({std::move(name), index});
    } else {
      duplicates.push_back(std::move(name));
    }
  }
  return duplicates;
}

void clScriptContext::NoteLabelFlags(std::string_view name) {
  if (name.find_first_of("*?") != std::string_view::npos) wildcardLabels_ = true;
  if (EndsWithNoCase(name, "_AnimationsKollision")) AniCollLabelExists = true;
  if (EqualsNoCase(name, "System_Tastendruck")) SysKeyPressLabelExists = true;
  if (EqualsNoCase(name, "System_Mausaktion")) SysMouseLabelExists = true;
  if (EqualsNoCase(name, "System_Clipboard")) SysClipLabelExists = true;
}

void clScriptContext::ClearLabelCache() {
  labelOrder_.clear();
  labelIndex_.clear();
}

// "#n": line n itself, whether or not it is a label line. A number that is not a
// line of the script ("#", "#0", "#-5", "#abc", beyond the last line) names no label,
// so a jump to it cannot leave the line list.
int32_t clScriptContext::LineByNumber(std::string_view number) const {
  const std::optional<int32_t> line = RoundToInt32(StrToNumber(number));
  if (!line || *line < 1 || *line > LineCount()) return kNoLabel;
  return *line;
}

int32_t clScriptContext::FindLabelLine(std::string_view name, bool noWildcards) const {
  const auto found = labelIndex_.find(name);
  if (found != labelIndex_.end()) return found->second;
  if (noWildcards) return kNoLabel;
  return MatchLabelPatterns(name);
}

// The slow path, for names the cache does not hold: every label is compared again
// as its line reads now, in cache order. A later match replaces an earlier one, so
// the matching label nearest the start of the script wins.
int32_t clScriptContext::MatchLabelPatterns(std::string_view name) const {
  const std::string asked = UpperAnsi(name);
  const bool askedIsPattern = asked.find('*') != std::string::npos;
  int32_t result = kNoLabel;
  for (const LabelEntry& entry : labelOrder_) {
    const clScriptLine* line = Cmd(entry.Line);
    if (line == nullptr || (line->Flags & lineflag::kSwitchedOff) != 0) continue;
    const std::string label = UpperAnsi(line->MainPara());
    if (asked == label) return entry.Line;
    if ((wildcardLabels_ && LikeMatch(asked, label)) ||
        (askedIsPattern && LikeMatch(label, asked))) {
      result = entry.Line;
    }
  }
  return result;
}

}  // namespace qz
