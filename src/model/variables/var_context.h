#pragma once
// clVarContext: the variables of one scope (a script, a label with local
// variables, a script-function call, a script object) and the two links that
// nested calls set up. Lookups never follow the links: each context sees only its
// own variables. Contexts are always held by std::shared_ptr.
//
// What a context holds:
// - simple variables: a name and a text value, in the order of first assignment,
//   at most 32767; names compare without regard to case and keep the case of
//   their latest assignment;
// - picture variables: an upper-cased name and a picture;
// - four keyed collections of structured variables (stacks, arrays, records, flag
//   sets), addressed by ID; "Std_ID" stands for an empty ID;
// - the parameter lists of the label calls under way (ParaValues);
// - four run-time values that the copy engine exchanges with the script.
//
// Ownership of the links:
// - LVParentContext owns the enclosing scope: while a label with local variables
//   runs, the script context holds only the innermost context, so the chain keeps
//   the outer scopes alive until the label returns.
// - ParentContext is the caller's context during a call. The caller owns it and
//   outlives the call, so the link is weak (ScopeLink): it can neither dangle
//   nor keep a released context alive in a cycle, and it reads as gone once the
//   scope has ended, also when the scope's object is kept for a later call.
//
// Creating a context touches nothing outside it; only InitVars (and InitCols)
// resets the program's drag-and-drop record as well.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/variables/keyed_collection.h"
#include "platform/text/text.h"
#include "services/shared_picture.h"

namespace qz {

// The structured variables; each kind brings its own behaviour. The collections
// share their items (an array also serves as an extension command's parameters).
class clStack;
class clVariablen;
class clStruct;
class clFlags;

// The ID of a structured variable whose reference names none.
inline constexpr std::string_view kStdID = "Std_ID";
// The simple-variable table is indexed by a signed 16-bit row number.
inline constexpr int32_t kMaxSimpleVars = 32767;
// A table of up to this many rows has no index and is searched row by row: the
// scope of a call holds a handful of variables (its parameters), and an index
// would cost more per row (an upper-cased key, a node, a hash) than comparing a
// few names. Past it every row is indexed.
inline constexpr size_t kScannedVarRows = 8;
// The room of a value an emptied call scope keeps in its rows; a larger one
// goes back to the heap rather than stay with the shelved scope.
inline constexpr size_t kKeptValueRoom = 256;
// The run-time values: 0 abort request, 1 reject request for the current file,
// 2 source and 3 target path of the file about to be copied.
inline constexpr int32_t kRuntimeVarCount = 4;
// The run-time values the copy engine shares with its check label (KOPIEREN).
namespace copyslot {
inline constexpr int32_t kAbort = 0;       // ABBRECHEN: a non-zero number ends the copying
inline constexpr int32_t kReject = 1;      // ABLEHNEN: a non-zero number skips the file
inline constexpr int32_t kSourceFile = 2;  // QUELLDATEI
inline constexpr int32_t kTargetFile = 3;  // ZIELDATEI
}  // namespace copyslot

// A stamp that no value of any variable had before: each write of a value takes
// a new one, so a reader that saw the same stamp before saw the same value.
// Inline: every store of a value takes one.
inline uint64_t gValueStamps = 0;
inline uint64_t NewValueStamp() { return ++gValueStamps; }

// What SimpleVar::brackets records.
namespace brackets {
inline constexpr uint8_t kOpen = 1;     // the value holds a "["
inline constexpr uint8_t kClose = 2;    // the value holds a "]"
inline constexpr uint8_t kUnknown = 4;  // not looked at since the value was written
}  // namespace brackets

struct SimpleVar {
  std::string Name;
  std::string Value;
  // Value as AddToVar last read it as a number: whether it is one under the
  // locale marks of that generation (0: not read since Value was last written),
  // and its number.
  uint32_t numberMarks = 0;
  bool numeric = false;
  double number = 0;
  // Value is exactly the text FormatNumber writes for number, a whole number
  // below 1e15 in size ("-" led when negative; never -0): set where that number
  // was written, cleared by every other write. A calculation then reads the
  // number without the digits, and adding one to a number from 0 on is a carry
  // through the digits, not a new text.
  bool wholeInText = false;
  // The stamp of Value (NewValueStamp); a copy of a variable keeps it with the
  // value.
  uint64_t stamp = NewValueStamp();
  // Which brackets Value holds, once looked at (clVarContext::Brackets): an
  // append adds what its piece holds, so a text grown piece by piece is never
  // scanned whole again.
  mutable uint8_t brackets = brackets::kUnknown;

