#pragma once
// clRessource: the version strings of a program file for the DATEI category
// (VERSION, DATEIVERSION). Linux programs carry no version resource; Windows
// program files (".exe", ".dll") that a script names are read as data, with the
// bounds-checked reader of version_reader.h. Anything else answers "" (and
// holds no icons).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "system/version_resource/version_reader.h"

namespace qz {

class FileSource;

class clRessource {
 public:
  clRessource();
  ~clRessource();

  // Opens the file a script path names and finds its resource section; the file
  // is closed again when it has none. An empty name changes nothing.
  void SetFilename(const std::string& scriptPath);
  const std::string& Filename() const { return filename_; }

  // The value of a version key (Windows-1252 in and out); "" when no file with a
  // resource section is open or the key is not there; nothing when the key is
  // there but its value cannot be read. maxInfoLen receives the value's length.
  std::optional<std::string> GetVInfo(std::string_view key, int32_t* maxInfoLen = nullptr) const;

  // The number of icons the file holds (its icon groups); 0 without a resource
  // section.
  uint32_t IconCount() const;

  // Closes the file.
  void Dispose();

 private:
  std::string filename_;
  std::unique_ptr<FileSource> file_;
  ResourceSection section_;
};

}  // namespace qz
