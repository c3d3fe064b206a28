#pragma once
// clScriptContext: one loaded script: its header fields, its 1-based list of
// lines, the cache of its labels, its variable context, its picture catalog and its
// script objects, plus the link that nested calls set up (ParentContext).
//
// Labels are lines with command 19 whose main parameter is the label name.
// GetLabelIndex finds them: "#n" names line n directly; otherwise one keyed lookup
// without regard to case, and only when that fails a pass that compares the names
// as wildcard patterns in both directions. A duplicated label resolves to its last
// occurrence. The cache is built on the first lookup or by InitializeLabels and is
// not updated by AddLine.
//
// Loop starts (command 33) and loop ends (34) nest by counting, switched-off
// lines aside. Which loop end closes the loop around a line, and which loop start
// a loop end closes, is worked out for all lines at once on first use and again
// after the layout of the lines changed (LineLayoutStamp).
//
// Duplicated labels are reported only after the cache is complete: the report may
// run script code (the error label), which looks labels up again. The caller keeps
// the context alive across such a call. Destroying a context only releases what
// it owns; it runs no script code.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/catalog/prop_bag.h"
#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "model/variables/var_context.h"
#include "platform/text/text.h"

namespace qz {

class clQZObject;

// Shared ownership lets whoever keeps a link to a context (a script object to
// the context that declared its type) ask whether it still lives.
class clScriptContext : public std::enable_shared_from_this<clScriptContext> {
 public:
  // An entry of the label cache.
  struct LabelEntry {
    std::string Name;  // as written on the label line when the cache was built
    int32_t Line = 0;
  };

  clScriptContext();
  clScriptContext(const clScriptContext&) = delete;
  clScriptContext& operator=(const clScriptContext&) = delete;

  // Reset gives each field the value in its comment; the fields marked "kept"
  // survive it (a new context starts them empty, 0 or false).
  std::shared_ptr<clVarContext> Variables;  // a new context; the innermost open scope
  bool ScriptChanged;                       // false
  clScriptContext* ParentContext;           // none; the calling context during a call, not owned
  std::string ObjectName;                   // kept; set in a script object's own context
  std::string ObjectID;                     // kept
  std::string CurrentProperty;              // kept
  std::string FN;                           // "NEU"; the script's file name
  std::string EXEFN;                        // ""
  std::string Titel;                        // "NEU"
  std::string Password;                     // ""
  std::string CmdLine;                      // ""
  std::string IconFN;                       // ""
  std::string Copyright;                    // "", like the other nine version texts
  std::string Firma;
  std::string ProdName;
  std::string Comment;
  std::string Description;
  std::string Trademark;
  std::string OFilename;
  std::string Version;
  std::string PVersion;
  std::string InternalName;
  int16_t CompileMode;                      // 0
  int16_t CompileAdmin = 0;                 // kept
  int32_t CompileCount;                     // 0
  bool StrongEncryption;                    // false
  bool VarPrefix;                           // false
  int16_t InitialLine;                      // -1
  int32_t DefaultMeasurement;               // 6: scale mode 1-7, 6 millimetres
  std::string ReturnValue;                  // ""
  int16_t Format;                           // 1: 0 old line form, 1 stored line form
  std::string PostCompileCmd;               // kept
  int32_t Flags = 0;                        // kept
  std::string SearchFolders;                // kept
  std::vector<std::string> RessourceFiles;  // empty; embedded files' names in header order
  std::shared_ptr<clPropBag> cPicCatalog;   // a new catalog; shared with object contexts
  bool IsDirty;                             // false
  int32_t LastEditedLine;                   // 0
  int32_t LastSelectedLine;                 // 0
  std::string LastIRName;                   // ""
  bool ShowErrors;                          // true
  std::string ErrorLabel;                   // "Laufzeitfehler"
  int16_t ImageError;                       // 0
  int32_t CompiledWith = 0;                 // kept
  bool ObjectLabelExists;                   // false, like the four label flags below
  bool AniCollLabelExists;                  // a label ends with "_AnimationsKollision"
  bool SysKeyPressLabelExists;              // a label "System_Tastendruck"
  bool SysMouseLabelExists;                 // a label "System_Mausaktion"
  bool SysClipLabelExists;                  // a label "System_Clipboard"

