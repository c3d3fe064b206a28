#include "core/substitution/substitution.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/run/dispatch.h"
#include "core/run/run_preparation.h"
#include "core/substitution/calls_along.h"
#include "core/substitution/escapes.h"
#include "core/substitution/plain_value.h"
#include "core/substitution/prepared_text.h"
#include "core/substitution/reference_parts.h"
#include "core/substitution/reference_resolution.h"
#include "core/substitution/substitution_state.h"
#include "core/substitution/variable_references.h"
#include "core/views/view_registry.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "platform/raised_flag.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr size_t kNone = std::string::npos;

// The largest room a text keeps once its expansion has ended.
constexpr size_t kLargestKeptRoom = 256;

[[gnu::noinline]] std::string& AddText(SubstitutionState& state) {
  state.texts.push_back(std::make_unique<std::string>());
  return *state.texts[state.textsInUse++];
}

std::string& TakeText(SubstitutionState& state) {
  if (state.textsInUse == state.texts.size()) [[unlikely]]
    return AddText(state);
  return *state.texts[state.textsInUse++];
}

void GiveBackText(SubstitutionState& state, std::string& text) {
  if (text.capacity() > kLargestKeptRoom) {
    std::string().swap(text);
  } else {
    text.clear();
  }
  --state.textsInUse;
}

// True when the value is the reference itself, "[" + name + "]". Inline: asked
// of every function's result in a loop, which hardly ever is.
[[gnu::always_inline]] inline bool ReproducesReference(std::string_view value,
                                                       std::string_view name) {
  return value.size() == name.size() + 2 && value.front() == '[' && value.back() == ']' &&
         EqualsNoCase(value.substr(1, name.size()), name);
}

// The part of a text from `start` on, at most `length` long; empty past its end.
// Inline, without the library's check that throws: a calculated line takes its
// operands and its call's arguments this way on every pass.
std::string_view PartOf(std::string_view text, size_t start, size_t length = kNone) {
  if (start > text.size()) return {};
  return {text.data() + start, std::min(length, text.size() - start)};
}

// A slot filled with a value as it stands. Digits are read here, as the steps
// would read them, so that the steps take the number without a call of their own.
void FillSlot(SlotValue& filled, std::string_view text) {
  filled.text = text;
  if (!text.empty() && text.front() >= '0' && text.front() <= '9') {
    filled.whole = WholeNumberText(text);
  }
}

// Whether a text holds a "]". A function's result read on every pass is short:
// a plain loop beats a search, which is taken for a long one.
[[gnu::always_inline]] inline bool HoldsClosingBracket(std::string_view text) {
  constexpr size_t kLooked = 32;
  if (text.size() > kLooked) return text.find(']') != kNone;
  return std::any_of(text.begin(), text.end(), [](char c) { return c == ']'; });
}

// Whether a whole-text call's value is the whole expansion: a value the scan
// places as it is (neither empty without a failure, nor its own reference), with
// nothing before or after it and nothing in it to scan again.
bool WholeCallStands(const PreparedEnclosing& call, const std::string& value, bool failed,
                     const std::string& args) {
  if ((value.empty() && !failed) || ReproducesReference(value, call.parts.name)) return false;
  const bool final = args.ends_with('$') || call.parts.upperReference.ends_with('$');
  return value.size() <= kMaxExpandedLength && (final || !HoldsClosingBracket(value));
}

// Puts the current window back when a window selection inside the reference
// switched it, however the reference ends.
class SavedViewRestorer {
 public:
  explicit SavedViewRestorer(const Reference& ref) : ref_(ref) {}
  ~SavedViewRestorer() {
    if (ref_.savedView) Views().gCurrentView = *ref_.savedView;
  }
  SavedViewRestorer(const SavedViewRestorer&) = delete;
  SavedViewRestorer& operator=(const SavedViewRestorer&) = delete;

 private:
  const Reference& ref_;
};

// The scan over one text. The text is out_ + (pending_ reversed) + input_ from
// inPos_: out_ holds everything before the "]" under work, pending_ the values
// that are scanned again (reversed, so that putting one in front of the rest is
// an append) and input_ the rest of the original text. A replacement therefore
// costs the length of its reference and value, not of the whole text, and the
// expansion stays linear in the text's length.
//
// Positions follow the classic scan: the search for the next "]" starts at
// scanPos_ (everything before it is done), and a final value that begins at
// finalStart_ owns the "[" inside it.
//
// A prepared text brings its references. While nothing scanned again stands
// between the scan and the next of them (pending_ is empty and the scan is not
// behind a placed value), the scan would find exactly that reference, so it is
// taken as prepared instead of searched for and taken apart.
class Expansion {
 public:
  // Inline wherever an expansion starts: a line read on every pass makes one.
  [[gnu::always_inline]] Expansion(SubstitutionState& state, std::string_view text, bool query,
                                   const PreparedSubstitution* prepared)
      : state_(state),
        run_(Run()),
        preparation_(Preparation()),
        dispatch_(Dispatch()),
        scripts_(Scripts()),
        input_(text),
        out_(TakeText(state)),
        query_(query),
        prepared_(prepared) {}
  [[gnu::always_inline]] ~Expansion() { GiveBackText(state_, out_); }
  Expansion(const Expansion&) = delete;
  Expansion& operator=(const Expansion&) = delete;
  std::string Expand();
  std::string AfterWholeCall(const std::string& value, bool failed, const std::string& args);
  CallCalculation CalculateAlongCalls(const PreparedExpression& calculation, double& number,
                                      std::string& expansion);
  CallCalculation GoOnAfterCalls(const CallsAlong& along, const PreparedExpression& calculation,
                                 double& number, std::string& expansion);

