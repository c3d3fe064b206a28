// A shell link is read in its order: the 76-byte header, the item id list (only
// skipped: its items name shell objects, not paths), the link info (where the
// local path sits, as offsets inside the block), the counted strings, and the
// extra data blocks up to the terminal block. Every read goes through one bounded
// view that answers nothing when a size or offset leaves the input, so a crafted
// file ends the reading instead of reaching outside it; every loop advances by at
// least one block header, so reading costs time linear in the input.
#include "platform/bytes/little_endian.h"
#include "system/shortcuts/shell_link.h"

#include <QString>
#include <cstdint>
#include <cstring>

#include "platform/text/text.h"

namespace qz {
namespace {

constexpr size_t kLinkHeaderSize = 0x4C;
constexpr size_t kMaxLinkFileSize = size_t{1} << 20;
// 00021401-0000-0000-C000-000000000046 as stored: the first three groups little-endian.
constexpr unsigned char kLinkClassId[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                            0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// Which optional parts follow the header.
enum LinkFlag : uint32_t {
  kHasTargetIdList = 0x1,
  kHasLinkInfo = 0x2,
  kHasName = 0x4,
  kHasRelativePath = 0x8,
  kHasWorkingDir = 0x10,
  kHasArguments = 0x20,
  kHasIconLocation = 0x40,
  kIsUnicode = 0x80,
  kForceNoLinkInfo = 0x100,
};

constexpr uint32_t kLinkInfoHasLocalPath = 0x1;
constexpr size_t kLinkInfoMinHeader = 0x1C;
// From this header size on, the block also gives the Unicode forms' offsets.
constexpr size_t kLinkInfoUnicodeHeader = 0x24;

constexpr uint32_t kEnvironmentBlockSignature = 0xA0000001;
constexpr size_t kEnvironmentBlockSize = 0x314;
constexpr size_t kEnvironmentAnsiChars = 260;

// A bounded window on the input: every read says whether its bytes are there.
class LinkBytes {
 public:
  explicit LinkBytes(std::string_view bytes) : bytes_(bytes) {}

  size_t Size() const { return bytes_.size(); }

  std::optional<uint16_t> U16(size_t at) const { return Le16At(bytes_, at); }

  std::optional<uint32_t> U32(size_t at) const { return Le32At(bytes_, at); }

  // The bytes [at, at + count), or nothing when they reach past the end.
  std::optional<LinkBytes> Slice(size_t at, size_t count) const {
    if (at > bytes_.size() || bytes_.size() - at < count) return std::nullopt;
    return LinkBytes(bytes_.substr(at, count));
  }

  // The NUL-ended single-byte text at `at`; nothing without a NUL inside the window.
  std::optional<std::string> AnsiUpToNul(size_t at) const {
    if (at >= bytes_.size()) return std::nullopt;
    const size_t end = bytes_.find('\0', at);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(bytes_.substr(at, end - at));
  }

  // The NUL-ended UTF-16LE text at `at` as Windows-1252; nothing without a NUL unit.
  std::optional<std::string> WideUpToNul(size_t at) const {
    for (size_t end = at; end <= bytes_.size() && bytes_.size() - end >= 2; end += 2) {
      if (Byte(end) == 0 && Byte(end + 1) == 0) return WideText(at, (end - at) / 2);
    }
    return std::nullopt;
  }

  // `units` UTF-16LE code units at `at` as Windows-1252 (the caller checked the bounds).
  std::string WideText(size_t at, size_t units) const {
    std::u16string wide(units, u'\0');
    for (size_t i = 0; i < units; ++i) {
      wide[i] = static_cast<char16_t>(Byte(at + 2 * i) | Byte(at + 2 * i + 1) << 8);
    }
    return QStringToAnsi(QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size())));
  }

  std::string_view Raw() const { return bytes_; }

 private:
  unsigned Byte(size_t at) const { return static_cast<unsigned char>(bytes_[at]); }

  std::string_view bytes_;
};

// A counted string keeps what comes before a NUL inside it, as Windows reads it.
std::string CutAtNul(std::string text) {
  const size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  return text;
}

// Base path and suffix make the path; a backslash joins them where neither has one.
std::string JoinLinkPath(std::string base, const std::string& suffix) {
  if (!base.empty() && !suffix.empty() && base.back() != '\\' && suffix.front() != '\\') {
    base += '\\';
  }
  return base + suffix;
}

// One path text of the link info: the Unicode form when its offset is given (not
// zero), else the single-byte form. Both forms are checked, so nothing comes back
// when either offset points into the block's header or past its end, or a text
// has no NUL inside the block.
std::optional<std::string> LinkInfoText(const LinkBytes& info, uint32_t headerSize,
                                        uint32_t ansiOffset, std::optional<uint32_t> wideOffset) {
  if (ansiOffset < headerSize) return std::nullopt;
  auto ansi = info.AnsiUpToNul(ansiOffset);
  if (!ansi || !wideOffset || *wideOffset == 0) return ansi;
  if (*wideOffset < headerSize) return std::nullopt;
  return info.WideUpToNul(*wideOffset);
}

// The local path the link info gives ("" when it gives none), or nothing when the
// block is broken.
std::optional<std::string> ReadLinkInfoTarget(const LinkBytes& info) {
  const auto headerSize = info.U32(4);
  const auto flags = info.U32(8);
  const auto basePathOffset = info.U32(16);
  const auto suffixOffset = info.U32(24);
  if (!headerSize || !flags || !basePathOffset || !suffixOffset) return std::nullopt;
  if (*headerSize < kLinkInfoMinHeader || *headerSize > info.Size()) return std::nullopt;
  if (*headerSize > kLinkInfoMinHeader && *headerSize < kLinkInfoUnicodeHeader) return std::nullopt;
  if (!(*flags & kLinkInfoHasLocalPath)) return std::string();
  std::optional<uint32_t> wideBasePathOffset;
  std::optional<uint32_t> wideSuffixOffset;
  if (*headerSize >= kLinkInfoUnicodeHeader) {
    wideBasePathOffset = info.U32(28);
    wideSuffixOffset = info.U32(32);
  }
  const auto basePath = LinkInfoText(info, *headerSize, *basePathOffset, wideBasePathOffset);
  const auto suffix = LinkInfoText(info, *headerSize, *suffixOffset, wideSuffixOffset);
  if (!basePath || !suffix) return std::nullopt;
  return JoinLinkPath(*basePath, *suffix);
}

// The target of the environment block: the Unicode form when it holds one, else
// the single-byte form; nothing when the field has no NUL.
std::optional<std::string> ReadEnvironmentTarget(const LinkBytes& block) {
  const auto ansiField = block.Slice(8, kEnvironmentAnsiChars);
  const auto wideField = block.Slice(8 + kEnvironmentAnsiChars, 2 * kEnvironmentAnsiChars);
  if (!ansiField || !wideField) return std::nullopt;
  auto wide = wideField->WideUpToNul(0);
  if (!wide) return std::nullopt;
  if (!wide->empty()) return wide;
  return ansiField->AnsiUpToNul(0);
}

// Reads the parts in order; `at` is the offset of the next part.
class ShellLinkParser {
 public:
  explicit ShellLinkParser(std::string_view bytes) : bytes_(bytes) {}

