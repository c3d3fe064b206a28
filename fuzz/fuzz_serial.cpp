// Any bytes as a serialised text: the reader never reads past the text, the
// entries it finds write back to a text that reads the same, and a variable
// context and an array that read the bytes give exactly that text again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/variables/array_variable.h"
#include "model/variables/serial_form.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool Inside(std::string_view part, std::string_view text) {
  return part.empty() ||
         (part.data() >= text.data() && part.data() + part.size() <= text.data() + text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qz::Runtime runtime;
  static qz::ScopedRuntime use(runtime);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto entries = qz::ReadSerial(text);

  qz::clVarContext context;
  context.SetVar("Vorher", "1", true);
  qz::clVariablen array;
  array.SetValue("Vorher", "1");
  const std::string contextBefore = context.Serialized();
  const std::string arrayBefore = array.Serialized();
  context.Serialized(text);
  array.Serialized(text);
  if (!entries) {
    Check(context.Serialized() == contextBefore);
    Check(array.Serialized() == arrayBefore);
    return 0;
  }

  for (const qz::SerialEntry& entry : *entries) {
    Check(Inside(entry.Name, text) && Inside(entry.Value, text));
  }
  const std::string written = qz::WriteSerial(*entries);
  const auto again = qz::ReadSerial(written);
  Check(again && again->size() == entries->size());
  for (size_t i = 0; i < entries->size(); ++i) {
    Check((*again)[i].Name == (*entries)[i].Name && (*again)[i].Value == (*entries)[i].Value);
  }
  Check(context.Serialized() == written);
  Check(array.Serialized() == written);
  Check(context.Vars().size() == entries->size());
  Check(static_cast<size_t>(array.ArrayCount()) == entries->size());
  return 0;
}