 private:
  // Where a calculation's operand stands in out_.
  struct PlacedOperand {
    size_t start;
    size_t length;
    bool whole;  // the value is the whole number `number`
    double number;
  };
  CallCalculation Calculated(const PreparedExpression& calculation, double& number,
                             std::string& expansion);
  bool WalkAlongCalls();
  bool PlaceCallsAlong(const CallsAlong& along);
  std::optional<bool> ReadAlong(const PreparedEnclosing& call, const std::string& args);
  bool SettleAlong(const PreparedEnclosing& call, const std::string& args,
                   std::string_view value, bool failed, size_t open);
  void NoteValue(size_t open, const SlotValue& value);
  // Appends a piece to out_ by its characters: the walk along calls appends a
  // few pieces for every call, and each append through a view's overload was a
  // call of its own.
  void AppendPiece(std::string_view piece) { out_.append(piece.data(), piece.size()); }
  void MakeRoom(size_t size);
  void NoteOperand(size_t open, bool goOn);
  std::string Scan();
  void ScanOn();
  size_t Length() const { return out_.size() + pending_.size() + (input_.size() - inPos_); }
  bool MoveInto(size_t position);
  bool FindClose();
  void DropClose();
  std::optional<size_t> FindOpen();
  const PreparedReference* TakePrepared();
  const PreparedEnclosing* TakeEnclosing();
  bool NoCloseLeft() const;
  bool ExpandScanned(size_t open);
  bool ExpandEnclosing(const PreparedEnclosing& enclosing);
  bool ExpandFound();
  bool ExpandKeyed(const PreparedEnclosing& enclosing, std::string_view content,
                   std::string_view key);
  bool ExpandNamed(const Reference& nameParts, const PreparedEnclosing* prepared,
                   PartsReader reader, std::string_view content, std::string_view args, size_t open,
                   bool markedFinal);
  bool ExpandReadByName(const Reference& nameParts, const PreparedEnclosing* prepared,
                        PartsReader reader, std::string_view content, std::string_view args,
                        size_t open, bool markedFinal);
  bool ReadAndSettle(const Reference& parts, PartsReader reader, FunctionCallSite* site,
                     std::string_view content, std::string_view args, size_t open,
                     bool markedFinal);
  // Inline: a call read along a calculation is a frame fewer on every level of
  // a recursion.
  [[gnu::always_inline]] inline std::string_view ReadNamed(PartsReader reader,
                                                    const Reference& parts,
                                                    std::string_view args,
                                                    FunctionCallSite* site, bool& failed,
                                                    std::string& own);
  bool SettleRead(const Reference& parts, std::string_view value, bool failed,
                  std::string_view content, size_t open, bool markedFinal);
  bool ExpandPreparedReference(const PreparedReference& ref, size_t open);
  bool ExpandTaken(Reference& taken, size_t open, bool markedFinal, bool categoryEmpty = false);
  bool Settle(size_t open, std::string_view value, std::string_view name, bool final);
  std::string Evaluate(Reference& ref, bool categoryEmpty);
  bool Place(size_t open, std::string_view value, bool final, bool mayHoldClose = true);
  std::string Result();

  // The states every reference consults, looked up once.
  SubstitutionState& state_;
  RunState& run_;
  PreparationState& preparation_;
  const DispatchTables& dispatch_;
  ScriptState& scripts_;
  std::string_view input_;
  size_t inPos_ = 0;
  std::string& out_;
  std::string pending_;
  const bool query_;
  size_t scanPos_ = 0;
  size_t finalStart_ = 0;
  const PreparedSubstitution* prepared_;
  size_t nextPrepared_ = 0;
  bool searched_ = false;  // the scan searched for a "]" or a "[" on its own
  // The enclosing reference the scan comes to next, and where its "[" stands in
  // out_, once it is there.
  size_t nextEnclosing_ = 0;
  size_t enclosingOpen_ = kNone;
  // For a calculation: where the values of the references outside enclosing ones
  // and of the enclosing ones were placed, in order, while each went straight
  // into out_ where its reference stood.
  PlacedOperand* operands_ = nullptr;
  size_t notedOperands_ = 0;
};

// A text kept from the expansion before mostly has the room already: only a
// shorter one asks the library, whose call costs as much as the check.
[[gnu::always_inline]] inline void Expansion::MakeRoom(size_t size) {
  if (out_.capacity() < size) out_.reserve(size);
}

// Moves text into out_ until it holds `position` characters; false when the text
// is shorter.
bool Expansion::MoveInto(size_t position) {
  while (out_.size() < position) {
    const size_t wanted = position - out_.size();
    if (!pending_.empty()) {
      const size_t take = std::min(wanted, pending_.size());
      out_.append(pending_.rbegin(), pending_.rbegin() + static_cast<ptrdiff_t>(take));
      pending_.resize(pending_.size() - take);
    } else if (inPos_ < input_.size()) {
      const size_t take = std::min(wanted, input_.size() - inPos_);
      out_.append(input_, inPos_, take);
      inPos_ += take;
    } else {
      return false;
    }
  }
  return true;
}