  // Makes a row kept from an ended scope start as a new row does: everything
  // beside the room of the two texts as initialised above, and a new stamp. A
  // field added above is reset here too.
  void StartAnew() {
    numberMarks = 0;
    numeric = false;
    number = 0;
    wholeInText = false;
    stamp = NewValueStamp();
    brackets = brackets::kUnknown;
  }
};

// A variable name made ready for lookups once: without surrounding blanks,
// upper-cased, with the hash the variable table files it under. A reference
// prepared for the substitution keeps one, so reading its variable neither copies
// nor hashes the name.
class VarKey {
 public:
  VarKey() = default;
  explicit VarKey(std::string_view name);
  const std::string& Name() const { return upper_; }
  size_t Hash() const { return hash_; }
  // Whether the system-variable writer was found to leave the name to the
  // variables whatever is registered or set later: then it need not be asked.
  bool LeftForGood() const { return leftForGood_; }
  void MarkLeftForGood() const { leftForGood_ = true; }

 private:
  std::string upper_;
  size_t hash_ = 0;
  mutable bool leftForGood_ = false;
};

struct PictureVar {
  std::string Name;  // upper-cased
  SharedPicture Picture;
};

// Where a prepared name was last looked up: the table (by an identity that no
// other table and no emptied table shares) and the row found, or the number of
// rows the table had when the name had none. Kept beside the prepared name; a
// slot of another table is still tried at its row (a routine's fresh scope binds
// its names in the same order on every call), and a stale one costs one lookup by
// the name. A row found among the rows a call laid out (clVarContext::
// AddPlainRows) is taken in another table whose rows are laid out alike without
// comparing its name: the layout puts the same name there.
struct VarSlot {
  static constexpr size_t kNoRow = static_cast<size_t>(-1);
  uint64_t table = 0;
  size_t row = kNoRow;
  size_t rows = 0;
  // Of the rows the row was found among; of all the rows when it was not
  // found among rows that are all laid out; 0: none.
  uint64_t layout = 0;
};

class clVarContext;

// A link to a variable context that does not keep it alive. It reads as gone
// once the context is released, and once the context has ended as the scope of
// a call (EmptyForReuse), although its object is kept for the scope of a later
// call: a link to an ended call's scope never reaches the next one.
class ScopeLink {
 public:
  ScopeLink() = default;
  // Implicit: a link is assigned from the context it links to.
  explicit(false) ScopeLink(const std::shared_ptr<clVarContext>& context);
  // The context while it lives as the one linked; nullptr otherwise.
  std::shared_ptr<clVarContext> lock() const;
  bool expired() const { return lock() == nullptr; }
  void reset() { context_.reset(); }

 private:
  std::weak_ptr<clVarContext> context_;
  uint64_t life_ = 0;  // the context's life when it was linked
};

class clVarContext {
 public:
  clVarContext() = default;
  clVarContext(const clVarContext&) = delete;
  clVarContext& operator=(const clVarContext&) = delete;

