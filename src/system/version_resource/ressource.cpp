#include "system/version_resource/ressource.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>

#include "platform/file_attributes.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "reader/file_search.h"
#include "system/file_io.h"

namespace qz {

class clRessource::FileSource : public ByteSource {
 public:
  explicit FileSource(const std::string& nativePath)
      : file_(open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
    struct stat info;
    if (file_.Valid() && fstat(file_.Get(), &info) == 0 && S_ISREG(info.st_mode)) {
      size_ = static_cast<uint64_t>(info.st_size);
    } else {
      file_.Reset();
    }
  }
  bool Valid() const { return file_.Valid(); }
  uint64_t Size() const override { return size_; }
  bool ReadAt(uint64_t offset, void* out, size_t count) const override {
    if (offset > size_ || count > size_ - offset) return false;
    auto* bytes = static_cast<char*>(out);
    while (count > 0) {
      const ssize_t n = pread(file_.Get(), bytes, count, static_cast<off_t>(offset));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      bytes += n;
      offset += static_cast<uint64_t>(n);
      count -= static_cast<size_t>(n);
    }
    return true;
  }

 private:
  FileHandle file_;
  uint64_t size_ = 0;
};

clRessource::clRessource() = default;
clRessource::~clRessource() = default;

void clRessource::Dispose() { file_.reset(); }

void clRessource::SetFilename(const std::string& scriptPath) {
  Dispose();
  if (scriptPath.empty()) return;
  filename_ = scriptPath;
  if (!FileExists(scriptPath, fileattr::kHidden | fileattr::kSystem | fileattr::kFolder)) return;
  const std::optional<std::string> native = MapPath(scriptPath);
  if (!native) return;
  auto file = std::make_unique<FileSource>(*native);
  if (!file->Valid()) return;
  const std::optional<ResourceSection> section = FindRsrcSection(*file);
  if (!section) return;
  section_ = *section;
  file_ = std::move(file);
}

std::optional<std::string> clRessource::GetVInfo(std::string_view key, int32_t* maxInfoLen) const {
  if (!file_) return std::string();
  const QString wide = AnsiToQString(key);
  const VersionValue value =
      FindVersionValue(*file_, section_,
                       std::u16string_view(reinterpret_cast<const char16_t*>(wide.utf16()),
                                           static_cast<size_t>(wide.size())));
  if (value.status == VersionValue::Status::kUnreadable) return std::nullopt;
  if (maxInfoLen) *maxInfoLen = static_cast<int32_t>(value.text.size());
  return QStringToAnsi(
      QString::fromUtf16(value.text.data(), static_cast<qsizetype>(value.text.size())));
}

uint32_t clRessource::IconCount() const {
  return file_ ? CountResources(*file_, section_, kResourceGroupIcon) : 0;
}

}  // namespace qz