// Moves the text before the next "]" at or after the scan position into out_, so
// that the "]" is the next character of the rest; false when there is none.
// Between the scan position and the end of out_ there is never a "]".
bool Expansion::FindClose() {
  if (!MoveInto(std::max(scanPos_, out_.size()))) return false;
  const size_t inPending = pending_.rfind(']');
  if (inPending != kNone) {
    const auto before = static_cast<ptrdiff_t>(pending_.size() - 1 - inPending);
    out_.append(pending_.rbegin(), pending_.rbegin() + before);
    pending_.resize(inPending + 1);
    return true;
  }
  // Appending a range makes a text of it first, even of an empty one.
  if (!pending_.empty()) {
    out_.append(pending_.rbegin(), pending_.rend());
    pending_.clear();
  }
  const size_t close = input_.find(']', inPos_);
  if (close == kNone) return false;
  out_.append(input_, inPos_, close - inPos_);
  inPos_ = close;
  return true;
}

void Expansion::DropClose() {
  if (!pending_.empty()) {
    pending_.pop_back();
  } else {
    ++inPos_;
  }
}

// The "[" that opens the reference closed at the end of out_: the last one before
// it, unless that one lies inside the last final value, which owns it; then the
// last "[" before that value.
std::optional<size_t> Expansion::FindOpen() {
  size_t open = out_.rfind('[');
  if (open != kNone && open >= finalStart_ && open < scanPos_) {
    open = finalStart_ == 0 ? kNone : out_.rfind('[', finalStart_ - 1);
    finalStart_ = 0;
  }
  if (open == kNone) return std::nullopt;
  return open;
}

// Moves the text up to the "]" of the next prepared reference into out_, as
// FindClose would; nullptr when the scan must search on its own. The "]" before
// that reference must be behind the scan: else that one is found first.
const PreparedReference* Expansion::TakePrepared() {
  if (!prepared_) return nullptr;
  const std::vector<PreparedReference>& references = prepared_->references;
  while (nextPrepared_ < references.size() && references[nextPrepared_].open < inPos_) {
    ++nextPrepared_;
  }
  if (nextPrepared_ == references.size() || !pending_.empty() || scanPos_ > out_.size() ||
      references[nextPrepared_].after > inPos_) {
    return nullptr;
  }
  const size_t index = nextPrepared_++;
  const PreparedReference& ref = references[index];
  // The references before an enclosing one's "[" may have changed their
  // lengths: it is found where the text around them places it.
  const std::vector<PreparedEnclosing>& enclosings = prepared_->enclosings;
  while (nextEnclosing_ < enclosings.size() && enclosings[nextEnclosing_].end <= index) {
    ++nextEnclosing_;
  }
  if (nextEnclosing_ < enclosings.size()) {
    const PreparedEnclosing& enclosing = enclosings[nextEnclosing_];
    if (enclosing.firstInside == index && enclosing.open >= inPos_) {
      enclosingOpen_ = out_.size() + (enclosing.open - inPos_);
    }
  }
  out_.append(input_, inPos_, ref.close - inPos_);
  inPos_ = ref.close;
  return &ref;
}

// The same for the enclosing reference, once every prepared reference inside it
// was taken as prepared after its "[", the scan not searching on its own
// meanwhile, and none of their values waits to be scanned again: the next "]" is
// the enclosing one's.
const PreparedEnclosing* Expansion::TakeEnclosing() {
  if (!prepared_ || enclosingOpen_ == kNone || !pending_.empty() || scanPos_ > out_.size() ||
      nextEnclosing_ >= prepared_->enclosings.size()) {
    return nullptr;
  }
  const PreparedEnclosing& enclosing = prepared_->enclosings[nextEnclosing_];
  if (nextPrepared_ != enclosing.end || inPos_ > enclosing.close) return nullptr;
  out_.append(input_, inPos_, enclosing.close - inPos_);
  inPos_ = enclosing.close;
  return &enclosing;
}

// With every "]" of the prepared text behind the scan and no value waiting to be
// scanned again, the search for a "]" would find none.
bool Expansion::NoCloseLeft() const {
  return prepared_ && prepared_->allPrepared && pending_.empty() && inPos_ >= prepared_->closesEnd;
}

// Expands the reference whose "[" stands at `open` of out_ (which ends before
// its "]"); false when the expansion ends with it.
bool Expansion::ExpandScanned(size_t open) {
  // Taken apart where it stands: only its parts are copied.
  const std::string_view content = std::string_view(out_).substr(open + 1);
  const bool markedFinal = content.ends_with('$');
  std::string_view args;
  const Reference* nameParts = NamePartsOf(content, args);
  if (!nameParts) {
    Reference taken = TakeReferenceApart(content, query_);
    return ExpandTaken(taken, open, markedFinal);
  }
  return ExpandNamed(*nameParts, nullptr, ReaderByName(*nameParts), content, args, open,
                     markedFinal);
}

