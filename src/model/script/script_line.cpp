#include "model/script/script_line.h"

#include <charconv>

#include "model/script/interpreter_hooks.h"
#include "model/text/splitters.h"
#include "platform/dialogs.h"
#include "platform/fault.h"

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

// A field of the stored form holding a 32-bit decimal whole number.
int32_t WholeNumberField(std::string_view field) {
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
  options_.clear();
  names_.clear();
  Para.clear();
  Indent = 0;
}

int32_t clScriptLine::ParaCount() const { return static_cast<int32_t>(options_.size()); }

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

bool clScriptLine::OptionPresent(std::string_view OptionName) const {
  return FindOption(OptionName) != 0;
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

int32_t clScriptLine::FindOption(std::string_view OptionName) const {
  if (OptionName.empty()) return options_.empty() ? 0 : 1;
  for (size_t at = names_.find(OptionName[0]); at != std::string::npos;
       at = names_.find(OptionName[0], at + 1)) {
    if (options_[at].text.starts_with(OptionName)) return static_cast<int32_t>(at + 1);
  }
  return 0;
}

clScriptLine::OptionView clScriptLine::OptionAt(int32_t Index) const {
  if (Index < 1 || Index > ParaCount()) return {};
  const std::string_view text = options_[Index - 1].text;
  if (text.empty()) return {};
  return {text.substr(0, 1), text.substr(1)};
}

std::string clScriptLine::ExpandedOption(int32_t Index) const {
  const std::string_view value = OptionAt(Index).Value;
  const InterpreterHooks& hooks = Interpreter();
  if (value.empty() || !hooks.Prepare || !hooks.Expand) return std::string(value);
  const Option& option = options_[Index - 1];
  if (!option.prepared) option.prepared = hooks.Prepare(value);
  // Held for the expansion: script code it runs may change this very option.
  const std::shared_ptr<const PreparedText> prepared = option.prepared;
  return hooks.Expand(*prepared);
}

void clScriptLine::SetOption(std::string_view OptionName, std::string_view Value, bool ForceAdd) {
  if (OptionName.empty()) return;
  std::string text(OptionName);
  text += WithTabsEscaped(Value);
  const int32_t index = ForceAdd ? 0 : FindOption(OptionName);
  if (index == 0) {
    options_.push_back(Option{std::move(text), nullptr});
    names_ += OptionName[0];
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
  options_.clear();
  for (auto field = fields.begin() + 3; field != fields.end(); ++field) {
    options_.push_back(Option{std::string(*field), nullptr});
  }
  IndexOptions();
}

void clScriptLine::IndexOptions() {
  names_.clear();
  for (const Option& option : options_) names_ += option.text.empty() ? '\0' : option.text[0];
}

}  // namespace qz