  // One call's parameter texts in order.
  using ParameterList = std::vector<std::string>;
  // A list of a few short texts, kept for the list of the next call.
  // Inline: asked of every call's list as the call's scope ends.
  struct KeepsShortLists {
    [[gnu::always_inline]] bool operator()(const ParameterList& list) const {
      if (list.size() > kScannedVarRows) return false;
      for (const std::string& text : list) {
        if (text.capacity() > kKeptValueRoom) return false;
      }
      return true;
    }
  };
  template <class Kind>
  using StructuredVars = KeyedCollection<std::shared_ptr<Kind>>;

  ScopeLink ParentContext;
  std::shared_ptr<clVarContext> LVParentContext;
  // Key: the call's ID; the entry added last belongs to the innermost call.
  KeyedCollection<ParameterList, KeepsShortLists> ParaValues;

  // Empties every variable store, ParaValues and the run-time values, and resets
  // the drag-and-drop record. The links stay.
  void InitVars();
  // Starts the context afresh: no ParentContext, then InitVars. LVParentContext
  // stays.
  void InitCols();
  // Empties the context for the scope of another call as a new context would
  // start: no variables, parameters, run-time values or links; unlike InitVars
  // it touches nothing outside. The room its tables had stays, and so do the
  // rows of a small table with the room of their texts, for the variables of
  // the next call. The context's life ends: links to it read it as gone.
  void EmptyForReuse();
  // Which life of the context this is: a new one after each EmptyForReuse, none
  // shared with another context.
  uint64_t Life() const { return life_; }

  // Puts the picture of a picture variable (name upper-cased, compared exactly)
  // into the service window's scratch picture box; false when there is none.
  bool GetImgVar(std::string_view VarName) const;
  // Loads the picture PicName (a file, an element or a pseudo-picture) into the
  // scratch picture box and stores what the box then holds under the upper-cased
  // name. False, and nothing stored, when a non-empty PicName cannot be loaded.
  // An empty PicName loads nothing and creates nothing: an existing variable is
  // emptied.
  bool SetImgVar(std::string_view VarName, const std::string& PicName);