  std::optional<ShellLink> Parse() {
    const auto flags = bytes_.U32(20);
    const auto iconIndex = bytes_.U32(56);
    if (!flags || !iconIndex || bytes_.Size() < kLinkHeaderSize) return std::nullopt;
    flags_ = *flags;
    link_.iconIndex = static_cast<int32_t>(*iconIndex);
    at_ = kLinkHeaderSize;
    if (!SkipTargetIdList() || !ReadLinkInfo() || !ReadStrings() || !ReadExtraData()) {
      return std::nullopt;
    }
    if (link_.target.empty()) link_.target = std::move(environmentTarget_);
    if (link_.target.empty()) return std::nullopt;
    return std::move(link_);
  }

 private:
  bool Has(LinkFlag flag) const { return (flags_ & flag) != 0; }

  bool SkipTargetIdList() {
    if (!Has(kHasTargetIdList)) return true;
    const auto size = bytes_.U16(at_);
    if (!size || !bytes_.Slice(at_ + 2, *size)) return false;
    at_ += 2 + size_t{*size};
    return true;
  }

  bool ReadLinkInfo() {
    if (!Has(kHasLinkInfo)) return true;
    const auto size = bytes_.U32(at_);
    if (!size) return false;
    const auto info = bytes_.Slice(at_, *size);
    if (!info) return false;
    const auto target = ReadLinkInfoTarget(*info);
    if (!target) return false;
    if (!Has(kForceNoLinkInfo)) link_.target = *target;
    at_ += *size;
    return true;
  }

  // A count of characters, then the characters (two bytes each in Unicode links).
  std::optional<std::string> ReadCountedString() {
    const auto count = bytes_.U16(at_);
    if (!count) return std::nullopt;
    const size_t unitBytes = Has(kIsUnicode) ? 2 : 1;
    const size_t length = size_t{*count} * unitBytes;
    const auto text = bytes_.Slice(at_ + 2, length);
    if (!text) return std::nullopt;
    at_ += 2 + length;
    if (Has(kIsUnicode)) return CutAtNul(text->WideText(0, *count));
    return CutAtNul(std::string(text->Raw()));
  }

  bool ReadStrings() {
    const std::pair<LinkFlag, std::string*> strings[] = {
        {kHasName, &link_.description},          {kHasRelativePath, &relativePath_},
        {kHasWorkingDir, &link_.workingFolder},  {kHasArguments, &link_.arguments},
        {kHasIconLocation, &link_.iconLocation},
    };
    for (const auto& [flag, field] : strings) {
      if (!Has(flag)) continue;
      auto text = ReadCountedString();
      if (!text) return false;
      *field = std::move(*text);
    }
    return true;
  }

  // Blocks of (size, signature, data) up to a terminal block of size below 4.
  bool ReadExtraData() {
    for (;;) {
      const auto size = bytes_.U32(at_);
      if (!size) return false;
      if (*size < 4) return true;
      const auto block = bytes_.Slice(at_, *size);
      const auto signature = bytes_.U32(at_ + 4);
      if (*size < 8 || !block || !signature) return false;
      if (*signature == kEnvironmentBlockSignature) {
        if (*size != kEnvironmentBlockSize) return false;
        auto target = ReadEnvironmentTarget(*block);
        if (!target) return false;
        environmentTarget_ = std::move(*target);
      }
      at_ += *size;
    }
  }

  LinkBytes bytes_;
  uint32_t flags_ = 0;
  size_t at_ = 0;
  ShellLink link_;
  // Read to stay in step with the strings after it; the caller has no use for it.
  std::string relativePath_;
  std::string environmentTarget_;
};

}  // namespace

bool LooksLikeShellLink(std::string_view bytes) {
  if (bytes.size() < 4 + sizeof kLinkClassId) return false;
  const auto headerSize = LinkBytes(bytes).U32(0);
  return headerSize == kLinkHeaderSize &&
         std::memcmp(bytes.data() + 4, kLinkClassId, sizeof kLinkClassId) == 0;
}

std::optional<ShellLink> ReadShellLink(std::string_view bytes) {
  if (bytes.size() > kMaxLinkFileSize || !LooksLikeShellLink(bytes)) return std::nullopt;
  return ShellLinkParser(bytes).Parse();
}

}  // namespace qz
