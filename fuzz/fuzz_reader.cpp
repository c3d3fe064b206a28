// Any bytes as a script file end in a result or a box, never a crash or a hang.
// The first byte chooses how the file is loaded: bit 0 as an include, bit 1 from
// a later start position (the high nibble), bit 2 as a program file ".EXE", bit 3
// in load mode -1. A reader of the resource block steps over it, and a file
// version that ends the program unwinds instead of ending the fuzzer.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/run/program_end.h"
#include "platform/runtime.h"
#include "reader/script_reader.h"

namespace {

struct ProgramEnded {};

std::string g_folder;

// Steps over the resource block as its reader will: a 32-bit count, then the bytes.
void SkipResources(const std::string&, std::vector<std::string>& files, qz::ScriptFile& file,
                   int16_t) {
  for (size_t index = 0; index < files.size() && !file.AtEnd(); ++index) {
    const std::string count = file.Read(4);
    if (count.size() < 4) return;
    uint32_t length = 0;
    for (size_t at = 0; at < 4; ++at)
      length |= uint32_t{static_cast<uint8_t>(count[at])} << (8 * at);
    file.Seek(file.Position() + length);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QUAZOR_DIALOG_LOG", "/dev/null", 1);
  unsetenv("QUAZOR_DIALOG_ANSWERS");
  char folder[] = "/tmp/qz-fuzz-reader-XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  g_folder = folder;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  const std::string path = g_folder + ((mode & 4) ? "/fuzz.EXE" : "/fuzz.qz4");
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::ProgramEnd().endProcess = [](int) { throw ProgramEnded{}; };
  qz::ScriptReader().hooks.ExtractResourceFiles = SkipResources;

  qz::clScriptContext context;
  std::string name = path;
  int32_t start = (mode & 1) ? -1 : (mode & 2) ? 2 + (mode >> 4) : 0;
  try {
    qz::LoadScript(name, context, start, (mode & 8) ? -1 : 0, 0);
  } catch (const ProgramEnded&) {
  }
  return 0;
}
