#pragma once
// A program file opened for the bounds-checked readers of version_reader.h and
// icon_resources.h: read in pieces with pread, never loaded or run. Only regular
// files open (a folder, a pipe or a device gives an invalid source).
#include <cstdint>
#include <string>

#include "system/files/file_io.h"
#include "system/version_resource/version_reader.h"

namespace qz {

class FileSource : public ByteSource {
 public:
  explicit FileSource(const std::string& nativePath);
  bool Valid() const { return file_.Valid(); }
  uint64_t Size() const override { return size_; }
  bool ReadAt(uint64_t offset, void* out, size_t count) const override;

 private:
  FileHandle file_;
  uint64_t size_ = 0;
};

}  // namespace qz
