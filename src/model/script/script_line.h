#pragma once
// clScriptLine: one line of a loaded script. A command number, flags, a free
// parameter text and an ordered list of options; each option text is a one-
// character name followed directly by its value. The option " " is the line's main
// parameter (for a label line, the label name). Command handlers read options by
// name; the stored line form (Serialized) is the one text form in which lines are
// read from script files and copied between contexts and to plug-ins:
//   Command TAB Flags TAB Para [TAB option text]...
// Option names are compared with case significant, and a name matches the first
// option whose text begins with it. Option values never hold a TAB: SetOption
// stores it as "^T", which a substituting read turns back.
//
// A line is read far more often than it changes, so it keeps what every read
// would work out again: the first character of each option in one index (a name
// no option begins with is answered without visiting the options), and for each
// value read with substitution the form the interpreter prepared of it on the
// first such read (its references taken apart), until the option changes.
// Readers that only look at a value get a view of it instead of a copy.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace qz {

class PreparedText;

// A count that changes whenever the command or the flags of any line change, or
// a script gains or loses lines: what was worked out by walking the lines of a
// script (which loop start a loop end closes) is stale once it has moved on.
// Inline: every call of a function and every loop pass asks it.
namespace detail {
inline uint64_t gLineLayoutStamp = 1;
}  // namespace detail
inline uint64_t LineLayoutStamp() { return detail::gLineLayoutStamp; }
inline void MarkLineLayoutChanged() { ++detail::gLineLayoutStamp; }

// The command number and the flags of a line: an int32_t that moves the layout
// stamp on every write.
class LayoutField {
 public:
  constexpr explicit LayoutField(int32_t value = 0) : value_(value) {}
  LayoutField(const LayoutField&) = default;
  LayoutField& operator=(const LayoutField& other) { return *this = other.value_; }
  LayoutField& operator=(int32_t value) {
    value_ = value;
    MarkLineLayoutChanged();
    return *this;
  }
  LayoutField& operator|=(int32_t bits) { return *this = value_ | bits; }
  operator int32_t() const { return value_; }

 private:
  int32_t value_;
};

// What a command worked out from a line's options for its next execution (a
// loop's counter and bounds, an assignment's target): the line keeps one plan,
// drops it whenever its options change and never copies it with the line. What
// a plan takes from anything but the options must be checked on each use.
class LinePlan {
 public:
  virtual ~LinePlan() = default;
};

// Bits of clScriptLine::Flags; the other bits are kept and copied unchanged.
namespace lineflag {
inline constexpr int32_t kSwitchedOff = 1;      // not executed, not a label
inline constexpr int32_t kKeepWindowsOpen = 2;  // a main run ending here leaves the windows
inline constexpr int32_t kMarked = 8;           // "+" in the old line form; copied object lines
}  // namespace lineflag

class clScriptLine {
 public:
  clScriptLine() = default;

  LayoutField Command{0};  // 19 label, 1 skipped, -1 extension command, above 56 plug-in
  std::string Para;        // free parameter text; what a plug-in command receives
  int16_t Indent = 0;      // indentation depth; not part of the stored form
  LayoutField Flags{0};    // lineflag bits

  // Empties the options, Para and Indent; Command and Flags stay.
  void ResetOptions();
  // The number of options.
  int32_t ParaCount() const { return static_cast<int32_t>(options_.size()); }
  // The main parameter (option " "), without substitution.
  std::string MainPara() const;

  // The value of the first option whose text begins with OptionName ("" when
  // there is none, when its value is empty, or for an empty name). The value is
  // the option text without its first character, however long the asked name is.
  // Found receives the option's 1-based index, 0 when there is none; an empty
  // name leaves it unchanged. DoSubstitute expands the value with SubstVars.
  std::string GetOption(std::string_view OptionName, bool DoSubstitute = false) const;
  std::string GetOption(std::string_view OptionName, int32_t& Found,
                        bool DoSubstitute = false) const;
  // True when an option matches (an empty name matches the first option).
  bool OptionPresent(std::string_view OptionName) const { return FindOption(OptionName) != 0; }
  // Iterates over all options, duplicates included: start with Index 0 and call
  // until it returns false. Each call advances Index and gives the option's name
  // and value; at the end Index, Name and Value stay unchanged.
  bool GetNextOption(int32_t& Index, std::string& Name, std::string& Value,
                     bool DoSubstitute = false) const;