// The enclosing reference, whose "[" stands at enclosingOpen_. Its name is taken
// apart already unless a value brought a bracket or a "\xA7" into its argument
// text; then the scan finds it on its own.
bool Expansion::ExpandEnclosing(const PreparedEnclosing& enclosing) {
  const std::string_view content = PartOf(out_, enclosingOpen_ + 1);
  const std::string_view args = PartOf(content, enclosing.argsFrom);
  if (enclosing.keyedName) return ExpandKeyed(enclosing, content, args);
  if (HoldsMeaningfulMark(args)) return ExpandFound();
  // A call read by its kept reader goes straight to the read: the steps
  // between take nothing from it (a function's result is expanded this way on
  // every call).
  if (!query_ && enclosing.reader) {
    return ReadAndSettle(enclosing.parts, enclosing.reader, &enclosing.site, content, args,
                         enclosingOpen_, content.ends_with('$'));
  }
  return ExpandNamed(enclosing.parts, &enclosing, enclosing.reader, content, args, enclosingOpen_,
                     content.ends_with('$'));
}

// The reference whose "]" ends out_, found as the scan finds it.
bool Expansion::ExpandFound() {
  searched_ = true;
  const std::optional<size_t> open = FindOpen();
  return open && ExpandScanned(*open);
}

// An enclosing reference whose name ends in the value placed in it
// ("[Qz.VAR(a).[i]]"), read by its reader from the parts of its name with that
// value as the rest of its last part. A value that makes the name another
// reference, query mode, or a read of the same text while this one is under way
// (a reader that expands the text again) lets the scan find it on its own.
bool Expansion::ExpandKeyed(const PreparedEnclosing& enclosing, std::string_view content,
                            std::string_view key) {
  if (query_ || enclosing.keyedInUse || !TakesKey(enclosing.parts, key, enclosing.keyed)) {
    return ExpandFound();
  }
  bool failed = false;
  std::string own;
  std::string_view value;
  {
    const RaisedFlag reading(enclosing.keyedInUse);
    value = ReadNamed(enclosing.reader, enclosing.keyed, {}, nullptr, failed, own);
  }
  return SettleRead(enclosing.keyed, value, failed, content, enclosingOpen_, false);
}

// The expansion of a text that is one function call and nothing else, once its
// reader gave a value that is not the whole expansion (see WholeCallStands):
// what the scan makes of it from the call's "]" on.
std::string Expansion::AfterWholeCall(const std::string& value, bool failed,
                                      const std::string& args) {
  const PreparedEnclosing& call = prepared_->enclosings.front();
  const Reference& parts = call.parts;
  nextPrepared_ = prepared_->references.size();
  inPos_ = call.close;
  bool goOn = false;
  if ((value.empty() && !failed) || ReproducesReference(value, parts.name)) {
    // What the scan does with the reference written out, its values placed.
    MakeRoom(input_.size());
    out_.append(input_, 0, call.open + 1 + call.argsFrom).append(args);
    if (value.empty()) {
      Reference taken = TakeReferenceApart(std::string_view(out_).substr(call.open + 1), query_);
      goOn = ExpandTaken(taken, call.open, args.ends_with('$'), true);
    }
  } else {
    goOn = Place(call.open, value, args.ends_with('$') || parts.upperReference.ends_with('$'));
  }
  return goOn && !run_.gStop && !state_.exhausted ? Scan() : Result();
}

// A value placed at `open` in place of its reference, with the expansion going
// on and nothing waiting to be scanned again, stands in out_ from there to its
// end. Any other is not noted, and the operands noted fall short of the slots.
void Expansion::NoteOperand(size_t open, bool goOn) {
  if (!goOn || !pending_.empty() || notedOperands_ == PreparedExpression::kMaxOperands) return;
  operands_[notedOperands_++] = {open, out_.size() - open, false, 0};
}

// A calculation whose slots are the references outside enclosing ones and the
// enclosing ones, each read by its reader ("[Qz.FUNKTION.Fib [a]]+[Qz.FUNKTION.Fib
// [b]]" in a function). The text is expanded as the scan expands it, each read
// running once, in order; when every value went straight to where its reference
// stood and the scan found no "]" on its own, the calculation's steps take the
// values from the expansion as they stand. Otherwise, or when a value is not a
// number they take, `expansion` is the text to evaluate.
CallCalculation Expansion::CalculateAlongCalls(const PreparedExpression& calculation,
                                               double& number, std::string& expansion) {
  std::array<PlacedOperand, PreparedExpression::kMaxOperands> operands;
  operands_ = operands.data();
  MakeRoom(input_.size() + 16 * prepared_->references.size());
  if (WalkAlongCalls()) ScanOn();
  return Calculated(calculation, number, expansion);
}

// The same from where a walk along the calls stopped (WalkCallsAlong): the values
// it took are placed where their calls stood, and the expansion goes on as it
// goes on after them. A walk that took every call leaves only the text to make.
CallCalculation Expansion::GoOnAfterCalls(const CallsAlong& along,
                                          const PreparedExpression& calculation, double& number,
                                          std::string& expansion) {
  std::array<PlacedOperand, PreparedExpression::kMaxOperands> operands;
  operands_ = operands.data();
  MakeRoom(input_.size() + 16 * prepared_->references.size());
  if (PlaceCallsAlong(along)) ScanOn();
  if (along.stop == CallsAlong::Stop::kAll) {
    expansion = Result();
    return CallCalculation::kExpanded;
  }
  return Calculated(calculation, number, expansion);
}

