#pragma once
// Windows shell links (".lnk") built byte by byte for the tests: the 76-byte
// header with the link class id, an item id list, the link info block (volume,
// local base path and suffix, single-byte and, when asked, Unicode forms), the
// counted strings (Windows-1252 or UTF-16LE by the Unicode flag), the
// environment block, further extra blocks and the terminal block. Texts are given
// as UTF-8. Build() also says where each part starts, so that a test can break
// one of them.
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/text.h"
#include "support/little_endian.h"

namespace qz::test {

struct ShellLinkLayout {
  std::string bytes;
  size_t idListAt = 0;
  size_t linkInfoAt = 0;  // 0 when there is no link info
  size_t linkInfoEnd = 0;
  size_t stringsAt = 0;
  size_t extraAt = 0;
  size_t environmentAt = 0;  // 0 when there is no environment block
};

struct ShellLinkFile {
  static constexpr uint32_t kHasIdList = 0x1, kHasLinkInfo = 0x2, kHasName = 0x4,
                            kHasRelativePath = 0x8, kHasWorkingDir = 0x10, kHasArguments = 0x20,
                            kHasIconLocation = 0x40, kIsUnicode = 0x80, kForceNoLinkInfo = 0x100,
                            kHasExpString = 0x200;

  struct LinkInfo {
    std::string basePath;
    std::string suffix;
    // Given, the block has the longer header and these Unicode forms.
    std::optional<std::string> wideBasePath;
    std::optional<std::string> wideSuffix;
  };
  struct Environment {
    std::string ansiTarget;
    std::string wideTarget;
  };

  bool unicode = false;
  bool forceNoLinkInfo = false;
  int32_t iconIndex = 0;
  std::optional<std::string> idList = std::string("\x14\x00\x1F\x50", 4);
  std::optional<LinkInfo> linkInfo;
  std::optional<std::string> name, relativePath, workingDir, arguments, iconLocation;
  std::optional<Environment> environment;
  std::vector<std::string> extraBlocks;  // whole blocks, written before the environment block

  static std::string Ansi(const std::string& utf8) { return Utf8ToAnsi(utf8); }

  static std::string Wide(const std::string& utf8) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    std::string bytes;
    for (const QChar unit : text) Append16(bytes, unit.unicode());
    return bytes;
  }

  // A block of `size` bytes (at least 8) of an unknown signature, which readers skip.
  static std::string PaddingBlock(size_t size) {
    std::string block;
    Append32(block, static_cast<uint32_t>(size));
    Append32(block, 0xA0000099);
    block.resize(size, 'p');
    return block;
  }

  uint32_t Flags() const {
    uint32_t flags = 0;
    if (idList) flags |= kHasIdList;
    if (linkInfo) flags |= kHasLinkInfo;
    if (name) flags |= kHasName;
    if (relativePath) flags |= kHasRelativePath;
    if (workingDir) flags |= kHasWorkingDir;
    if (arguments) flags |= kHasArguments;
    if (iconLocation) flags |= kHasIconLocation;
    if (unicode) flags |= kIsUnicode;
    if (forceNoLinkInfo) flags |= kForceNoLinkInfo;
    if (environment) flags |= kHasExpString;
    return flags;
  }

  static std::string Header(uint32_t flags, int32_t iconIndex) {
    std::string header(0x4C, '\0');
    Put32At(header, 0, 0x4C);
    header.replace(
        4, 16, std::string("\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16));
    Put32At(header, 20, flags);
    Put32At(header, 24, 0x20);  // an archive file
    Put32At(header, 56, static_cast<uint32_t>(iconIndex));
    Put32At(header, 60, 1);  // shown normally
    return header;
  }

  std::string LinkInfoBlock() const {
    const bool withWide = linkInfo->wideBasePath || linkInfo->wideSuffix;
    const uint32_t headerSize = withWide ? 0x24 : 0x1C;
    std::string volume;  // fixed drive, serial number, empty label
    Append32(volume, 0x11);
    Append32(volume, 3);
    Append32(volume, 0x1234ABCD);
    Append32(volume, 0x10);
    volume += '\0';
    std::string body = volume;
    const uint32_t basePathAt = headerSize + static_cast<uint32_t>(body.size());
    body += Ansi(linkInfo->basePath) + '\0';
    const uint32_t suffixAt = headerSize + static_cast<uint32_t>(body.size());
    body += Ansi(linkInfo->suffix) + '\0';
    uint32_t wideBasePathAt = 0, wideSuffixAt = 0;
    if (linkInfo->wideBasePath) {
      wideBasePathAt = headerSize + static_cast<uint32_t>(body.size());
      body += Wide(*linkInfo->wideBasePath) + std::string(2, '\0');
    }
    if (linkInfo->wideSuffix) {
      wideSuffixAt = headerSize + static_cast<uint32_t>(body.size());
      body += Wide(*linkInfo->wideSuffix) + std::string(2, '\0');
    }
    std::string block;
    Append32(block, headerSize + static_cast<uint32_t>(body.size()));
    Append32(block, headerSize);
    Append32(block, 0x1);  // volume and local base path
    Append32(block, headerSize);
    Append32(block, basePathAt);
    Append32(block, 0);
    Append32(block, suffixAt);
    if (withWide) {
      Append32(block, wideBasePathAt);
      Append32(block, wideSuffixAt);
    }
    return block + body;
  }

  std::string CountedString(const std::string& utf8) const {
    std::string text = unicode ? Wide(utf8) : Ansi(utf8);
    std::string counted;
    Append16(counted, static_cast<uint16_t>(unicode ? text.size() / 2 : text.size()));
    return counted + text;
  }

  std::string EnvironmentBlock() const {
    std::string block;
    Append32(block, 0x314);
    Append32(block, 0xA0000001);
    std::string ansi = Ansi(environment->ansiTarget);
    ansi.resize(260, '\0');
    std::string wide = Wide(environment->wideTarget);
    wide.resize(520, '\0');
    return block + ansi + wide;
  }

  ShellLinkLayout Build() const {
    ShellLinkLayout layout;
    std::string& bytes = layout.bytes;
    bytes = Header(Flags(), iconIndex);
    layout.idListAt = bytes.size();
    if (idList) {
      Append16(bytes, static_cast<uint16_t>(idList->size()));
      bytes += *idList;
    }
    if (linkInfo) {
      layout.linkInfoAt = bytes.size();
      bytes += LinkInfoBlock();
      layout.linkInfoEnd = bytes.size();
    }
    layout.stringsAt = bytes.size();
    for (const auto* text : {&name, &relativePath, &workingDir, &arguments, &iconLocation}) {
      if (*text) bytes += CountedString(**text);
    }
    layout.extraAt = bytes.size();
    for (const std::string& block : extraBlocks) bytes += block;
    if (environment) {
      layout.environmentAt = bytes.size();
      bytes += EnvironmentBlock();
    }
    bytes += std::string(4, '\0');  // the terminal block
    return layout;
  }

  std::string Bytes() const { return Build().bytes; }
};

}  // namespace qz::test