  // The 1-based index of the first option whose text begins with OptionName; 0
  // when there is none (an empty name matches the first option). A name that no
  // option begins with is answered here, without a call.
  int32_t FindOption(std::string_view OptionName) const {
    if (OptionName.empty()) return options_.empty() ? 0 : 1;
    const auto first = static_cast<unsigned char>(OptionName[0]);
    if ((firstChars_[first >> 6] & (uint64_t{1} << (first & 63))) == 0) return 0;
    return FindIndexedOption(OptionName);
  }
  // The option at a 1-based index without copying: its name (the first
  // character) and its value, both empty outside 1..ParaCount. The views stay
  // valid until the option list changes.
  struct OptionView {
    std::string_view Name;
    std::string_view Value;
  };
  OptionView OptionAt(int32_t Index) const {
    if (Index < 1 || Index > ParaCount()) return {};
    const std::string_view text = options_[Index - 1].text;
    if (text.empty()) return {};
    return {text.substr(0, 1), text.substr(1)};
  }
  // The value of the option at a 1-based index expanded by the substitution, as
  // a substituting GetOption reads it: "" outside 1..ParaCount.
  std::string ExpandedOption(int32_t Index) const;
  // The prepared form of that value, made now when it was not yet; nullptr for
  // an empty value or before the interpreter is installed. It stays valid until
  // the option changes. One made already (the interpreter is installed for good
  // once it has prepared anything) is had inline: a line run on every pass of a
  // loop asks for it on every pass.
  const PreparedText* PreparedOption(int32_t Index) const {
    if (Index >= 1 && Index <= ParaCount()) {
      if (const PreparedText* made = options_[Index - 1].prepared.get()) return made;
    }
    return PrepareOption(Index);
  }
  // Whether the line holds exactly one option and it is named Name with a
  // value or without (FindOption(Name) would give 1 for a one-character name).
  bool OnlyOptionIs(char Name) const { return names_.size() == 1 && names_[0] == Name; }
  // The prepared form made already, for a caller that holds a share of it while
  // script code it runs may change the option; empty when none is made.
  const std::shared_ptr<const PreparedText>& SharedPreparedOption(int32_t Index) const;
  // Overwrites the first option matching OptionName, or appends one (always with
  // ForceAdd). The option text becomes OptionName followed by Value with each TAB
  // written "^T". An empty name does nothing.
  void SetOption(std::string_view OptionName, std::string_view Value = {}, bool ForceAdd = false);

  // The plan a command keeps for this line when it is a Plan; nullptr when
  // there is none, it is of another kind, or the options changed since.
  template <class Plan>
  Plan* PlanOf() const {
    LinePlan* plan = plan_.held.get();
    return plan && typeid(*plan) == typeid(Plan) ? static_cast<Plan*>(plan) : nullptr;
  }
  // Keeps a plan in place of the one before.
  void KeepPlan(std::unique_ptr<LinePlan> plan) const { plan_.held = std::move(plan); }

  // The stored line form of this line.
  std::string Serialized() const;
  // Reads the stored line form. Fewer than three fields: a beep, the line stays.
  // An empty flags field keeps Flags. A command or flags field that is not a
  // decimal whole number (blanks around it allowed) raises ScriptFault 13 (type
  // mismatch), one outside the 32-bit range ScriptFault 6 (overflow); the fields
  // before it keep their new values, the rest stay.
  void Serialized(std::string_view Serial);

 private:
  struct Option {
    std::string text;  // name character and value
    // The value as the interpreter prepared it for the substitution; made on the
    // first substituting read, shared by copies of the line (it never changes).
    mutable std::shared_ptr<const PreparedText> prepared;
  };

  int32_t FindIndexedOption(std::string_view OptionName) const;
  const PreparedText* PrepareOption(int32_t Index) const;
  void IndexOptions();
  void IndexName(char first);

  // Holds a plan that a copy of the line does not take over.
  struct PlanSlot {
    PlanSlot() = default;
    PlanSlot(const PlanSlot&) {}
    PlanSlot(PlanSlot&&) noexcept = default;
    PlanSlot& operator=(const PlanSlot&) {
      held.reset();
      return *this;
    }
    PlanSlot& operator=(PlanSlot&&) noexcept = default;
    ~PlanSlot() = default;
    std::unique_ptr<LinePlan> held;
  };

  std::vector<Option> options_;  // index 0 holds option 1
  // The first character of each option's text, in order ('\0' for an empty
  // text, which no name matches), and the set of them: most names asked for
  // belong to no option, and the set answers those at once.
  std::string names_;
  std::array<uint64_t, 4> firstChars_{};
  mutable PlanSlot plan_;
};

}  // namespace qz