  // The script-object instances, keyed by the text that named each (compared
  // without regard to case), in creation order. The objects themselves are the
  // interpreter's business.
  using ObjectInstances = std::vector<std::pair<std::string, std::shared_ptr<clQZObject>>>;
  ObjectInstances& Objects() { return objects_; }
  const ObjectInstances& Objects() const { return objects_; }

  // Releases the script-object instances: the collection is replaced by an empty
  // one, then each instance is released through the interpreter (its stop label
  // runs), in creation order.
  void StopRunmode();
  // Releases the object instances first (their stop labels see the context whole),
  // then empties the lines and the label cache and gives every field not marked
  // "kept" its initial value: a new variable context, resource list and picture
  // catalog.
  void Reset();
  // Builds the label cache when it is empty, then InitVars.
  void PreCompile();
  // Starts the current variable context and every context of its LVParentContext
  // chain afresh (InitCols), and makes the outermost one current, leaving open
  // local scopes.
  void InitVars();
  // Rebuilds the label cache and the label flags; true when no label name occurs
  // twice. Duplicates are reported in the order found (from the end of the script
  // towards its start): during a run through the script error report, otherwise
  // in a Yes/No box unless NoErrMsg; any answer but Yes ends the asking.
  bool InitializeLabels(bool NoErrMsg = false);
  // The line index of a label, -1 when there is none. "#n" gives line n, and -1
  // when n is not a line of the script. NoWildcards skips the pattern pass.
  int32_t GetLabelIndex(std::string_view LabelName, bool NoWildcards = false);
  // Whether a label of exactly this name (without regard to case) exists. Unlike
  // GetLabelIndex it never builds the cache: asked before a run's preparation
  // builds it, the duplicates are still reported then, as the run's errors.
  bool HasLabel(std::string_view LabelName) const;
  int32_t LineCount() const { return static_cast<int32_t>(lines_.size()); }
  // The line at a 1-based index; nullptr outside 1..LineCount.
  clScriptLine* Cmd(int32_t Index) {
    return Index < 1 || Index > LineCount() ? nullptr : lines_[Index - 1].get();
  }
  const clScriptLine* Cmd(int32_t Index) const {
    return Index < 1 || Index > LineCount() ? nullptr : lines_[Index - 1].get();
  }
  // Appends a line (a new empty one when none is given) after the last line,
  // sets IsDirty and returns it.
  clScriptLine& AddLine(std::unique_ptr<clScriptLine> Lin = nullptr);
  // The label cache in the order it was built: from the last label line of the
  // script towards the first.
  const std::vector<LabelEntry>& LabelCache() const { return labelOrder_; }
  // The loop end that closes the loop around a line: the first one after it at
  // which more loops end than start after the line; 0 when there is none.
  int32_t LoopEndAfter(int32_t Line);
  // The loop start that the loop end at a line closes, counting back from it; 0
  // when there is none.
  int32_t LoopStartBefore(int32_t LoopEnd);

 private:
  using LabelIndex = std::unordered_map<std::string, int32_t, NoCaseHash, NoCaseEqual>;

  // Builds the cache and the label flags without reporting anything; returns the
  // names of the duplicated labels in the order found.
  std::vector<std::string> RebuildLabelCache();
  void NoteLabelFlags(std::string_view name);
  void ClearLabelCache();
  int32_t LineByNumber(std::string_view number) const;
  int32_t FindLabelLine(std::string_view name, bool noWildcards) const;
  int32_t MatchLabelPatterns(std::string_view name) const;
  void PairLoops();

  std::vector<std::unique_ptr<clScriptLine>> lines_;  // line n at index n - 1
  ObjectInstances objects_;
  std::vector<LabelEntry> labelOrder_;
  LabelIndex labelIndex_;  // label name -> line, without regard to case
  bool wildcardLabels_;    // some label name holds "*" or "?"; false after Reset
  // Both indexed by line, 0 to LineCount: the loop end that closes the loop
  // around the line, and the innermost loop start still open at the line
  // counting back from it (the line included).
  std::vector<int32_t> loopEndAfter_;
  std::vector<int32_t> openLoopStart_;
  uint64_t loopsStamp_ = 0;  // the layout they were worked out for
};

}  // namespace qz
