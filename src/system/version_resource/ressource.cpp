#include "system/version_resource/ressource.h"

#include <QString>

#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "reader/file_search.h"
#include "system/version_resource/file_source.h"

namespace qz {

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