// Places the values the walk along the calls took; whether the scan goes on.
bool Expansion::PlaceCallsAlong(const CallsAlong& along) {
  const std::vector<PreparedEnclosing>& calls = prepared_->enclosings;
  for (size_t k = 0; k < along.taken; ++k) {
    const PreparedEnclosing& call = calls[k];
    AppendPiece(PartOf(input_, inPos_, call.open - inPos_));
    NoteValue(out_.size(), {along.Digits(k), along.wholes[k]});
    AppendPiece(along.Digits(k));
    inPos_ = call.close + 1;
    nextPrepared_ = call.end;
    nextEnclosing_ = k + 1;
  }
  if (along.stop == CallsAlong::Stop::kAll) {
    AppendPiece(PartOf(input_, inPos_));
    inPos_ = input_.size();
    return false;
  }
  if (along.stop != CallsAlong::Stop::kRead) return true;
  const PreparedEnclosing& call = calls[along.taken];
  AppendPiece(PartOf(input_, inPos_, call.open - inPos_));
  const size_t open = out_.size();
  inPos_ = call.close;
  nextPrepared_ = call.end;
  ++nextEnclosing_;
  return SettleAlong(call, along.args, along.read, along.failed, open);
}

// The number from the values noted, when they are all in place as the
// calculation takes them; else the expansion to evaluate.
CallCalculation Expansion::Calculated(const PreparedExpression& calculation, double& number,
                                      std::string& expansion) {
  PlacedOperand* const operands = operands_;
  if (!searched_ && notedOperands_ == static_cast<size_t>(calculation.Slots()) &&
      pending_.empty() && inPos_ == input_.size() && !state_.exhausted) {
    const std::string_view placed = out_;
    number = calculation.Evaluate([&](int32_t slot, SlotValue& filled) {
      const PlacedOperand& operand = operands[static_cast<size_t>(slot)];
      if (!operand.whole) {
        FillSlot(filled, PartOf(placed, operand.start, operand.length));
        return true;
      }
      filled.text = PartOf(placed, operand.start, operand.length);
      filled.whole = operand.number;
      return true;
    });
    // The expansion's text is not needed: its room stays for the next one.
    if (!PreparedExpression::IsNothing(number)) return CallCalculation::kCalculated;
  }
  expansion = Result();
  return CallCalculation::kExpanded;
}

// Notes a value placed at `open`, as NoteOperand notes it.
void Expansion::NoteValue(size_t open, const SlotValue& value) {
  if (notedOperands_ == PreparedExpression::kMaxOperands) return;
  operands_[notedOperands_++] = {open, value.text.size(), value.whole.has_value(),
                                 value.whole.value_or(0)};
}

// Takes the references and calls of a calculation in order as the scan takes
// them, without its search: a plain variable's value goes where its reference
// stood; a call whose argument text is made of plain variables is read once by
// its reader, and a value of digits with an optional sign goes where the call
// stood. Each value is noted as the scan notes it. At anything else the walk
// stops where the scan stands: before a reference it does not take, nothing of
// it done, or after a call whose value the scan settles as it settles any.
// True when the scan goes on from there; false when nothing is left to do.
bool Expansion::WalkAlongCalls() {
  if (query_ || run_.gStop) return true;
  const std::vector<PreparedReference>& references = prepared_->references;
  const std::vector<PreparedEnclosing>& calls = prepared_->enclosings;
  for (;;) {
    const std::shared_ptr<clScriptContext>& script = scripts_.gCurrentScript;
    if (!script || preparation_.gNoRescan) return true;
    if (nextEnclosing_ < calls.size() && calls[nextEnclosing_].firstInside == nextPrepared_) {
      const PreparedEnclosing& call = calls[nextEnclosing_];
      std::string args;
      if (!CallArgumentText(*prepared_, call, *script, dispatch_, inPos_, out_.size(), args)) {
        return true;
      }
      // A value the scan settled on its own: the scan goes on from there.
      if (const std::optional<bool> scanOn = ReadAlong(call, args)) return *scanOn;
      continue;
    }
    if (nextPrepared_ == references.size()) break;
    const PreparedReference& ref = references[nextPrepared_];
    SlotValue value;
    if (ref.inside || !PlainValue(ref, dispatch_, *script, false, value) ||
        out_.size() + (ref.open - inPos_) + value.text.size() + (input_.size() - ref.close - 1) >
            kMaxExpandedLength) {
      return true;
    }
    AppendPiece(PartOf(input_, inPos_, ref.open - inPos_));
    NoteValue(out_.size(), value);
    AppendPiece(value.text);
    inPos_ = ref.close + 1;
    ++nextPrepared_;
  }
  // Every "]" of the text is behind: the rest is taken as it stands (a
  // calculation mostly ends with its last call).
  if (inPos_ < input_.size()) AppendPiece(PartOf(input_, inPos_));
  inPos_ = input_.size();
  return false;
}

// Reads the call with the argument text made for it. Nothing when its digits
// went where it stood; else whether the scan goes on after the value, which it
// settled as it settles any, the call written out where it stood.
std::optional<bool> Expansion::ReadAlong(const PreparedEnclosing& call, const std::string& args) {
  if (call.open > inPos_) AppendPiece(PartOf(input_, inPos_, call.open - inPos_));
  const size_t open = out_.size();
  inPos_ = call.close;
  nextPrepared_ = call.end;
  ++nextEnclosing_;
  const bool final =
      ContentMarkedFinal(input_, call, args) || call.parts.upperReference.ends_with('$');
  bool failed = false;
  std::string own;
  const std::string_view value = ReadSafely(call.reader, call.parts, args, &call.site, failed, own);
  SlotValue placed;
  if (failed || final || run_.gStop || state_.exhausted || !SignedDigits(value, placed) ||
      open + value.size() + (input_.size() - call.close - 1) > kMaxExpandedLength) {
    return SettleAlong(call, args, value, failed, open);
  }
  ++inPos_;
  placed.text = value;
  NoteValue(open, placed);
  AppendPiece(value);
  return std::nullopt;
}

