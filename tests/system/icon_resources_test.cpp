// Icons read from program files built in the test: each icon group comes back
// as ".ico" bytes that the image reader decodes to the group's image, and
// resource tables that point outside the section, name missing images or claim
// more images than they hold are refused.
#include "system/version_resource/icon_resources.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <optional>
#include <string>

#include "support/icon_program.h"
#include "system/version_resource/version_reader.h"

namespace qz::test {
namespace {

std::optional<std::string> IconGroup(const IconProgram& program, uint32_t index) {
  const std::string bytes = program.Bytes();
  const MemorySource source(bytes);
  const std::optional<ResourceSection> section = FindRsrcSection(source);
  if (!section) return std::nullopt;
  return ReadIconGroup(source, *section, index);
}

QImage Decode(const std::string& ico) {
  QByteArray bytes = QByteArray::fromStdString(ico);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return QImageReader(&buffer, "ico").read();
}

TEST(IconResources, EachGroupGivesItsOwnImage) {
  IconProgram program;
  program.colors = {0xFF2050A0, 0xFFC01010, 0xFF10A020};
  for (uint32_t index = 0; index < 3; ++index) {
    const std::optional<std::string> ico = IconGroup(program, index);
    ASSERT_TRUE(ico) << index;
    const QImage image = Decode(*ico);
    ASSERT_EQ(image.size(), QSize(16, 16)) << index;
    EXPECT_EQ(image.pixel(8, 8), program.colors[index]) << index;
  }
  EXPECT_FALSE(IconGroup(program, 3));
  EXPECT_FALSE(IconGroup(program, 0xFFFFFFFF));
}

TEST(IconResources, BrokenTablesAreRefused) {
  struct Case {
    const char* what;
    IconProgram program;
  };
  std::vector<Case> cases(6);
  cases[0].what = "data before the section's address";
  cases[0].program.addressShift = -0x4000;
  cases[1].what = "data past the section's end";
  cases[1].program.addressShift = 0x10000;
  cases[2].what = "a group claiming more images than it holds";
  cases[2].program.groupCountShift = 5;
  cases[3].what = "a group naming a missing image";
  cases[3].program.missingImageNumber = 999;
  cases[4].what = "a section cut short in the headers";
  cases[4].program.sizeShift = -100;
  cases[5].what = "a group of no images";
  cases[5].program.groupCountShift = -1;
  for (const Case& broken : cases) EXPECT_FALSE(IconGroup(broken.program, 0)) << broken.what;
}

TEST(IconResources, DirectoriesPointingBackOrOutsideAreRefused) {
  IconProgram program;
  const std::string good = program.Bytes();
  // The icon groups' directory is the root itself: its "groups" are the types.
  std::string loop = good;
  Put32At(loop, IconProgram::kSectionAt + 16 + 8 + 4, 0x80000000);
  // The group's directory lies far outside the section.
  std::string outside = good;
  Put32At(outside, IconProgram::kSectionAt + 16 + 8 + 4, 0x8FFFFFF0);
  for (const std::string& bytes : {loop, outside, good.substr(0, good.size() - 30)}) {
    const MemorySource source(bytes);
    const std::optional<ResourceSection> section = FindRsrcSection(source);
    if (section) {
      EXPECT_FALSE(ReadIconGroup(source, *section, 0));
    }
  }
}

}  // namespace
}  // namespace qz::test
