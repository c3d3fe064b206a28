#include "model/variables/var_context.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "model/variables/serial_form.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "platform/text/short_text.h"
#include "services/media_service.h"
#include "services/sysvar_service.h"
#include "services/window_service.h"

namespace qz {
namespace {

// The number to single precision; beyond its range the result is infinite (only
// the stored text carries the exact value).
float ToSingle(double value) {
  if (std::fabs(value) > std::numeric_limits<float>::max()) {
    return value < 0 ? -std::numeric_limits<float>::infinity()
                     : std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(value);
}

// Rounds to 15 decimals through their decimal text, as the pattern
// "0.###############" does.
double RoundTo15Decimals(double value) {
  // The largest finite double has 309 integral digits.
  char buffer[400];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 15);
  double rounded = value;
  std::from_chars(buffer, written.ptr, rounded);
  return rounded;
}

// The number of a variable's text, read as the locale's marks read it and kept
// until the text or the marks change. Out of line: a counter seldom needs it.
[[gnu::noinline]] bool ReadNumberOfText(SimpleVar& var) {
  const uint32_t marks = LocaleMarksGeneration();
  if (var.numberMarks != marks) {
    var.numeric = IsNumeric(var.Value);
    var.number = var.numeric ? StrToNumber(var.Value) : 0;
    var.numberMarks = marks;
  }
  return var.numeric;
}

// AddToVar's reading of a variable's number. Digits written for a whole number
// read as that number under any marks: a counter stepped on every pass is not
// read again.
bool ReadNumber(SimpleVar& var) { return var.wholeInText || ReadNumberOfText(var); }

// Adds one to the plain digits of a whole number: "199" becomes "200", the text
// FormatNumber writes for the next number. Inline (forced): a counting loop's
// counter steps here on every pass, and the call cost as much as the carry.
[[gnu::always_inline]] inline void CountOnInDigits(std::string& digits) {
  size_t at = digits.size();
  while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
  if (at == 0) {
    digits.insert(digits.begin(), '1');
  } else {
    ++digits[at - 1];
  }
}

// Notes beside a text just written as FormatNumber writes a whole number below
// 1e15 that it is that number, as every reading of the text gives it (and as
// ReadNumber, which may still read it, will find it).
void KeepWholeNumber(SimpleVar& var, double number) {
  var.number = number + 0.0;  // "0" reads as 0, never as -0: -0 + 0 is 0
  var.wholeInText = true;
  var.brackets = 0;
}

// True when the system-variable writer leaves the (upper-cased) name to the
// variables at once, without running anything.
bool LeftToVariablesUpper(std::string_view upperName) {
  const auto& leavesName = SysVars().LeavesName;
  return leavesName && leavesName(upperName);
}

bool LeftToVariables(std::string_view name) { return LeftToVariablesUpper(UpperAnsi(name)); }

// The same for a prepared name the writer has not left for good yet.
[[gnu::noinline]] bool LeftToVariablesAsked(const VarKey& key) {
  const SysVarService& sysVars = SysVars();
  if (!sysVars.LeavesName || !sysVars.LeavesName(key.Name())) return false;
  if (sysVars.LeavesNameForGood && sysVars.LeavesNameForGood(key.Name())) key.MarkLeftForGood();
  return true;
}

// The same for a prepared name; an answer that holds for good is kept with it,
// and a store on every pass then only reads it.
bool LeftToVariables(const VarKey& key) { return key.LeftForGood() || LeftToVariablesAsked(key); }

// The most room a value keeps for a text of a quarter of it or less written
// over it: a variable that took a line of a megabyte once and short lines after
// it gives that room back.
constexpr size_t kLargestIdleRoom = 64 * 1024;

// Whether a text of `size` characters written over the value would leave most of
// a large room idle.
[[gnu::always_inline]] inline bool LeavesRoomIdle(const std::string& value, size_t size) {
  return value.capacity() > kLargestIdleRoom && size <= value.capacity() / 4;
}

// A text of another length copied over a value, which takes room of the text's
// length for it when its own would stay mostly idle. The text may view the value.
[[gnu::always_inline]] inline void CopyOver(std::string& value, std::string_view text) {
  if (LeavesRoomIdle(value, text.size())) [[unlikely]] {
    std::string(text).swap(value);
    return;
  }
  value = text;
}

// Writes a text over a kept row's value. A call in a loop binds values as long
// as the last call's into the same rows: moved over them in place, without the
// general assignment's checks. A text that views the value itself starts at its
// start or further on, so it is moved as it reads.
[[gnu::always_inline]] inline void WriteOver(std::string& value, std::string_view text) {
  if (text.size() != value.size()) {
    CopyOver(value, text);
    return;
  }
  MoveText(value.data(), text.data(), text.size());
}

// A short text moved in as long as the value is copied into the value's room
// (a number stored over the last one in a loop): a few characters cost less
// than taking the text's room. Any other is moved in whole; a short one moved
// over a large room would be copied into that room, which is given back.
[[gnu::always_inline]] inline void WriteOver(std::string& value, std::string&& text) {
  if (text.size() == value.size() && text.size() <= kShortText) {
    MoveText(value.data(), text.data(), text.size());
    return;
  }
  if (LeavesRoomIdle(value, text.size())) [[unlikely]] {
    std::string(std::move(text)).swap(value);
    return;
  }
  value = std::move(text);
}

// A small whole number as the value of a new row: written straight into the
// room of a row an ended call left, as FormatNumber writes it, and made a text
// of its own only for a row the table makes anew.
struct WholeNumberValue {
  double number;
  explicit(false) operator std::string() const { return FormatNumber(number); }
};

void WriteOver(std::string& value, WholeNumberValue whole) {
  if (LeavesRoomIdle(value, 0)) [[unlikely]]
    std::string().swap(value);
  FormatNumberInto(whole.number, value);
}

// Writes a whole number below 1e15 as FormatNumber writes it and keeps it
// beside the text. One more than the number from 0 on the text held is a carry
// through its digits ("199" becomes "200"), not a new text.
[[gnu::always_inline]] inline void WriteWholeNumber(SimpleVar& var, double number) {
  if (var.wholeInText && var.number >= 0 && number == var.number + 1) {
    CountOnInDigits(var.Value);
  } else {
    FormatNumberInto(number, var.Value);
  }
  KeepWholeNumber(var, number);
}

// Writes a sum that is no small whole number as FormatSum writes it; raises,
// changing nothing, when it is not finite.
[[gnu::noinline]] float WriteSum(SimpleVar& var, double sum) {
  var.Value = FormatSum(sum);
  var.stamp = NewValueStamp();
  var.wholeInText = false;
  var.brackets = 0;  // a number
  // FormatSum writes a number that IsNumeric reads under the same marks.
  var.number = StrToNumber(var.Value);
  return ToSingle(var.number);
}

// A row keeps the case of the name its value was last written under; a store
// in a loop names it alike each time, and comparing is cheaper than copying.
[[gnu::always_inline]] inline bool NameDiffers(const SimpleVar& var, std::string_view name) {
  return !SameText(var.Name, name);
}

// True when a text is exactly what FormatNumber writes for a whole number below
// 1e15 ("0", "-12"; not "+1", "012", "-0", sixteen digits), with the number.
// Most texts that are no such number fail at their first character.
[[gnu::always_inline]] inline bool ReadsAsWholeNumber(std::string_view text, double& number) {
  const char* const from = text.data();
  const size_t size = text.size();
  const bool negative = size != 0 && from[0] == '-';
  const size_t first = negative ? 1 : 0;
  // One to fifteen digits, no leading zero.
  if (size - first - 1 >= 15 || (from[first] == '0' && size != 1)) return false;
  int64_t value = 0;
  for (size_t at = first; at < size; ++at) {
    const auto digit = static_cast<unsigned>(from[at] - '0');
    if (digit > 9) return false;
    value = value * 10 + static_cast<int64_t>(digit);
  }
  number = static_cast<double>(negative ? -value : value);
  return true;
}

// WriteOver of a row's value (started anew) that notes beside it whether the
// value is a whole number as FormatNumber writes it, as a calculation reads it.
// Inline: a call binds its parameters' values here, and the digits of a short
// value are read from the row once it is written.
[[gnu::always_inline]] inline void WriteOverNotingNumber(SimpleVar& var, std::string_view text) {
  std::string& value = var.Value;
  WriteOver(value, text);
  double number = 0;
  if (ReadsAsWholeNumber(value, number)) KeepWholeNumber(var, number);
}

bool ScansVarRows(size_t rows) { return rows <= kScannedVarRows; }

// The first row from `first` on named so (compared without regard to case);
// the table's size when there is none.
size_t ScannedVarRow(std::span<const SimpleVar> rows, std::string_view name, size_t first) {
  for (size_t row = first; row < rows.size(); ++row) {
    // Names of another length are passed over without a call.
    if (rows[row].Name.size() == name.size() && EqualsNoCase(rows[row].Name, name)) return row;
  }
  return rows.size();
}

// A name without blanks around it, as nearly every name comes, stays as it is
// without a call.
std::string_view TrimmedName(std::string_view name) {
  if (name.empty() || (name.front() != ' ' && name.back() != ' ')) return name;
  return TrimBlanks(name);
}

// Empties a collection; one that is empty already is left alone.
template <class Collection>
void ClearUnlessEmpty(Collection& collection) {
  if (!collection.empty()) collection.Clear();
}

// Files the rows from the first one on under their upper-cased names; of two
// equal names the first row stays filed.
template <class Index>
void IndexVarRows(std::span<const SimpleVar> rows, size_t first, Index& index) {
  for (size_t row = first; row < rows.size(); ++row) index.emplace(UpperAnsi(rows[row].Name), row);
}

}  // namespace

VarKey::VarKey(std::string_view name)
    : upper_(UpperAnsi(TrimBlanks(name))), hash_(NoCaseHash()(upper_)) {}

std::string FormatSum(double sum) {
  if (!std::isfinite(sum)) RaiseError(err::kOverflow);
  // A whole number below 1e15 has no decimals to round.
  if (IsSmallWholeNumber(sum)) return FormatNumber(sum);
  return FormatNumber(RoundTo15Decimals(sum));
}

// A row's value is replaced: it takes the name in the case written now and a
// new stamp, and its number is to be read again.
[[gnu::always_inline]] inline void clVarContext::Rewritten(SimpleVar& var, std::string_view name) {
  // A store on every pass names the row alike: compared here, without a call.
  if (NameDiffers(var, name)) [[unlikely]]
    Rename(var, name);
  var.numberMarks = 0;
  var.stamp = NewValueStamp();
}

// A row's value replaced by a text (moved in, or a view copied).
template <class Text>
void clVarContext::Overwrite(SimpleVar& var, std::string_view name, Text&& T) {
  Rewritten(var, name);
  WriteOver(var.Value, std::forward<Text>(T));
  var.wholeInText = false;
  var.brackets = brackets::kUnknown;
}

void clVarContext::Rename(SimpleVar& var, std::string_view name) {
  if (!NameDiffers(var, name)) return;
  var.Name.assign(name);
  // The rows laid out no longer hold the names of their layout.
  const auto row = static_cast<size_t>(&var - rows_.data());
  if (row < laidOutRows_) laidOutRows_ = 0;
  if (row < extensions_.size()) extensions_[row] = {};
}

void clVarContext::ForgetLayout() {
  laidOutRows_ = 0;
  extensions_.clear();
}

// Inline: a routine adds its own variables behind its bound rows on every
// call, and the row's extension is there from the call before.
[[gnu::always_inline]] inline void clVarContext::LayOutAdded(size_t row) {
  if (row < extensions_.size()) [[likely]] {
    const Extension& extension = extensions_[row];
    if (extension.to != 0 && extension.from == layout_) [[likely]] {
      layout_ = extension.to;
      laidOutRows_ = row + 1;
      return;
    }
  }
  LayOutAddedAnew(row);
}

void clVarContext::LayOutAddedAnew(size_t row) {
  if (row >= extensions_.size()) extensions_.resize(row + 1);
  Extension& extension = extensions_[row];
  extension = {layout_, ExtendedLayout(layout_, rows_[row].Name)};
  layout_ = extension.to;
  laidOutRows_ = row + 1;
}

uint64_t clVarContext::NewRowLayout() {
  static uint64_t layouts = 0;
  return ++layouts;
}

uint64_t clVarContext::ExtendedLayout(uint64_t Layout, std::string_view Name) {
  // One number for each layout and name, whichever scope asks: a slot finds a
  // routine's own variable in the scope of any of its calls. Names made at run
  // time could grow the list without end; started afresh, it gives new numbers.
  constexpr size_t kMaxExtensions = 4096;
  thread_local std::unordered_map<std::string, uint64_t> extended;
  if (extended.size() >= kMaxExtensions) extended.clear();
  std::string key(sizeof Layout, '\0');
  std::memcpy(key.data(), &Layout, sizeof Layout);
  key.append(Name);
  const auto [entry, added] = extended.try_emplace(std::move(key), 0);
  if (added) entry->second = NewRowLayout();
  return entry->second;
}

void clVarContext::InitVars() {
  rows_.clear();
  ForgetLayout();
  varCount_ = 0;
  pendingRows_ = 0;
  namesUnique_ = true;
  varIndex_.clear();
  tableId_ = NewTableId();
  pictures_.clear();
  ParaValues.Clear();
  stacks_.Clear();
  arrays_.Clear();
  records_.Clear();
  flagSets_.Clear();
  runtimeVars_ = {};
  Windows().ResetDragDrop();
}

void clVarContext::InitCols() {
  ParentContext.reset();
  InitVars();
}

void clVarContext::EmptyForReuse() {
  life_ = NewLife();
  ParentContext.reset();
  LVParentContext.reset();
  // A scope that held many variables gives its room back rather than keep it.
  if (ScansVarRows(varCount_)) {
    // Pending rows hold what they held when their room was last looked at.
    for (SimpleVar& var : LiveRows().subspan(pendingRows_)) {
      if (var.Value.capacity() > kKeptValueRoom) std::string().swap(var.Value);
    }
  } else {
    rows_ = {};
    ForgetLayout();
    varIndex_ = {};
  }
  varCount_ = 0;
  pendingRows_ = 0;
  namesUnique_ = true;
  tableId_ = NewTableId();
  ClearUnlessEmpty(ParaValues);
  if (!saved_.vars.empty()) saved_ = {};
  if (!std::exchange(reachedBeyondRows_, false)) return;
  pictures_.clear();
  ClearUnlessEmpty(stacks_);
  ClearUnlessEmpty(arrays_);
  ClearUnlessEmpty(records_);
  ClearUnlessEmpty(flagSets_);
  for (std::string& value : runtimeVars_) value.clear();
}

bool clVarContext::GetImgVar(std::string_view VarName) const {
  const size_t row = PictureRow(UpperAnsi(VarName));
  if (row == pictures_.size()) return false;
  Windows().SetServicePicture(pictures_[row].Picture);
  return true;
}

bool clVarContext::SetImgVar(std::string_view VarName, const std::string& PicName) {
  std::string name = UpperAnsi(VarName);
  if (PicName.empty()) {
    // Clearing loads nothing: an empty name would load a picture of the window.
    const size_t row = PictureRow(name);
    if (row != pictures_.size()) pictures_[row].Picture = SharedPicture();
    return true;
  }
  int32_t colour = -1;
  int16_t flag = 0;
  if (!Media().LoadPictureByName(PicName, colour, flag)) return false;
  // Looked up after the load: a pseudo-picture reads picture variables meanwhile.
  const size_t row = PictureRow(name);
  if (row == pictures_.size()) {
    reachedBeyondRows_ = true;
    pictures_.push_back(PictureVar{std::move(name), SharedPicture()});
  }
  pictures_[row].Picture = Windows().ServicePicture();
  return true;
}

std::string clVarContext::GetVar(std::string_view VarName) const {
  const size_t row = VarRow(TrimmedName(VarName));
  return row == varCount_ ? std::string() : rows_[row].Value;
}

const std::string* clVarContext::FindVar(const VarKey& Key) const {
  const SimpleVar* var = FindSimpleVar(Key);
  return var ? &var->Value : nullptr;
}

const std::string* clVarContext::FindVar(const VarKey& Key, VarSlot& Slot) const {
  const SimpleVar* var = FindSimpleVar(Key, Slot);
  return var ? &var->Value : nullptr;
}

const SimpleVar* clVarContext::FindSimpleVarAgain(const VarKey& Key, VarSlot& Slot) const {
  if (Slot.table == tableId_) {
    if (Slot.rows == varCount_) return nullptr;
  } else if (Slot.layout != 0 && MissesAlike(Slot)) {
    Slot = SlotAt(VarSlot::kNoRow);
    return nullptr;
  } else if ((Slot.layout != 0 && LaidOutAlike(Slot)) || HoldsOnlyAt(Slot.row, Key.Name())) {
    Slot = SlotAt(Slot.row);
    return &rows_[Slot.row];
  }
  const SimpleVar* var = FindSimpleVar(Key);
  Slot = SlotAt(var ? static_cast<size_t>(var - rows_.data()) : VarSlot::kNoRow);
  return var;
}

bool clVarContext::HoldsOnlyAt(size_t row, std::string_view upperName) const {
  return namesUnique_ && row < varCount_ && row >= pendingRows_ &&
         rows_[row].Name.size() == upperName.size() && EqualsNoCase(rows_[row].Name, upperName);
}

const SimpleVar* clVarContext::FindSimpleVar(const VarKey& Key) const {
  if (ScansVarRows(varCount_)) {
    const size_t row = ScannedRow(Key.Name());
    return row == varCount_ ? nullptr : &rows_[row];
  }
  const auto found = varIndex_.find(Key);
  return found == varIndex_.end() ? nullptr : &rows_[found->second];
}

uint8_t clVarContext::BracketsIn(std::string_view Text) {
  uint8_t found = 0;
  if (Text.find('[') != std::string_view::npos) found |= brackets::kOpen;
  if (Text.find(']') != std::string_view::npos) found |= brackets::kClose;
  return found;
}

bool clVarContext::AppendToVar(std::string_view VarName, std::string_view T) {
  const VarKey key(VarName);
  VarSlot slot;
  return FindSimpleVar(key, slot) && AppendToFoundVar(key, slot, VarName, T, BracketsIn(T));
}

bool clVarContext::AppendToFoundVar(const VarKey& Key, const VarSlot& Slot,
                                    std::string_view VarName, std::string_view T,
                                    uint8_t TBrackets) {
  // The key holds no blanks around the name; a name with them is none.
  if (Slot.table != tableId_ || Slot.row >= varCount_ || VarName.empty() ||
      Key.Name().size() != VarName.size() || !LeftToVariables(Key)) {
    return false;
  }
  SimpleVar& var = rows_[Slot.row];
  if (!(var.brackets & brackets::kUnknown)) var.brackets |= TBrackets;
  Rename(var, VarName);
  var.Value.append(T);
  var.numberMarks = 0;
  var.wholeInText = false;
  var.stamp = NewValueStamp();
  return true;
}

void clVarContext::SetVar(std::string_view VarName, std::string T, bool NoSpecial,
                          std::string_view OriginalValue) {
  const std::string_view trimmed = TrimmedName(VarName);
  if (trimmed.empty()) return;
  if (NoSpecial) {
    StoreVar(trimmed, std::move(T));
    return;
  }
  // A name the writer leaves at once is stored without offering it; one the
  // writer is offered is upper-cased once for both.
  const std::string upperName = UpperAnsi(VarName);
  if (LeftToVariablesUpper(upperName)) {
    StoreVar(trimmed, std::move(T));
    return;
  }
  std::string name(trimmed);
  std::string original(OriginalValue);
  if (SysVars().SetSysVar(upperName, T, name, original)) return;
  StoreVar(name, std::move(T));
}

void clVarContext::SetNumber(std::string_view VarName, double Number,
                             std::string_view OriginalValue) {
  const std::string_view trimmed = TrimmedName(VarName);
  if (!IsSmallWholeNumber(Number) || trimmed.empty() || !LeftToVariables(VarName)) {
    SetVar(VarName, FormatNumber(Number), false, OriginalValue);
    return;
  }
  std::string_view name = trimmed;
  if (name.ends_with('$')) name.remove_suffix(1);
  const size_t row = VarRow(name);
  if (row == varCount_) {
    // A new row under the name just looked for: nothing has run since.
    KeepWholeNumber(AddRow(name, FormatNumber(Number)), Number);
    return;
  }
  SimpleVar& var = rows_[row];
  WriteWholeNumber(var, Number);
  Rewritten(var, name);
}

// Inline, as what it asks is asked on every store in a loop.
[[gnu::always_inline]] inline bool clVarContext::StoresInPlace(const VarKey& Key,
                                                               std::string_view VarName) {
  // A name with blanks around it or a "$" to drop, or a name the writer may
  // take: the general way.
  return !VarName.empty() && Key.Name().size() == VarName.size() && !VarName.ends_with('$') &&
         LeftToVariables(Key);
}

[[gnu::always_inline]] inline SimpleVar* clVarContext::RowToWriteInPlace(const VarKey& Key,
                                                                         VarSlot& Slot,
                                                                         std::string_view VarName) {
  // A new row: the general way too.
  if (!StoresInPlace(Key, VarName)) return nullptr;
  const SimpleVar* found = FindSimpleVar(Key, Slot);
  return found ? &rows_[static_cast<size_t>(found - rows_.data())] : nullptr;
}

bool clVarContext::SetNumberInPlace(const VarKey& Key, VarSlot& Slot, std::string_view VarName,
                                    double Number) {
  // A number to format: the general way.
  if (!IsSmallWholeNumber(Number) || !StoresInPlace(Key, VarName)) return false;
  if (const SimpleVar* found = FindSimpleVar(Key, Slot)) {
    SimpleVar& var = rows_[static_cast<size_t>(found - rows_.data())];
    WriteWholeNumber(var, Number);
    Rewritten(var, VarName);
    return true;
  }
  // A new row as SetNumber makes it: a function's own variables are made anew
  // in its fresh scope on every call.
  KeepWholeNumber(AddRow(VarName, WholeNumberValue{Number}), Number);
  return true;
}

bool clVarContext::SetVarInPlace(const VarKey& Key, VarSlot& Slot, std::string_view VarName,
                                 std::string&& T) {
  SimpleVar* var = RowToWriteInPlace(Key, Slot, VarName);
  if (!var) return false;
  Overwrite(*var, VarName, std::move(T));
  return true;
}

void clVarContext::SetPlainVar(std::string_view VarName, std::string_view T) {
  const std::string_view trimmed = TrimmedName(VarName);
  if (!trimmed.empty()) StoreVar(trimmed, T);
}

template <class Text>
SimpleVar& clVarContext::StoreVar(std::string_view name, Text&& T) {
  if (name.ends_with('$')) name.remove_suffix(1);
  // Looked up only now: the writer may have run script code that assigned variables.
  const size_t row = VarRow(name);
  if (row < varCount_) {
    SimpleVar& var = rows_[row];
    Overwrite(var, name, std::forward<Text>(T));
    return var;
  }
  return AddRow(name, std::forward<Text>(T));
}

void clVarContext::AddPlainVar(std::string_view VarName, std::string_view T) { AddRow(VarName, T); }

bool clVarContext::AddLaidOutRows(uint64_t Layout, std::span<const std::string_view> Values,
                                  size_t NumbersFrom, size_t Pending) {
  const size_t rows = Pending + Values.size();
  // The rows the routine added behind the bound rows are laid out again as it
  // adds them.
  if (varCount_ != 0 || Layout != boundLayout_ || rows > laidOutRows_) return false;
  layout_ = Layout;
  laidOutRows_ = rows;
  for (size_t value = 0; value < Values.size(); ++value) {
    SimpleVar& kept = rows_[Pending + value];
    kept.StartAnew();
    if (value < NumbersFrom) {
      WriteOver(kept.Value, Values[value]);
    } else {
      WriteOverNotingNumber(kept, Values[value]);
    }
  }
  varCount_ = rows;
  pendingRows_ = Pending;
  return true;
}

void clVarContext::AddPlainRows(uint64_t Layout, std::span<const std::string_view> Names,
                                std::span<const std::string_view> Values, size_t NumbersFrom) {
  const bool fromEmpty = varCount_ == 0;
  for (size_t row = 0; row < Names.size(); ++row) {
    SimpleVar& added = AddRow(Names[row], Values[row]);
    if (row >= NumbersFrom) WriteOverNotingNumber(added, added.Value);
  }
  if (fromEmpty && ScansVarRows(Names.size())) {
    ForgetLayout();
    layout_ = Layout;
    boundLayout_ = Layout;
    laidOutRows_ = Names.size();
  }
}

template <class Text>
SimpleVar& clVarContext::AddRow(std::string_view name, Text&& T) {
  if (varCount_ >= static_cast<size_t>(kMaxSimpleVars)) RaiseError(err::kOverflow);
  if (varCount_ < rows_.size()) {
    // A row an ended scope left, made over in the room of its texts. A call
    // in a loop binds the same names in the same rows: the name is there.
    SimpleVar& kept = rows_[varCount_];
    if (NameDiffers(kept, name)) [[unlikely]]
      Rename(kept, name);
    WriteOver(kept.Value, std::forward<Text>(T));
    kept.StartAnew();
  } else {
    if (rows_.empty() && rows_.capacity() < kScannedVarRows) rows_.reserve(kScannedVarRows);
    // Within its room the table does not move, so the row is made in place.
    if (rows_.size() == rows_.capacity()) {
      // Made before the table moves: the name may view a text inside the table.
      SimpleVar added{std::string(name), std::string(std::forward<Text>(T))};
      rows_.push_back(std::move(added));
    } else {
      SimpleVar& added = rows_.emplace_back();
      added.Name.assign(name);
      added.Value = std::forward<Text>(T);
    }
  }
  ++varCount_;
  // A routine adds its own variables behind the rows its call bound, in the
  // same order on every call: they are laid out too.
  if (laidOutRows_ != 0 && laidOutRows_ == varCount_ - 1 && ScansVarRows(varCount_)) {
    LayOutAdded(laidOutRows_);
  }
  if (!ScansVarRows(varCount_)) {
    // The index files every row: the pending ones are written first.
    ShowPendingRows();
    IndexVarRows(LiveRows(), ScansVarRows(varCount_ - 1) ? 0 : varCount_ - 1, varIndex_);
  }
  return rows_[varCount_ - 1];
}

float clVarContext::AddToVar(std::string_view VarName, double Value) {
  const std::string_view name = TrimmedName(VarName);
  if (name.empty()) return 0;
  const size_t row = VarRow(name);
  if (row == varCount_) {
    SetVar(name, FormatSum(Value));
    return 0;
  }
  return AddToRow(rows_[row], Value);
}

bool clVarContext::AddToExistingVar(const VarKey& Key, VarSlot& Slot, std::string_view VarName,
                                    double Value, float& Sum) {
  // A name with blanks around it or a missing variable: the general way.
  if (VarName.empty() || Key.Name().size() != VarName.size()) return false;
  const SimpleVar* found = FindSimpleVar(Key, Slot);
  if (!found) return false;
  Sum = AddToRow(rows_[static_cast<size_t>(found - rows_.data())], Value);
  return true;
}

// Inline: a counting loop steps its counter here on every pass.
[[gnu::always_inline]] inline float clVarContext::AddToRow(SimpleVar& var, double Value) {
  if (!ReadNumber(var)) return 0;
  const double sum = var.number + Value;
  // A small whole sum, a counting loop's, is written into the text's own room;
  // below 1e15 it lies well inside the single range.
  if (!IsSmallWholeNumber(sum)) return WriteSum(var, sum);
  WriteWholeNumber(var, sum);
  var.stamp = NewValueStamp();
  return static_cast<float>(var.number);
}

std::string clVarContext::Serialized() const {
  ShowPendingRows();
  std::vector<SerialEntry> serial;
  serial.reserve(varCount_);
  for (const SimpleVar& var : LiveRows()) serial.push_back({var.Name, var.Value});
  return WriteSerial(serial);
}

void clVarContext::Serialized(std::string_view VarsSerial) {
  const auto serial = ReadSerial(VarsSerial);
  if (!serial) return;
  std::vector<SimpleVar> vars;
  vars.reserve(serial->size());
  for (const SerialEntry& entry : *serial) {
    vars.push_back(SimpleVar{std::string(entry.Name), std::string(entry.Value)});
  }
  ReplaceVars(std::move(vars));
}

void clVarContext::ReplaceVars(std::vector<SimpleVar> vars) {
  rows_ = std::move(vars);
  ForgetLayout();
  varCount_ = rows_.size();
  pendingRows_ = 0;
  namesUnique_ = varCount_ < 2;
  // Rows no longer hold what slots found in them before.
  tableId_ = NewTableId();
  varIndex_.clear();
  if (ScansVarRows(varCount_)) return;
  varIndex_.reserve(varCount_);
  IndexVarRows(LiveRows(), 0, varIndex_);
}

std::vector<SimpleVar> clVarContext::TakeRows() {
  ShowPendingRows();
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(varCount_), rows_.end());
  std::vector<SimpleVar> taken = std::move(rows_);
  ReplaceVars({});
  return taken;
}