// The call whose "[" stands at `open` of out_, which ends there, written out
// with its argument text and its value settled as the scan settles any;
// whether the scan goes on after it.
bool Expansion::SettleAlong(const PreparedEnclosing& call, const std::string& args,
                            std::string_view value, bool failed, size_t open) {
  AppendPiece(PartOf(input_, call.open, 1 + call.argsFrom));
  AppendPiece(args);
  const bool goOn = SettleRead(call.parts, value, failed, PartOf(out_, open + 1), open,
                               ContentMarkedFinal(input_, call, args));
  NoteOperand(open, goOn);
  return goOn && !run_.gStop && !state_.exhausted;
}

// A reference with an argument text after the parts of its name; prepared: the
// enclosing reference the parts are of, when they are a prepared text's.
bool Expansion::ExpandNamed(const Reference& nameParts, const PreparedEnclosing* prepared,
                            PartsReader reader, std::string_view content, std::string_view args,
                            size_t open, bool markedFinal) {
  if (!query_ && reader) {
    return ExpandReadByName(nameParts, prepared, reader, content, args, open, markedFinal);
  }
  Reference taken = WithArguments(nameParts, args, query_);
  return ExpandTaken(taken, open, markedFinal);
}

// A function call ("[Qz.FUNKTION.Name a;b]" in a loop) is read from the parts of
// its name; only one that gives nothing is taken apart whole, for the steps after
// its category. The content stays in out_ meanwhile. The parts of a prepared
// text are its own, which nothing changes, and its site is read through; parts
// taken apart by the scan change once the reader takes other references apart,
// so what is needed of them is copied first.
bool Expansion::ExpandReadByName(const Reference& nameParts, const PreparedEnclosing* prepared,
                                 PartsReader reader, std::string_view content,
                                 std::string_view args, size_t open, bool markedFinal) {
  if (!prepared) {
    const Reference kept = nameParts;
    return ReadAndSettle(kept, reader, nullptr, content, args, open, markedFinal);
  }
  return ReadAndSettle(nameParts, reader, &prepared->site, content, args, open, markedFinal);
}

bool Expansion::ReadAndSettle(const Reference& parts, PartsReader reader, FunctionCallSite* site,
                              std::string_view content, std::string_view args, size_t open,
                              bool markedFinal) {
  bool failed = false;
  std::string own;
  const std::string_view value = ReadNamed(reader, parts, args, site, failed, own);
  return SettleRead(parts, value, failed, content, open, markedFinal);
}

std::string_view Expansion::ReadNamed(PartsReader reader, const Reference& parts,
                                      std::string_view args, FunctionCallSite* site, bool& failed,
                                      std::string& own) {
  return ReadSafely(reader, parts, std::string(args), site, failed, own);
}

// Places what a reader gave for the reference at `open`; only an empty value
// that no failure gave is taken apart whole, for the steps after its category.
bool Expansion::SettleRead(const Reference& parts, std::string_view value, bool failed,
                           std::string_view content, size_t open, bool markedFinal) {
  if (value.empty() && !failed) {
    Reference taken = TakeReferenceApart(content, query_);
    return ExpandTaken(taken, open, markedFinal, true);
  }
  const bool finalName = parts.upperReference.ends_with('$');
  return Settle(open, value, parts.name, markedFinal || preparation_.gNoRescan || finalName);
}

// The same for a prepared reference: a plain variable straight from the table,
// a call with its arguments written out read by its kept reader, a value its
// category keeps by the reader of those.
bool Expansion::ExpandPreparedReference(const PreparedReference& ref, size_t open) {
  const std::shared_ptr<clScriptContext>& script = scripts_.gCurrentScript;
  if (script && PlainVariable(ref, dispatch_, *script)) {
    const std::shared_ptr<clVarContext>& variables = script->Variables;
    const SimpleVar* found = variables ? variables->FindSimpleVar(ref.key, ref.slot) : nullptr;
    std::string_view value = found ? std::string_view(found->Value) : std::string_view();
    const bool final =
        ref.markedFinal || preparation_.gNoRescan || ref.parts.upperReference.ends_with('$');
    // The digits of a whole number are no reference and hold no "]".
    if (found && found->wholeInText && !ref.parts.hasFormat) {
      return Place(open, value, final, false);
    }
    std::string formatted;
    if (ref.parts.hasFormat) {
      formatted = FormatValue(ref.parts, std::string(value));
      value = formatted;
    }
    return Settle(open, value, ref.parts.name, final);
  }
  if (ref.reader && !query_) {
    return ReadAndSettle(ref.parts, ref.reader, &ref.site, PartOf(out_, open + 1), ref.parts.args,
                         open, ref.markedFinal);
  }
  if (ref.stateReader && !query_) {
    if (std::string value; ref.stateReader(ref.parts, value) && !value.empty()) {
      const bool final = ref.markedFinal || ref.parts.final || preparation_.gNoRescan ||
                         ref.parts.upperReference.ends_with('$');
      return Settle(open, value, ref.parts.name, final);
    }
  }
  Reference taken = TakenApart(ref, query_);
  return ExpandTaken(taken, open, ref.markedFinal);
}

