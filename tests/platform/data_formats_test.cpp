// The standard data format numbers as MIME types: the eight standard numbers,
// and any other number as a format of its own that is the same each time.
#include "platform/data_formats.h"

#include <gtest/gtest.h>

#include <set>

namespace qz {
namespace {

TEST(DataFormats, StandardNumbersNameTheirMimeTypes) {
  const struct {
    int64_t number;
    const char* mime;
  } cases[] = {
      {1, "text/plain"},
      {2, "application/x-qt-image"},
      {3, "image/x-wmf"},
      {4, "text/rtf"},
      {5, "text/uri-list"},
      {6, "application/x-link"},
      {7, "application/x-palette"},
      {8, "image/bmp"},
  };
  for (const auto& c : cases) EXPECT_EQ(MapDataFormat(c.number), c.mime) << c.number;
}

TEST(DataFormats, OtherNumbersAreFormatsOfTheirOwn) {
  std::set<QString> seen;
  for (int64_t number : {0LL, -16639LL, 9LL, 49161LL, 2147483648LL}) {
    const QString format = MapDataFormat(number);
    EXPECT_EQ(format, MapDataFormat(number)) << number;
    EXPECT_TRUE(format.endsWith(QString::number(number))) << format.toStdString();
    seen.insert(format);
  }
  for (int64_t number = 1; number <= 8; ++number) seen.insert(MapDataFormat(number));
  EXPECT_EQ(seen.size(), 13U);
}

}  // namespace
}  // namespace qz