  // The value of the simple variable named VarName without surrounding blanks;
  // empty when there is none. A trailing "$" is part of the name here.
  std::string GetVar(std::string_view VarName) const;
  // The same lookup by a prepared name, without copying: nullptr when there is
  // no such variable. The text stays valid until the next write to a variable.
  // With a slot, a name found in this table before is found again without
  // hashing, and one missing before without a lookup while no row was added.
  const std::string* FindVar(const VarKey& Key) const;
  const std::string* FindVar(const VarKey& Key, VarSlot& Slot) const;
  // The same lookup giving the whole variable (its value's stamp with it); the
  // variable stays valid until the next write to a variable.
  const SimpleVar* FindSimpleVar(const VarKey& Key) const;
  // Inline wherever it is read: a loop's line looks its variables up here on
  // every pass.
  [[gnu::always_inline]] const SimpleVar* FindSimpleVar(const VarKey& Key, VarSlot& Slot) const {
    if (Slot.table == tableId_ && Slot.row != VarSlot::kNoRow) return &rows_[Slot.row];
    // The fresh scope of another call of the same routine, its rows laid out
    // as those the slot saw: answered here, as FindSimpleVarAgain answers it,
    // since a routine reads its own variables in every call's new table.
    if (Slot.layout != 0 && Slot.layout == layout_) {
      if (LaidOutAlike(Slot)) {
        Slot.table = tableId_;
        Slot.rows = varCount_;
        return &rows_[Slot.row];
      }
      if (MissesAlike(Slot)) {
        Slot.table = tableId_;
        return nullptr;
      }
    }
    return FindSimpleVarAgain(Key, Slot);
  }
  // Which brackets a variable's value holds (brackets::kOpen, kClose): one scan
  // after a write, none after an append.
  static uint8_t Brackets(const SimpleVar& Var) {
    if (Var.brackets & brackets::kUnknown) Var.brackets = BracketsIn(Var.Value);
    return Var.brackets;
  }
  // Assigns T. A blank name does nothing. Unless NoSpecial, the name is offered
  // to the system-variable writer first, and a name it takes is not stored. One
  // trailing "$" is not part of the name. The 32768th variable raises the
  // overflow fault (6) and changes nothing. The writer may run script code:
  // the caller keeps the context alive across the call.
  void SetVar(std::string_view VarName, std::string T, bool NoSpecial = false,
              std::string_view OriginalValue = {});
  // SetVar(VarName, FormatNumber(Number), false, OriginalValue), the number
  // kept beside its text when it is a whole one.
  void SetNumber(std::string_view VarName, double Number, std::string_view OriginalValue = {});
  // SetNumber with the name made ready for lookups (VarKey(VarName)) and the
  // slot it was last found in, for a caller that stores under one name again
  // and again, as far as it runs nothing: a small whole number written into the
  // row under a name the writer leaves, made when there is none. False, and
  // nothing changed, where SetNumber by name must run (it may run the writer);
  // the caller then holds the context across that call.
  bool SetNumberInPlace(const VarKey& Key, VarSlot& Slot, std::string_view VarName, double Number);
  // The same for SetVar(VarName, T): T is moved into an existing row under a
  // name the writer leaves; false, and T untouched, where SetVar must run.
  bool SetVarInPlace(const VarKey& Key, VarSlot& Slot, std::string_view VarName, std::string&& T);
  // SetVar(VarName, T, true) with T copied straight into its row: for the
  // parameters a call binds, without a text made for each.
  void SetPlainVar(std::string_view VarName, std::string_view T);
  // SetPlainVar of a name the caller knows no live row holds, already as a row
  // keeps it (no blanks around it, no trailing "$", not empty): the row is
  // added without looking for the name. For the rows a call binds into its own
  // fresh scope.
  void AddPlainVar(std::string_view VarName, std::string_view T);
  // The rows a call binds into its own fresh scope, each added as AddPlainVar
  // adds it (names as rows keep them, none held by a live row, no two alike).
  // Layout: a number the caller gives this very list of names and no other
  // (NewRowLayout). AddLaidOutRows writes only the values where the rows an
  // ended call left in the empty table still hold the names laid out under it,
  // and is false, changing nothing, where they do not; AddPlainRows adds the
  // rows by their names and lays them out. A value from the row NumbersFrom on
  // that is written as FormatNumber writes a whole number is kept as that
  // number too, as a calculation reads it: for the values a routine is likely
  // to calculate with.
  // With Pending, the first Pending rows laid out are the rows of the call's
  // parameter list (call_rows.h) and are left pending: Values are the rows
  // behind them.
  bool AddLaidOutRows(uint64_t Layout, std::span<const std::string_view> Values, size_t NumbersFrom,
                      size_t Pending = 0);
  void AddPlainRows(uint64_t Layout, std::span<const std::string_view> Names,
                    std::span<const std::string_view> Values, size_t NumbersFrom);
  static uint64_t NewRowLayout();
  // The number of the layout of the rows laid out under Layout with a row of
  // the name behind them: one number for each layout and name.
  static uint64_t ExtendedLayout(uint64_t Layout, std::string_view Name);
  // Appends T to the value of an existing simple variable in place: what
  // SetVar(VarName, old value + T) stores when the system-variable writer leaves
  // the name at once, without copying the old value. The text grows with spare
  // room, so a text made by appends costs time linear in its length. False, and
  // nothing changed, when there is no such variable or the writer may take the
  // name (the name is taken as it stands: no blanks around it, no "$").
  bool AppendToVar(std::string_view VarName, std::string_view T);
  // The same onto the variable FindSimpleVar(Key, Slot) just found in this
  // table, when the brackets T holds (BracketsIn) are known already: a caller
  // that looked the variable up for reading and appends the same text on every
  // run neither looks it up nor scans T again. False, and nothing changed, when
  // Slot names no row of this table.
  bool AppendToFoundVar(const VarKey& Key, const VarSlot& Slot, std::string_view VarName,
                        std::string_view T, uint8_t TBrackets);
  // Which brackets a text holds (brackets::kOpen, kClose).
  static uint8_t BracketsIn(std::string_view Text);
  // Adds Value to the number a variable holds and returns the new value. A value
  // that is not a number stays and gives 0; a missing variable is created through
  // SetVar with Value and gives 0. A sum beyond the double's range raises the
  // overflow fault (6).
  float AddToVar(std::string_view VarName, double Value);
  // AddToVar with the name made ready for lookups (VarKey(VarName)) and the
  // slot it was last found in, for a loop that steps its counter on every pass,
  // as far as it runs nothing: the sum on a variable that exists, under a name
  // without blanks around it, given in Sum. False, and nothing changed, where
  // AddToVar by name must run (it may run the system-variable writer); the
  // caller then holds the context across that call. (A flag and a float given
  // back together went through memory and stalled every pass of a loop.)
  bool AddToExistingVar(const VarKey& Key, VarSlot& Slot, std::string_view VarName, double Value,
                        float& Sum);