// A reference taken apart goes through the resolution steps; categoryEmpty: its
// category has given an empty value already, the steps after it are left.
bool Expansion::ExpandTaken(Reference& taken, size_t open, bool markedFinal, bool categoryEmpty) {
  if (taken.endMark) {
    out_.resize(open);
    DropClose();
    return false;
  }
  const SavedViewRestorer restorer(taken);
  const std::string value = Evaluate(taken, categoryEmpty);
  const bool final =
      markedFinal || taken.final || preparation_.gNoRescan || taken.upperReference.ends_with('$');
  return Settle(open, value, taken.name, final);
}

// A value that reproduces its reference ends the expansion with the reference
// as written; any other takes its place.
bool Expansion::Settle(size_t open, std::string_view value, std::string_view name, bool final) {
  if (ReproducesReference(value, name)) return false;
  return Place(open, value, final);
}

std::string Expansion::Evaluate(Reference& ref, bool categoryEmpty) {
  try {
    return categoryEmpty ? ResolveAfterEmptyCategory(ref) : ResolveReference(ref);
  } catch (const std::exception&) {
    return {};
  }
}

// Replaces the reference from `open` to the "]" with its value. A value that is
// not final and does not enclose a final value is scanned again. False, and the
// text left as it stands, when a bound would be passed. mayHoldClose: false for
// a value known to hold no "]".
bool Expansion::Place(size_t open, std::string_view value, bool final, bool mayHoldClose) {
  const size_t referenceLength = out_.size() - open + 1;
  const bool rescan = !final && open + 1 >= scanPos_;
  // Only a value that brings a "]" can keep the scan going; counting those bounds
  // the rounds of values that refer to each other. A value without one is only
  // passed over by the search for the next "]", so it can go straight to out_.
  const bool rescanClose = rescan && mayHoldClose && value.find(']') != kNone;
  if (Length() - referenceLength + value.size() > kMaxExpandedLength ||
      (rescanClose && ++state_.rescans > kMaxRescans)) {
    state_.exhausted = true;
    return false;
  }
  out_.resize(open);
  DropClose();
  if (rescanClose) {
    pending_.append(value.rbegin(), value.rend());
    return true;
  }
  if (!rescan) {
    if (final) finalStart_ = open;
    scanPos_ = open + value.size();
  }
  out_ += value;
  return true;
}

std::string Expansion::Result() {
  if (pending_.empty() && inPos_ == input_.size()) return std::move(out_);
  std::string result = std::move(out_);
  if (!pending_.empty()) result.append(pending_.rbegin(), pending_.rend());
  result.append(input_, inPos_);
  return result;
}

std::string Expansion::Expand() {
  MakeRoom(input_.size());
  return Scan();
}

std::string Expansion::Scan() {
  ScanOn();
  return Result();
}

// Scans on from where the expansion stands to the end of the text.
void Expansion::ScanOn() {
  for (;;) {
    bool goOn = false;
    if (const PreparedReference* ref = TakePrepared()) {
      const size_t open = out_.size() - (ref->close - ref->open);
      goOn = ExpandPreparedReference(*ref, open);
      if (operands_ && !ref->inside) NoteOperand(open, goOn);
    } else if (const PreparedEnclosing* enclosing = TakeEnclosing()) {
      const size_t open = enclosingOpen_;
      goOn = ExpandEnclosing(*enclosing);
      enclosingOpen_ = kNone;
      if (operands_) NoteOperand(open, goOn);
    } else {
      enclosingOpen_ = kNone;
      if (NoCloseLeft()) break;
      // The text before the next "]" is no longer the text as written.
      searched_ = true;
      if (!FindClose()) break;
      const std::optional<size_t> open = FindOpen();
      if (!open) break;
      goOn = ExpandScanned(*open);
    }
    if (!goOn || run_.gStop || state_.exhausted) break;
  }
}

// One expansion under way. It sets gQueryMode: the outermost expansion clears it
// at its end, a nested one gives the enclosing expansion its own mode back, so
// that a query stays free of side effects after a nested expansion. The bounds
// count for the outermost expansion and everything nested in it.
class ExpansionScope {
 public:
  ExpansionScope(SubstitutionState& state, bool queryMode)
      : state_(state), run_(Run()), outerQueryMode_(run_.gQueryMode) {
    run_.gQueryMode = queryMode;
    ++state_.depth;
  }
  ~ExpansionScope() {
    --state_.depth;
    run_.gQueryMode = state_.depth > 0 && outerQueryMode_;
    if (state_.depth == 0) {
      state_.rescans = 0;
      state_.exhausted = false;
    }
  }
  ExpansionScope(const ExpansionScope&) = delete;
  ExpansionScope& operator=(const ExpansionScope&) = delete;

 private:
  SubstitutionState& state_;
  RunState& run_;
  const bool outerQueryMode_;
};

// Expands a text whose escapes are done; prepared: its references, when known.
std::string ExpandEscaped(SubstitutionState& state, std::string_view text, bool queryMode,
                          const PreparedSubstitution* prepared) {
  // A prepared text is expanded only when it holds a "[".
  if ((!prepared && text.find('[') == kNone) || state.exhausted) return std::string(text);
  if (state.depth >= kMaxSubstDepth) {
    // Runaway nesting (a value whose reader expands it again): everything under
    // way ends with its text as it stands.
    state.exhausted = true;
    return std::string(text);
  }
  const ExpansionScope scope(state, queryMode);
  return Expansion(state, text, queryMode, prepared).Expand();
}

