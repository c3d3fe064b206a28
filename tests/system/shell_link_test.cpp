// Shell links built in the test are read back: the target from the link info
// (base path and suffix, single-byte or Unicode) or from the environment block,
// the counted strings in either encoding as Windows-1252, the icon index; and
// links that are cut short or carry sizes and offsets that leave their block are
// no shortcut.
#include "system/shortcuts/shell_link.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/little_endian.h"
#include "support/shell_link_file.h"

namespace qz::test {
namespace {

ShellLinkFile FullLink(bool unicode) {
  ShellLinkFile link;
  link.unicode = unicode;
  link.iconIndex = 2;
  link.linkInfo = ShellLinkFile::LinkInfo{"C:\\Programme\\Müller\\start.exe", "", {}, {}};
  link.name = "Start für Müller";
  link.relativePath = "..\\Programme\\Müller\\start.exe";
  link.workingDir = "C:\\Daten";
  link.arguments = "/a \"b c\" 5€";
  link.iconLocation = "C:\\Windows\\shell32.dll";
  return link;
}

TEST(ShellLink, BothEncodingsGiveTheSameWindows1252Texts) {
  for (const bool unicode : {false, true}) {
    SCOPED_TRACE(unicode ? "Unicode" : "single-byte");
    const std::optional<ShellLink> link = ReadShellLink(FullLink(unicode).Bytes());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->target, "C:\\Programme\\M\xFCller\\start.exe");
    EXPECT_EQ(link->description, "Start f\xFCr M\xFCller");
    EXPECT_EQ(link->workingFolder, "C:\\Daten");
    EXPECT_EQ(link->arguments, "/a \"b c\" 5\x80");
    EXPECT_EQ(link->iconLocation, "C:\\Windows\\shell32.dll");
    EXPECT_EQ(link->iconIndex, 2);
  }
}

TEST(ShellLink, UnicodeTextsOutsideWindows1252BecomeQuestionMarks) {
  ShellLinkFile file = FullLink(true);
  file.name = "Ω-Rechner";
  file.arguments = "日本";
  const std::optional<ShellLink> link = ReadShellLink(file.Bytes());
  ASSERT_TRUE(link);
  EXPECT_EQ(link->description, "?-Rechner");
  EXPECT_EQ(link->arguments, "??");
}

TEST(ShellLink, LinkInfoJoinsBasePathAndSuffix) {
  struct Case {
    ShellLinkFile::LinkInfo info;
    std::string target;
  };
  const Case cases[] = {
      {{"C:\\Spiele\\karten.exe", "", {}, {}}, "C:\\Spiele\\karten.exe"},
      {{"C:\\Spiele\\", "karten.exe", {}, {}}, "C:\\Spiele\\karten.exe"},
      {{"C:\\Spiele", "karten.exe", {}, {}}, "C:\\Spiele\\karten.exe"},
      {{"C:\\Spiele", "\\karten.exe", {}, {}}, "C:\\Spiele\\karten.exe"},
      {{"", "karten.exe", {}, {}}, "karten.exe"},
      // The Unicode forms win over the single-byte ones Windows wrote beside them.
      {{"C:\\M?ller", "", std::string("C:\\Müller"), std::string("")}, "C:\\M\xFCller"},
      {{"C:\\A", "x.exe", std::string("D:\\B"), std::string("y.exe")}, "D:\\B\\y.exe"},
      // A Unicode offset of zero means that form is absent.
      {{"C:\\A", "x.exe", std::string("D:\\B"), std::nullopt}, "D:\\B\\x.exe"},
  };
  for (const Case& c : cases) {
    ShellLinkFile file;
    file.linkInfo = c.info;
    const std::optional<ShellLink> link = ReadShellLink(file.Bytes());
    ASSERT_TRUE(link) << c.target;
    EXPECT_EQ(link->target, c.target);
  }
}

TEST(ShellLink, EnvironmentBlockGivesTheTargetWithoutLinkInfo) {
  struct Case {
    const char* what;
    ShellLinkFile::Environment environment;
    bool withLinkInfo;
    bool forceNoLinkInfo;
    std::string target;
  };
  const Case cases[] = {
      {"single-byte form", {"%windir%\\notepad.exe", ""}, false, false, "%windir%\\notepad.exe"},
      {"Unicode form wins",
       {"%ProgramFiles%\\M?ller", "%ProgramFiles%\\Müller"},
       false,
       false,
       "%ProgramFiles%\\M\xFCller"},
      {"link info wins", {"%windir%\\notepad.exe", ""}, true, false, "C:\\Ziel.exe"},
      {"link info to be ignored",
       {"%windir%\\notepad.exe", ""},
       true,
       true,
       "%windir%\\notepad.exe"},
  };
  for (const Case& c : cases) {
    ShellLinkFile file;
    file.environment = c.environment;
    file.forceNoLinkInfo = c.forceNoLinkInfo;
    if (c.withLinkInfo) file.linkInfo = ShellLinkFile::LinkInfo{"C:\\Ziel.exe", "", {}, {}};
    file.extraBlocks = {ShellLinkFile::PaddingBlock(12)};
    const std::optional<ShellLink> link = ReadShellLink(file.Bytes());
    ASSERT_TRUE(link) << c.what;
    EXPECT_EQ(link->target, c.target) << c.what;
  }
}

TEST(ShellLink, HeaderFieldsAndStringsAsStored) {
  ShellLinkFile file = FullLink(false);
  file.idList.reset();
  file.iconIndex = -3;
  file.name = std::string("vorne\0hinten", 12);
  const std::optional<ShellLink> link = ReadShellLink(file.Bytes());
  ASSERT_TRUE(link);
  EXPECT_EQ(link->iconIndex, -3);
  EXPECT_EQ(link->description, "vorne");  // a NUL ends a counted string, as on Windows
  EXPECT_EQ(link->target, "C:\\Programme\\M\xFCller\\start.exe");
}

TEST(ShellLink, RecognisedByHeaderSizeAndClassId) {
  const std::string good = FullLink(false).Bytes();
  EXPECT_TRUE(LooksLikeShellLink(good));
  EXPECT_TRUE(LooksLikeShellLink(good.substr(0, 20)));
  EXPECT_FALSE(LooksLikeShellLink(good.substr(0, 19)));
  EXPECT_FALSE(LooksLikeShellLink(""));
  std::string otherSize = good;
  otherSize[0] = 0x4D;
  EXPECT_FALSE(LooksLikeShellLink(otherSize));
  std::string otherClass = good;
  otherClass[19] = 0x47;
  EXPECT_FALSE(LooksLikeShellLink(otherClass));
  EXPECT_FALSE(LooksLikeShellLink("[Desktop Entry]\nType=Application\nExec=true\n"));
}

TEST(ShellLink, EveryShortenedLinkIsNoShortcut) {
  for (const bool unicode : {false, true}) {
    ShellLinkFile file = FullLink(unicode);
    file.environment = ShellLinkFile::Environment{"%windir%\\x.exe", "%windir%\\x.exe"};
    const std::string bytes = file.Bytes();
    ASSERT_TRUE(ReadShellLink(bytes));
    for (size_t length = 0; length < bytes.size(); ++length) {
      EXPECT_FALSE(ReadShellLink(bytes.substr(0, length))) << unicode << " " << length;
    }
  }
}

TEST(ShellLink, CraftedSizesAndOffsetsAreNoShortcut) {
  struct Case {
    const char* what;
    std::function<void(ShellLinkLayout&)> damage;
  };
  const auto put32 = [](size_t ShellLinkLayout::*part, size_t offset, uint32_t value) {
    return [=](ShellLinkLayout& l) { Put32At(l.bytes, l.*part + offset, value); };
  };
  const std::vector<Case> cases = {
      {"id list past the end", [](ShellLinkLayout& l) { Put16At(l.bytes, l.idListAt, 0xFFFF); }},
      {"link info past the end", put32(&ShellLinkLayout::linkInfoAt, 0, 0xFFFFFFFF)},
      {"link info smaller than its header", put32(&ShellLinkLayout::linkInfoAt, 0, 8)},
      {"link info header of no known size", put32(&ShellLinkLayout::linkInfoAt, 4, 0x20)},
      {"link info header larger than the block", put32(&ShellLinkLayout::linkInfoAt, 4, 0x400)},
      {"base path outside the block", put32(&ShellLinkLayout::linkInfoAt, 16, 0x7FFFFFF0)},
      {"base path inside the header", put32(&ShellLinkLayout::linkInfoAt, 16, 4)},
      {"suffix outside the block", put32(&ShellLinkLayout::linkInfoAt, 24, 0x10000)},
      {"Unicode base path outside the block", put32(&ShellLinkLayout::linkInfoAt, 28, 0x10000)},
      {"Unicode suffix at the block's end", put32(&ShellLinkLayout::linkInfoAt, 32, 0xFFFFFFFF)},
      {"Unicode suffix without a NUL",
       [](ShellLinkLayout& l) { l.bytes[l.linkInfoEnd - 2] = 'x'; }},
      {"first string past the end",
       [](ShellLinkLayout& l) { Put16At(l.bytes, l.stringsAt, 0xFFFF); }},
      {"extra block past the end", put32(&ShellLinkLayout::extraAt, 0, 0x10000)},
      {"extra block shorter than its header", put32(&ShellLinkLayout::extraAt, 0, 6)},
      {"environment block of the wrong size", put32(&ShellLinkLayout::environmentAt, 0, 0x310)},
      {"environment target without a NUL",
       [](ShellLinkLayout& l) {
         l.bytes.replace(l.environmentAt + 8 + 260, 520, std::string(520, 'x'));
       }},
      {"no terminal block", [](ShellLinkLayout& l) { l.bytes.resize(l.bytes.size() - 4); }},
  };
  ShellLinkFile file = FullLink(true);
  file.linkInfo =
      ShellLinkFile::LinkInfo{"C:\\a", "b.exe", std::string("C:\\a"), std::string("b.exe")};
  file.extraBlocks = {ShellLinkFile::PaddingBlock(16)};
  file.environment = ShellLinkFile::Environment{"%windir%\\x.exe", "%windir%\\x.exe"};
  const ShellLinkLayout intact = file.Build();
  ASSERT_TRUE(ReadShellLink(intact.bytes));
  for (const Case& c : cases) {
    ShellLinkLayout damaged = intact;
    c.damage(damaged);
    ASSERT_NE(damaged.bytes, intact.bytes) << c.what;
    EXPECT_FALSE(ReadShellLink(damaged.bytes)) << c.what;
  }
}

TEST(ShellLink, SingleByteLinkInfoTextWithoutNulIsNoShortcut) {
  ShellLinkFile file;
  file.linkInfo = ShellLinkFile::LinkInfo{"C:\\a", "b.exe", {}, {}};
  ShellLinkLayout layout = file.Build();
  ASSERT_TRUE(ReadShellLink(layout.bytes));
  layout.bytes[layout.linkInfoEnd - 1] = 'x';
  EXPECT_FALSE(ReadShellLink(layout.bytes));
}

TEST(ShellLink, LinksWithoutTargetAreNoShortcut) {
  ShellLinkFile onlyIdList;
  onlyIdList.name.emplace("Systemsteuerung");
  EXPECT_FALSE(ReadShellLink(onlyIdList.Bytes()));
  ShellLinkFile emptyPath;
  emptyPath.linkInfo = ShellLinkFile::LinkInfo{"", "", {}, {}};
  EXPECT_FALSE(ReadShellLink(emptyPath.Bytes()));
  ShellLinkFile ignoredInfo;
  ignoredInfo.linkInfo = ShellLinkFile::LinkInfo{"C:\\a.exe", "", {}, {}};
  ignoredInfo.forceNoLinkInfo = true;
  EXPECT_FALSE(ReadShellLink(ignoredInfo.Bytes()));
}

TEST(ShellLink, OverOneMebibyteIsNoShortcut) {
  constexpr size_t kLimit = size_t{1} << 20;
  ShellLinkFile file = FullLink(false);
  const size_t plain = file.Bytes().size();
  file.extraBlocks = {ShellLinkFile::PaddingBlock(kLimit - plain)};
  const std::string atLimit = file.Bytes();
  ASSERT_EQ(atLimit.size(), kLimit);
  EXPECT_TRUE(ReadShellLink(atLimit));
  file.extraBlocks = {ShellLinkFile::PaddingBlock(kLimit - plain + 1)};
  EXPECT_FALSE(ReadShellLink(file.Bytes()));
}

}  // namespace
}  // namespace qz::test