  // The simple variables in the order of their first assignment.
  std::span<const SimpleVar> Vars() const {
    ShowPendingRows();
    return LiveRows();
  }
  // Whether the context holds no simple variable, none pending either.
  bool HoldsNoVars() const { return varCount_ == 0; }
  std::span<const PictureVar> PictureVars() const { return pictures_; }

  // The simple variables in the serialised form (serial_form.h), in table order,
  // names as stored.
  std::string Serialized() const;
  // Replaces the simple variables by the entries of a serialised text, names as
  // they stand (of two equal names the first is found). A text the form does not
  // accept changes nothing. Picture and structured variables, parameters and
  // run-time values stay.
  void Serialized(std::string_view VarsSerial);

  // The simple variables set aside by a save; empty when nothing is saved.
  struct SavedSet {
    std::vector<SimpleVar> vars;
  };
  // Flag -1 empties the context (InitVars; the saved set stays); 1 sets the simple
  // variables aside, replacing what was saved before, and empties them; any other
  // value brings the saved ones back in place of the current ones and empties the
  // saved set, and does nothing at all when nothing is saved. The variables
  // named in Ausnahmen (separated by ","; at most 99, an empty item ends the list,
  // blanks around a name are ignored) keep the values they had before: they are
  // assigned again afterwards through SetVar, so a missing one is created empty.
  // VarMask is carried and not used.
  void PushPopVariablen(int16_t Flag, std::string_view Ausnahmen, std::string_view VarMask = {});
  void PushPopVariablenEx(int16_t Flag, std::string_view Ausnahmen, SavedSet& saved,
                          std::string_view VarMask = {});

  StructuredVars<clStack>& Stacks() { return Reached(stacks_); }
  StructuredVars<clVariablen>& Arrays() { return Reached(arrays_); }
  StructuredVars<clStruct>& Records() { return Reached(records_); }
  StructuredVars<clFlags>& FlagSets() { return Reached(flagSets_); }

  // Index 0 to 3; any other raises the subscript fault (9).
  const std::string& RuntimeVar(int32_t Index) const;
  void RuntimeVar(int32_t Index, std::string Value);

  // Removes the parameter list of a call; a missing one is ignored.
  void KillParaValues(std::string_view ID);