// The call of a text that is one function call and nothing else, its argument
// text made: the reader's value, made in place, is the expansion when the scan
// would leave it as it is; else the scan goes on from the call.
std::string ReadWholeCall(SubstitutionState& state, const PreparedSubstitution& prepared,
                          const std::string& args) {
  const PreparedEnclosing& call = prepared.enclosings.front();
  bool failed = false;
  std::string own;
  std::string value =
      ResultText(ReadSafely(call.reader, call.parts, args, &call.site, failed, own), own);
  if (!WholeCallStands(call, value, failed, args)) {
    value =
        Expansion(state, prepared.escaped, false, &prepared).AfterWholeCall(value, failed, args);
  }
  return value;
}

// A text that is one function call and nothing else, its argument text made of
// plain variables ("[Qz.FUNKTION.Eins [i]]" in a loop): the call gets the
// argument text the scan would give it without the text around it being copied
// into an expansion first. Any other goes through the scan.
std::string ExpandWholeCall(SubstitutionState& state, const PreparedSubstitution& prepared) {
  if (state.exhausted || state.depth >= kMaxSubstDepth || Run().gStop || Preparation().gNoRescan) {
    return ExpandEscaped(state, prepared.escaped, false, &prepared);
  }
  const ExpansionScope scope(state, false);
  std::string args;
  if (!WholeCallArguments(prepared, args)) {
    return Expansion(state, prepared.escaped, false, &prepared).Expand();
  }
  return ReadWholeCall(state, prepared, args);
}

// Inline in its one caller: apart, it made the calculation's frame larger.
[[gnu::always_inline]] inline CallCalculation CalculateAroundCallIn(
    SubstitutionState& state, const PreparedSubstitution& prepared,
    const PreparedExpression& calculation, double& number, std::string& expansion) {
  if (state.standIn || state.exhausted || state.depth >= kMaxSubstDepth ||
      prepared.enclosings.empty()) {
    return CallCalculation::kNotTaken;
  }
  const ExpansionScope scope(state, false);
  CallsAlong along;
  WalkCallsAlong(prepared, calculation.Slots(), along);
  if (along.stop == CallsAlong::Stop::kAll) {
    number = calculation.Evaluate([&](int32_t slot, SlotValue& filled) {
      filled.text = along.Digits(static_cast<size_t>(slot));
      filled.whole = along.wholes[static_cast<size_t>(slot)];
      return true;
    });
    if (!PreparedExpression::IsNothing(number)) return CallCalculation::kCalculated;
  }
  Expansion walk(state, prepared.escaped, false, &prepared);
  if (along.stop == CallsAlong::Stop::kNotTaken) {
    return walk.CalculateAlongCalls(calculation, number, expansion);
  }
  return walk.GoOnAfterCalls(along, calculation, number, expansion);
}

}  // namespace

std::string SubstVars(std::string text, bool queryMode, bool lineBreaks) {
  if (text.empty()) return text;
  SubstitutionState& state = CurrentState<SubstitutionState>();
  if (state.standIn) return state.standIn(text, queryMode, lineBreaks);
  if (HasEscapes(text, lineBreaks)) text = ExpandEscapes(text, lineBreaks);
  if (text.find('[') == kNone) return text;
  return ExpandEscaped(state, text, queryMode, nullptr);
}

CallCalculation CalculatedAroundCall(const std::shared_ptr<const PreparedText>& text,
                                     const PreparedExpression& calculation, double& number,
                                     std::string& expansion) {
  const std::shared_ptr<const PreparedText> held = text;
  return CalculateAroundCallIn(CurrentState<SubstitutionState>(),
                               static_cast<const PreparedSubstitution&>(*held), calculation, number,
                               expansion);
}

std::string ExpandPrepared(const std::shared_ptr<const PreparedText>& text) {
  const auto& prepared = static_cast<const PreparedSubstitution&>(*text);
  SubstitutionState& state = CurrentState<SubstitutionState>();
  if (state.standIn) return state.standIn(prepared.written, false, true);
  if (!prepared.opens) return prepared.escaped;
  // A whole call is never a whole variable (that text has no enclosing
  // reference): a function called in a loop is not tried as one first.
  if (prepared.wholeCall) {
    const std::shared_ptr<const PreparedText> held = text;
    return ExpandWholeCall(state, prepared);
  }
  if (std::string_view value; WholeVariableValue(state, prepared, value)) return std::string(value);
  const std::shared_ptr<const PreparedText> held = text;
  if (std::string placed; PlainReferencesPlaced(state, prepared, placed)) return placed;
  return ExpandEscaped(state, prepared.escaped, false, &prepared);
}

const std::string* ConstantExpansion(const PreparedText& text) {
  const auto& prepared = static_cast<const PreparedSubstitution&>(text);
  if (prepared.opens || CurrentState<SubstitutionState>().standIn) return nullptr;
  return &prepared.escaped;
}

bool SubstitutionStandsIn() { return static_cast<bool>(CurrentState<SubstitutionState>().standIn); }

void SetSubstitution(Substitution expansion) {
  CurrentState<SubstitutionState>().standIn = std::move(expansion);
}

}  // namespace qz