const std::string& clVarContext::RuntimeVar(int32_t Index) const {
  if (Index < 0 || Index >= kRuntimeVarCount) RaiseError(err::kSubscript);
  return runtimeVars_[static_cast<size_t>(Index)];
}

void clVarContext::RuntimeVar(int32_t Index, std::string Value) {
  if (Index < 0 || Index >= kRuntimeVarCount) RaiseError(err::kSubscript);
  reachedBeyondRows_ = true;
  runtimeVars_[static_cast<size_t>(Index)] = std::move(Value);
}

void clVarContext::KillParaValues(std::string_view ID) {
  // The pending rows are written from the list they stand for before it goes.
  ShowPendingRows();
  ParaValues.Remove(ID);
}

size_t clVarContext::ScannedRow(std::string_view name) const {
  const size_t row = ScannedVarRow(LiveRows(), name, pendingRows_);
  if (row != varCount_ || pendingRows_ == 0 || !ShowsPendingRowsFor(name)) return row;
  return ScannedVarRow(LiveRows(), name, 0);
}

size_t clVarContext::VarRow(std::string_view name) const {
  if (ScansVarRows(varCount_)) return ScannedRow(name);
  const auto found = varIndex_.find(name);
  return found == varIndex_.end() ? varCount_ : found->second;
}

size_t clVarContext::PictureRow(std::string_view upperName) const {
  const auto found = std::find_if(pictures_.begin(), pictures_.end(),
                                  [&](const PictureVar& var) { return var.Name == upperName; });
  return static_cast<size_t>(found - pictures_.begin());
}

}  // namespace qz