 private:
  // The rows of a call's parameter list left pending (AddLaidOutRows) are
  // written from the list now, where they stand; nothing else moves. Const:
  // the first reader that may see them writes them.
  void ShowPendingRows() const {
    if (pendingRows_ != 0) [[unlikely]] WritePendingRows();
  }
  void WritePendingRows() const;
  // True, with the pending rows written, when a name missing from the rows
  // shown may be one of them.
  bool ShowsPendingRowsFor(std::string_view name) const;
  // The row of a name in a table searched row by row; varCount_ when none.
  size_t ScannedRow(std::string_view name) const;
  // Whether a store under a prepared name may write its row in place, running
  // nothing.
  static bool StoresInPlace(const VarKey& Key, std::string_view VarName);
  // The existing row a store under a prepared name writes in place, running
  // nothing; nullptr where the store must go the way by name.
  SimpleVar* RowToWriteInPlace(const VarKey& Key, VarSlot& Slot, std::string_view VarName);
  // FindSimpleVar with a slot that does not name a row of this table.
  const SimpleVar* FindSimpleVarAgain(const VarKey& Key, VarSlot& Slot) const;
  // The index of a variable in its table; the table's size when there is none.
  size_t VarRow(std::string_view name) const;
  size_t PictureRow(std::string_view upperName) const;
  // AddToVar on a row found.
  static float AddToRow(SimpleVar& var, double Value);

