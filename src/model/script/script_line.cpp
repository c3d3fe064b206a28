#include "model/script/script_line.h"

#include <charconv>

#include "model/script/interpreter_hooks.h"
#include "model/text/splitters.h"
#include "platform/dialogs.h"
#include "platform/fault.h"

namespace qz {
namespace {

constexpr char kFieldSeparator = '\t';

std::string Substituted(std::string text) {
  const auto substitute = Interpreter().Substitute;
  return substitute ? substitute(std::move(text)) : text;
}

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
  std::string value;
  OptionAt(Found, value);
  if (DoSubstitute) return Substituted(std::move(value));
  return value;
}

bool clScriptLine::OptionPresent(std::string_view OptionName) const {
  return FindOption(OptionName) != 0;
}

bool clScriptLine::GetNextOption(int32_t& Index, std::string& Name, std::string& Value,
                                 bool DoSubstitute) const {
  if (Index < 0 || Index >= ParaCount()) return false;
  ++Index;
  Name = OptionAt(Index, Value);
  if (DoSubstitute && !Value.empty()) Value = Substituted(std::move(Value));
  return true;
}

void clScriptLine::SetOption(std::string_view OptionName, std::string_view Value, bool ForceAdd) {
  if (OptionName.empty()) return;
  std::string text(OptionName);
  text += WithTabsEscaped(Value);
  const int32_t index = ForceAdd ? 0 : FindOption(OptionName);
  if (index == 0) {
    options_.push_back(std::move(text));
  } else {
    options_[index - 1] = std::move(text);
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
  for (const std::string& option : options_) {
    serial += kFieldSeparator;
    serial += option;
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
  options_.assign(fields.begin() + 3, fields.end());
}

std::string clScriptLine::OptionAt(int32_t Index, std::string& Value) const {
  Value.clear();
  if (Index < 1 || Index > ParaCount()) return {};
  const std::string& text = options_[Index - 1];
  if (text.empty()) return {};
  Value = text.substr(1);
  return text.substr(0, 1);
}

int32_t clScriptLine::FindOption(std::string_view OptionName) const {
  for (size_t i = 0; i < options_.size(); ++i) {
    if (options_[i].starts_with(OptionName)) return static_cast<int32_t>(i + 1);
  }
  return 0;
}

}  // namespace qz
