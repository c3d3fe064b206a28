#include "model/script/script_line.h"

#include <charconv>

#include "model/script/interpreter_hooks.h"
#include "model/text/splitters.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr char kFieldSeparator = '\t';

// A value as an option text stores it: a TAB would split the stored form.
std::string WithTabsEscaped(std::string_view value) {
  std::string escaped;
  escaped.reserve(value.size());
  for (char c : value) {
    if (c == '\t') {
      escaped += "^T";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// A field of the stored form holding a 32-bit decimal whole number; blanks
// around it are read over, as the conversion of the classic run time does.
int32_t WholeNumberField(std::string_view field) {
  field = TrimBlanks(field);
  int32_t value = 0;
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value);
  if (field.empty() || stop != end) RaiseError(err::kTypeMismatch);
  if (error == std::errc::result_out_of_range) RaiseError(err::kOverflow);
  if (error != std::errc()) RaiseError(err::kTypeMismatch);
  return value;
}

}  // namespace

void clScriptLine::ResetOptions() {
  plan_.held.reset();
  options_.clear();
  names_.clear();
  firstChars_ = {};
  Para.clear();
  Indent = 0;
}

std::string clScriptLine::MainPara() const { return GetOption(" "); }

std::string clScriptLine::GetOption(std::string_view OptionName, bool DoSubstitute) const {
  int32_t found = 0;
  return GetOption(OptionName, found, DoSubstitute);
}

std::string clScriptLine::GetOption(std::string_view OptionName, int32_t& Found,
                                    bool DoSubstitute) const {
  if (OptionName.empty()) return {};
  Found = FindOption(OptionName);
  if (Found == 0) return {};
  if (DoSubstitute) return ExpandedOption(Found);
  return std::string(OptionAt(Found).Value);
}

bool clScriptLine::GetNextOption(int32_t& Index, std::string& Name, std::string& Value,
                                 bool DoSubstitute) const {
  if (Index < 0 || Index >= ParaCount()) return false;
  ++Index;
  const OptionView option = OptionAt(Index);
  Name = option.Name;
  Value = DoSubstitute ? ExpandedOption(Index) : std::string(option.Value);
  return true;
}

int32_t clScriptLine::FindIndexedOption(std::string_view OptionName) const {
  // A handful of bytes: a plain loop beats a call of memchr. A name of one
  // character matches every non-empty text that begins with it.
  for (size_t at = 0; at < names_.size(); ++at) {
    if (names_[at] != OptionName[0]) continue;
    const std::string& text = options_[at].text;
    if (OptionName.size() == 1 ? !text.empty() : text.starts_with(OptionName)) {
      return static_cast<int32_t>(at + 1);
    }
  }
  return 0;
}

std::string clScriptLine::ExpandedOption(int32_t Index) const {
  const InterpreterHooks& hooks = Interpreter();
  // Prepared already (the line ran before): expanded at once.
  if (Index >= 1 && Index <= ParaCount() && options_[Index - 1].prepared && hooks.Prepare &&
      hooks.Expand) {
    return hooks.Expand(options_[Index - 1].prepared);
  }
  if (!PreparedOption(Index)) return std::string(OptionAt(Index).Value);
  return hooks.Expand(options_[Index - 1].prepared);
}

const PreparedText* clScriptLine::PrepareOption(int32_t Index) const {
  const std::string_view value = OptionAt(Index).Value;
  const InterpreterHooks& hooks = Interpreter();
  if (value.empty() || !hooks.Prepare || !hooks.Expand) return nullptr;
  const Option& option = options_[Index - 1];
  if (!option.prepared) option.prepared = hooks.Prepare(value);
  return option.prepared.get();
}

const std::shared_ptr<const PreparedText>& clScriptLine::SharedPreparedOption(int32_t Index) const {
  static const std::shared_ptr<const PreparedText> kNone;
  if (Index < 1 || Index > ParaCount()) return kNone;
  return options_[Index - 1].prepared;
}

void clScriptLine::SetOption(std::string_view OptionName, std::string_view Value, bool ForceAdd) {
  if (OptionName.empty()) return;
  std::string text(OptionName);
  text += WithTabsEscaped(Value);
  const int32_t index = ForceAdd ? 0 : FindOption(OptionName);
  plan_.held.reset();
  if (index == 0) {
    options_.push_back(Option{std::move(text), nullptr});
    IndexName(OptionName[0]);
  } else {
    options_[index - 1] = Option{std::move(text), nullptr};
  }
}

// Option texts hold no TAB (SetOption escapes it, the stored form splits at it),
// so they are written as they are.
std::string clScriptLine::Serialized() const {
  std::string serial = std::to_string(Command);
  serial += kFieldSeparator;
  serial += std::to_string(Flags);
  serial += kFieldSeparator;
  serial += Para;
  for (const Option& option : options_) {
    serial += kFieldSeparator;
    serial += option.text;
  }
  return serial;
}

void clScriptLine::Serialized(std::string_view Serial) {
  const std::vector<std::string_view> fields =
      SplitAt(Serial, std::string_view(&kFieldSeparator, 1));
  if (fields.size() < 3) {
    Beep();
    return;
  }
  Command = WholeNumberField(fields[0]);
  if (!fields[1].empty()) Flags = WholeNumberField(fields[1]);
  Para = fields[2];
  plan_.held.reset();
  options_.clear();
  for (auto field = fields.begin() + 3; field != fields.end(); ++field) {
    options_.push_back(Option{std::string(*field), nullptr});
  }
  IndexOptions();
}

void clScriptLine::IndexOptions() {
  names_.clear();
  firstChars_ = {};
  for (const Option& option : options_) {
    if (option.text.empty()) {
      names_ += '\0';
    } else {
      IndexName(option.text[0]);
    }
  }
}

void clScriptLine::IndexName(char first) {
  names_ += first;
  const auto bit = static_cast<unsigned char>(first);
  firstChars_[bit >> 6] |= uint64_t{1} << (bit & 63);
}

}  // namespace qz
