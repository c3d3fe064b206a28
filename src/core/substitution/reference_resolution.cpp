#include "core/substitution/reference_resolution.h"

#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <string_view>

#include "core/formats/value_format.h"
#include "core/run/dispatch.h"
#include "core/substitution/category_dispatch.h"
#include "core/substitution/reference_parts.h"
#include "core/substitution/window_reference.h"
#include "model/script/script_state.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

// Runs one step; a step that fails gives `onFailure` and the value as it stood.
template <class Step>
Answer GuardedStep(Step step, Answer onFailure) {
  try {
    return step();
  } catch (const std::exception&) {
    return onFailure;
  }
}

Answer ResolveDottedName(Reference& ref, std::string& value) {
  // Window references, the commonest in a window routine, skip the categories.
  Answer answer = HasWindowPrefix(ref) ? Answer::kPass
                                       : GuardedStep([&] { return DispatchCategory(ref, value); },
                                                     Answer::kKeywords);
  if (answer == Answer::kPass) {
    answer = GuardedStep([&] { return ResolveWindowPrefix(ref, value); }, Answer::kKeywords);
  }
  if (answer == Answer::kPass) {
    answer = GuardedStep([&] { return AskLastResort(ref, value); }, Answer::kPass);
  }
  return answer;
}

// The name as the script wrote it, for the environment: case matters there.
std::string_view WrittenName(const Reference& ref) {
  std::string_view written = ref.reference;
  if (!ref.variableOnly && written.ends_with('$')) written.remove_suffix(1);
  return written;
}

std::string VariableValue(const Reference& ref) {
  const std::string& name = ref.name;
  if (name.size() >= 2 && name.front() == '%' && name.back() == '%') {
    const std::string_view written = WrittenName(ref);
    return EnvironmentValue(written.substr(1, written.size() - 2));
  }
  if (name.starts_with(">>")) return name;
  const auto& variables = CurrentScript().Variables;
  return variables ? variables->GetVar(name) : std::string();
}

// The steps after the dotted name's: the single keywords, then the variables.
std::string ResolveAfterDottedName(Reference& ref, Answer answer, std::string value) {
  if (!ref.variableOnly) {
    const KeywordResolver& resolveKeyword = Dispatch().ResolveKeyword;
    if (answer != Answer::kValue && resolveKeyword) {
      answer = GuardedStep([&] { return resolveKeyword(ref, value); }, Answer::kValue);
    }
  }
  if (answer != Answer::kValue) value = VariableValue(ref);
  return FormatValue(ref, std::move(value));
}

}  // namespace

std::string ResolveReference(Reference& ref) {
  std::string value;
  Answer answer = Answer::kPass;
  if (!ref.variableOnly && ref.dotted) answer = ResolveDottedName(ref, value);
  return ResolveAfterDottedName(ref, answer, std::move(value));
}

PartsReader ReaderByName(const Reference& nameParts) {
  if (nameParts.variableOnly || !nameParts.dotted || nameParts.hasFormat ||
      HasWindowPrefix(nameParts)) {
    return nullptr;
  }
  return PartsReaderOf(nameParts.category);
}

StateReader StateReaderByName(const Reference& nameParts) {
  if (nameParts.variableOnly || !nameParts.dotted || nameParts.hasFormat || nameParts.endMark ||
      HasWindowPrefix(nameParts)) {
    return nullptr;
  }
  return StateReaderOf(nameParts.category);
}

std::string ResolveAfterEmptyCategory(Reference& ref) {
  return ResolveAfterDottedName(ref, Answer::kKeywords, {});
}

std::string FormatValue(const Reference& ref, std::string value) {
  if (!ref.hasFormat) return value;
  try {
    const std::string_view format = ref.format;
    if (format.starts_with(kFormatMark)) return FormatTextWith(value, format.substr(1));
    return FormatNumberWith(StrToNumber(value), format).value_or(value);
  } catch (const std::exception&) {
    return value;
  }
}

std::string EnvironmentValue(std::string_view name) {
  const std::string utf8Name = AnsiToUtf8(name);
  if (const char* value = std::getenv(utf8Name.c_str())) return Utf8ToAnsi(value);
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text(*entry);
    const size_t equals = text.find('=');
    if (equals != std::string_view::npos &&
        EqualsNoCase(Utf8ToAnsi(text.substr(0, equals)), name)) {
      return Utf8ToAnsi(text.substr(equals + 1));
    }
  }
  return {};
}

}  // namespace qz