  // Files names upper-cased under NoCaseHash, so a raw name and a VarKey find
  // the same entry.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return NoCaseHash()(name); }
    size_t operator()(const VarKey& key) const { return key.Hash(); }
  };
  struct KeyEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return EqualsNoCase(a, b); }
    bool operator()(const VarKey& key, std::string_view filed) const { return key.Name() == filed; }
    bool operator()(std::string_view filed, const VarKey& key) const { return key.Name() == filed; }
  };

  // Makes vars the table and files its names anew.
  void ReplaceVars(std::vector<SimpleVar> vars);
  // The table's rows, taken out whole; the table is left empty.
  std::vector<SimpleVar> TakeRows();
  std::span<SimpleVar> LiveRows() { return {rows_.data(), varCount_}; }
  std::span<const SimpleVar> LiveRows() const { return {rows_.data(), varCount_}; }
  // Stores T (a text moved in, or a view copied) under a name without its "$"
  // and blanks, the writer already passed; the row stored.
  template <class Text>
  SimpleVar& StoreVar(std::string_view name, Text&& T);
  // A row takes the name (in the case written now); a row laid out under a
  // layout that changes its name ends the layout.
  void Rename(SimpleVar& var, std::string_view name);
  // A row's value is replaced (Overwrite: by a text moved in, or a view
  // copied): the name as written now, a new stamp, its number to be read again.
  void Rewritten(SimpleVar& var, std::string_view name);
  template <class Text>
  void Overwrite(SimpleVar& var, std::string_view name, Text&& T);
  // Adds a row for a name no live row holds; the row added.
  template <class Text>
  SimpleVar& AddRow(std::string_view name, Text&& T);
  // True when the row holds the (upper-cased) name and no other row can.
  bool HoldsOnlyAt(size_t row, std::string_view upperName) const;
  // True when the slot's row lies among the live rows laid out as those the
  // slot found it among: it holds the name it held there, as its first row.
  [[gnu::always_inline]] bool LaidOutAlike(const VarSlot& slot) const {
    return slot.layout == layout_ && slot.row < laidOutRows_ && slot.row < varCount_ &&
           slot.row >= pendingRows_;
  }
  // True when the live rows are the rows laid out under layout_, all of them:
  // the table holds the names of that list and no other.
  bool OnlyLaidOut() const { return laidOutRows_ == varCount_ && layout_ != 0; }
  // True when the slot missed its name among live rows laid out as these are,
  // all of them: the name is missing here too. A routine's own variables and the
  // caller's it reads are looked for in each call's fresh scope first.
  [[gnu::always_inline]] bool MissesAlike(const VarSlot& slot) const {
    return slot.row == VarSlot::kNoRow && slot.layout == layout_ && slot.rows == varCount_ &&
           OnlyLaidOut();
  }
  // The slot for a row of this table (kNoRow: none) while it has varCount_ rows.
  VarSlot SlotAt(size_t row) const {
    const bool laidOut = row < laidOutRows_ || (row == VarSlot::kNoRow && OnlyLaidOut());
    return {tableId_, row, varCount_, laidOut ? layout_ : 0};
  }

  // Counted inline: a call's scope takes a new life and table identity when
  // it ends.
  static inline uint64_t lives_ = 0;
  static inline uint64_t tables_ = 0;
  static uint64_t NewLife() { return ++lives_; }
  uint64_t life_ = NewLife();
  // Whether the structured collections, the picture variables or the
  // run-time values may hold anything: a call's scope mostly holds none, and
  // emptying it need not look at them.
  bool reachedBeyondRows_ = false;
  template <class Collection>
  Collection& Reached(Collection& collection) {
    reachedBeyondRows_ = true;
    return collection;
  }
  // Rows are only ever appended or overwritten in place until the table is
  // emptied, which gives it a new identity.
  uint64_t tableId_ = NewTableId();
  static uint64_t NewTableId() { return ++tables_; }
  // The table is the first varCount_ rows. Rows past them are rows of an
  // emptied call scope, kept with the room of their texts for the rows of the
  // next call; nothing reads them.
  std::vector<SimpleVar> rows_;
  size_t varCount_ = 0;
  // The first pendingRows_ rows are the rows of a call's parameter list that
  // no reader has asked for yet: they hold their names laid out, not their
  // values, and no lookup finds them. The first reader that may see one writes
  // them all in place (ShowPendingRows): a lookup that misses a name they may
  // hold, a listing of the table, the list's removal, the table growing past
  // the rows searched one by one. They count towards kMaxSimpleVars.
  size_t pendingRows_ = 0;
  // The first laidOutRows_ rows (live or kept) hold the names of the list
  // laid out under layout_, in order: the rows a call bound (AddPlainRows, under
  // boundLayout_), then the rows the routine added behind them one by one, each
  // in the layout of the rows before it and its name (ExtendedLayout).
  uint64_t layout_ = 0;
  size_t laidOutRows_ = 0;
  uint64_t boundLayout_ = 0;
  // By row: the layout a row added behind laid-out rows made of the layout
  // before it, while the row keeps its name; the next call's routine adding the
  // same row finds it here.
  struct Extension {
    uint64_t from = 0;
    uint64_t to = 0;
  };
  std::vector<Extension> extensions_;
  // Takes the row just added behind the laid-out rows into the layout.
  void LayOutAdded(size_t row);
  // The same where the row's extension must be made anew.
  void LayOutAddedAnew(size_t row);
  void ForgetLayout();
  // Rows stored by name hold each name once; a table replaced whole (read from a
  // file) may hold one twice, and then the first row counts.
  bool namesUnique_ = true;
  // Upper-cased name -> index into rows_; the first row of a name. Empty while
  // the table is small enough to be searched row by row.
  std::unordered_map<std::string, size_t, KeyHash, KeyEqual> varIndex_;
  std::vector<PictureVar> pictures_;
  StructuredVars<clStack> stacks_;
  StructuredVars<clVariablen> arrays_;
  StructuredVars<clStruct> records_;
  StructuredVars<clFlags> flagSets_;
  std::array<std::string, kRuntimeVarCount> runtimeVars_;
  SavedSet saved_;
};

inline ScopeLink::ScopeLink(const std::shared_ptr<clVarContext>& context)
    : context_(context), life_(context ? context->Life() : 0) {}

inline std::shared_ptr<clVarContext> ScopeLink::lock() const {
  std::shared_ptr<clVarContext> context = context_.lock();
  if (context && context->Life() != life_) return nullptr;
  return context;
}

// A sum as the run time stores it: rounded to 15 decimals and written by
// FormatNumber, so 0.1 + 0.2 gives "0.3" (with the locale's separator). A sum that
// is not finite raises the overflow fault (6).
std::string FormatSum(double sum);

}  // namespace qz
