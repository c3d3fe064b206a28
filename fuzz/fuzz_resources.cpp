// Any bytes as the resource block of a stand-alone program end in extracted
// files or a box, never a crash, and every copy lies in the private temp folder
// whatever the names say. The input: the first byte gives the number of names
// (low nibble) and how far the read position lies past the text part's line end
// (bits 4-5); then the names, each ended by a NUL; the rest is the block.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "reader/resource_files.h"
#include "reader/shipped_plugins.h"
#include "services/extension_service.h"

namespace {

std::string g_folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QUAZOR_DIALOG_LOG", "/dev/null", 1);
  unsetenv("QUAZOR_DIALOG_ANSWERS");
  char folder[] = "/tmp/qz-fuzz-resources-XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  g_folder = folder;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<std::string> names;
  size_t at = 0;
  for (int count = data[0] & 0x0F; count > 0 && at < input.size(); --count) {
    size_t end = input.find('\0', at);
    if (end == std::string::npos) end = input.size();
    names.push_back(input.substr(at, end - at));
    at = end + 1;
  }
  const std::string textPart = "MZ\r\n^\r\n\r\n";
  const std::string path = g_folder + "/prog.exe";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      << textPart + (at < input.size() ? input.substr(at) : std::string());

  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::ScriptFile file;
  if (file.Open(path) != 0) std::abort();
  file.Seek(static_cast<int64_t>(textPart.size()) + 1 + ((data[0] >> 4) & 3));
  qz::ExtractResourceFiles(path, names, file, 0);

  const std::string temp = qz::PrivateTempFolder();
  for (const qz::ResourceFileEntry& entry : qz::ResourceFiles().gResourceFiles) {
    if (entry.TempPath.empty()) continue;
    if (!entry.TempPath.starts_with(temp) ||
        entry.TempPath.find('/', temp.size()) != std::string::npos) {
      std::abort();
    }
  }
  std::vector<std::string> shipped;
  qz::InstallEmbeddedPlugins(names, shipped);
  qz::DeleteResourceFiles(-1);
  return 0;
}
