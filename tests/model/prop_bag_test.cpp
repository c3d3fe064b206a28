// The picture and data catalog: its byte form and the refusal of broken bytes,
// adding, replacing, renaming and deleting items, the catalog record written and
// read back (pictures pixel for pixel, picture bytes as they were stored),
// appending a record, and the serial text of a picture.
#include "model/catalog/prop_bag.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/pictures/catalog_pictures.h"
#include "model/codecs/code.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

// A picture whose every pixel differs from its neighbours, alpha included.
QImage Pattern(int width, int height, QImage::Format format = QImage::Format_ARGB32) {
  QImage picture(width, height, format);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.setPixel(x, y, qRgba(x * 37 % 256, y * 59 % 256, (x * y) % 256, 255 - x % 200));
    }
  }
  return picture;
}

void ExpectSamePixels(const QImage& actual, const QImage& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
    }
  }
}

// A reader over bytes, as the script file gives them.
clPropBag::ByteReader Reader(const std::string& bytes) {
  return [bytes, at = size_t{0}](size_t count) mutable {
    std::string piece = bytes.substr(std::min(at, bytes.size()), count);
    at += piece.size();
    return piece;
  };
}

std::string Record(const std::string& contents) {
  std::string record = std::string("\x01\x00", 2);
  const auto length = static_cast<uint32_t>(contents.size());
  for (int shift = 0; shift < 32; shift += 8) record += static_cast<char>(length >> shift);
  return record + std::string(4, '\0') + contents;
}

TEST(PropertyBag, ItsBytesGiveTheSameBagBack) {
  PropertyBag bag;
  bag.WriteInteger("Zahl", -7);
  bag.WriteText("Text", std::string("a\0\xE4\r\n", 5));
  bag.Write("Datei", {PropertyBag::Kind::kBytes, std::string(300, '\xFF')});
  bag.WriteText("ZAHL", "ersetzt");  // a name differing in case replaces

  PropertyBag read;
  ASSERT_TRUE(read.SetContents(bag.Contents()));
  EXPECT_EQ(read.Size(), 3u);
  EXPECT_EQ(read.ReadText("zahl"), "ersetzt");
  EXPECT_EQ(read.ReadText("TEXT"), std::string("a\0\xE4\r\n", 5));
  EXPECT_EQ(read.Find("datei")->bytes, std::string(300, '\xFF'));
  EXPECT_EQ(read.ReadInteger("Text"), std::nullopt);  // another kind
  EXPECT_EQ(read.Contents(), bag.Contents());
}

TEST(PropertyBag, BrokenBytesAreRefusedAndLeaveTheBagAsItWas) {
  PropertyBag good;
  good.WriteInteger("n", 1);
  const std::string bytes = good.Contents();
  const std::string header = bytes.substr(0, 5);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"wrong mark", "QzPX" + bytes.substr(4)},
      {"unknown version", "QzPB\x02" + bytes.substr(5)},
      {"cut short", bytes.substr(0, bytes.size() - 1)},
      {"a byte too many", bytes + "x"},
      {"count larger than the values", header + std::string("\x02\0\0\0", 4) + bytes.substr(9)},
      {"count of four billion", header + "\xFF\xFF\xFF\xFF" + bytes.substr(9)},
      {"unknown kind", header + std::string("\x01\0\0\0\x09\x01\0\0\0n\x04\0\0\0abcd", 19)},
      {"integer of 3 bytes", header + std::string("\x01\0\0\0\x01\x01\0\0\0n\x03\0\0\0abc", 18)},
      {"empty name", header + std::string("\x01\0\0\0\x02\0\0\0\0\x01\0\0\0x", 14)},
      {"name length past the end", header + std::string("\x01\0\0\0\x02\xFF\xFF\xFF\x7F", 9)},
      {"a name twice",
       header + std::string("\x02\0\0\0\x02\x01\0\0\0n\x00\0\0\0\x02\x01\0\0\0N\x00\0\0\0", 24)},
  };
  for (const Case& broken : cases) {
    PropertyBag bag;
    bag.WriteText("alt", "bleibt");
    EXPECT_FALSE(bag.SetContents(broken.bytes)) << broken.what;
    EXPECT_EQ(bag.ReadText("alt"), "bleibt") << broken.what;
    EXPECT_EQ(bag.Size(), 1u) << broken.what;
  }
}

class PropBagTest : public ::testing::Test {
 protected:
  std::string SaveAndGetRecords() {
    std::string records;
    EXPECT_GT(bag_.SaveToFile(&records), 0);
    return records;
  }

  test::TempTree tree_;
  clPropBag bag_;
};

TEST_F(PropBagTest, AddingReplacingRenamingAndDeletingKeepTheOrderOfAdding) {
  EXPECT_FALSE(AddPicture(bag_, QImage(), "leer"));
  EXPECT_FALSE(AddPicture(bag_, Pattern(4, 4), ""));
  EXPECT_EQ(bag_.PictureCount(), 0);

  ASSERT_TRUE(AddPicture(bag_, Pattern(4, 4), "Eins"));
  ASSERT_TRUE(bag_.AddBinary("Daten", tree_.Write("d.bin", "xyz")));
  ASSERT_TRUE(AddPicture(bag_, Pattern(2, 3), "Zwei"));
  ASSERT_TRUE(AddPicture(bag_, Pattern(5, 1), "EINS"));  // replaces "Eins", moves it last
  EXPECT_EQ(bag_.IDs(), (std::vector<std::string>{"Daten", "Zwei", "EINS"}));
  QImage picture;
  ASSERT_TRUE(GetPicture(bag_, "eins", picture));
  EXPECT_EQ(picture.size(), QSize(5, 1));

  EXPECT_FALSE(RenamePicture(bag_, "Daten", "Bild"));  // a file item stays as it was
  EXPECT_TRUE(RenamePicture(bag_, "zwei", "Drei"));
  EXPECT_EQ(bag_.IDs(), (std::vector<std::string>{"Daten", "EINS", "Drei"}));
  EXPECT_EQ(bag_.GetType("Drei"), "Picture");
  EXPECT_EQ(bag_.GetType("Daten"), "Byte()");
  EXPECT_EQ(bag_.GetType("Zwei"), "");

  EXPECT_FALSE(bag_.DelPicture("fehlt"));
  EXPECT_TRUE(bag_.DelPicture("DATEN"));
  EXPECT_EQ(bag_.PictureCount(), 2);
  EXPECT_EQ(bag_.GetBinArray("Daten"), std::string(1, '\0'));
}

TEST_F(PropBagTest, PictureBytesAreKeptAsGivenWithoutDecoding) {
  const std::string bytes("\x89PNG\0beliebig", 13);
  EXPECT_FALSE(bag_.StorePicture("", "leer"));
  EXPECT_FALSE(bag_.StorePicture(bytes, ""));
  ASSERT_TRUE(bag_.AddBinary("Daten", tree_.Write("d.bin", "xyz")));
  ASSERT_TRUE(bag_.StorePicture(bytes, "Bild"));
  ASSERT_TRUE(bag_.StorePicture(bytes + "2", "DATEN"));  // replaces the file, moves it last
  EXPECT_EQ(bag_.IDs(), (std::vector<std::string>{"Bild", "DATEN"}));

  clPropBag read;
  ASSERT_TRUE(read.LoadFromFile(Reader(SaveAndGetRecords()), false));
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"bild", bytes}, {"Daten", bytes + "2"}, {"fehlt", std::nullopt}};
  for (const auto& [id, expected] : cases) {
    const std::string* png = read.PictureBytes(id);
    ASSERT_EQ(png != nullptr, expected.has_value()) << id;
    if (png) {
      EXPECT_EQ(*png, *expected) << id;
    }
  }
  ASSERT_TRUE(bag_.AddBinary("Datei", tree_.Path("d.bin")));
  EXPECT_EQ(bag_.PictureBytes("Datei"), nullptr);  // a file is no picture
  EXPECT_EQ(clPropBag::PictureOfSerial(clPropBag::SerialOfPicture(bytes)), bytes);
}

TEST_F(PropBagTest, MissingItemsGiveTheDefaults) {
  ASSERT_TRUE(AddPicture(bag_, Pattern(2, 2), "Bild"));
  QImage target = Pattern(3, 3);
  EXPECT_FALSE(GetPicture(bag_, "fehlt", target));
  EXPECT_TRUE(target.isNull());
  EXPECT_EQ(bag_.GetBinArray("Bild"), std::string(1, '\0'));  // a picture is no byte array
  EXPECT_EQ(bag_.GetBinArray("fehlt"), std::string(1, '\0'));
  // A file that cannot be read leaves the catalog as it was.
  EXPECT_FALSE(bag_.AddBinary("Ordner", tree_.MakeDir("ordner")));
  EXPECT_FALSE(bag_.AddBinary("Bild", tree_.Path("fehlt.bin")));
  EXPECT_EQ(bag_.IDs(), (std::vector<std::string>{"Bild"}));
}

TEST_F(PropBagTest, ARecordReadBackKeepsOrderBytesAndPixels) {
  std::string records;
  EXPECT_EQ(bag_.SaveToFile(&records), 0);  // an empty catalog writes nothing
  EXPECT_TRUE(records.empty());

  const QImage withAlpha = Pattern(33, 17);
  const QImage opaque = Pattern(8, 9, QImage::Format_RGB32);
  const std::string bytes("\0\x01\xFFXYZ", 6);
  ASSERT_TRUE(AddPicture(bag_, withAlpha, "Alpha"));
  ASSERT_TRUE(bag_.AddBinary("Klang", tree_.Write("k.wav", bytes)));
  ASSERT_TRUE(AddPicture(bag_, opaque, "Deckend"));
  records = SaveAndGetRecords();

  clPropBag read;
  ASSERT_TRUE(read.LoadFromFile(Reader(records), false));
  EXPECT_EQ(read.IDs(), (std::vector<std::string>{"Alpha", "Klang", "Deckend"}));
  QImage picture;
  ASSERT_TRUE(GetPicture(read, "alpha", picture));
  ExpectSamePixels(picture, withAlpha);
  ASSERT_TRUE(GetPicture(read, "DECKEND", picture));
  ExpectSamePixels(picture, opaque);
  EXPECT_EQ(read.GetBinArray("Klang"), bytes);
}

TEST_F(PropBagTest, AppendingAddsItemsAndStopsAtAnIdAlreadyListed) {
  ASSERT_TRUE(bag_.AddBinary("A", tree_.Write("a", "neu-a")));
  ASSERT_TRUE(bag_.AddBinary("B", tree_.Write("b", "neu-b")));
  ASSERT_TRUE(bag_.AddBinary("C", tree_.Write("c", "neu-c")));
  const std::string records = SaveAndGetRecords();

  clPropBag target;
  ASSERT_TRUE(target.AddBinary("X", tree_.Write("x", "alt-x")));
  ASSERT_TRUE(target.LoadFromFile(Reader(records), true));
  EXPECT_EQ(target.IDs(), (std::vector<std::string>{"X", "A", "B", "C"}));

  clPropBag clash;
  ASSERT_TRUE(clash.AddBinary("b", tree_.Write("b2", "alt-b")));
  EXPECT_FALSE(clash.LoadFromFile(Reader(records), true));
  EXPECT_EQ(clash.IDs(), (std::vector<std::string>{"b", "A"}));  // C is not loaded
  EXPECT_EQ(clash.GetBinArray("B"), "neu-b");                    // its value already replaced
}

TEST_F(PropBagTest, RecordsThatCannotBeTakenLeaveTheRightCatalog) {
  ASSERT_TRUE(bag_.AddBinary("alt", tree_.Write("alt", "x")));
  const std::string records = SaveAndGetRecords();

  // A record that cannot be read leaves the catalog as it was.
  for (const std::string& unreadable : {records.substr(0, 9), records.substr(0, 20),
                                        std::string("\x02\0", 2) + records.substr(2)}) {
    clPropBag bag;
    ASSERT_TRUE(bag.AddBinary("bleibt", tree_.Path("alt")));
    EXPECT_FALSE(bag.LoadFromFile(Reader(unreadable), false));
    EXPECT_EQ(bag.IDs(), (std::vector<std::string>{"bleibt"}));
  }
  // Bytes the bag does not take, or a bag without its count, leave no items.
  PropertyBag noCount;
  noCount.WriteText("_PicList1", "alt");
  for (const std::string& record : {Record("kein Beutel"), Record(noCount.Contents())}) {
    clPropBag bag;
    ASSERT_TRUE(bag.AddBinary("weg", tree_.Path("alt")));
    EXPECT_FALSE(bag.LoadFromFile(Reader(record), false));
    EXPECT_EQ(bag.PictureCount(), 0);
    ASSERT_TRUE(bag.AddBinary("bleibt", tree_.Path("alt")));
    EXPECT_FALSE(bag.LoadFromFile(Reader(record), true));
    EXPECT_EQ(bag.IDs(), (std::vector<std::string>{"bleibt"}));
  }
  // A count beyond 16 bits, or an index entry that is missing, fails the load.
  PropertyBag tooMany;
  tooMany.WriteInteger("_PicListCount", 40000);
  PropertyBag gap;
  gap.WriteInteger("_PicListCount", 2);
  gap.WriteText("_PicList1", "eins");
  for (const PropertyBag& broken : {tooMany, gap}) {
    clPropBag bag;
    EXPECT_FALSE(bag.LoadFromFile(Reader(Record(broken.Contents())), false));
  }
}

TEST_F(PropBagTest, ThePictureSerialTextGivesThePictureBack) {
  const QImage picture = Pattern(12, 7);
  const std::string serial = GetPictureSerial(picture);
  EXPECT_EQ(
      serial.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
      std::string::npos);
  ExpectSamePixels(SetPictureSerial(serial), picture);

  EXPECT_TRUE(SetPictureSerial(GetPictureSerial(QImage())).isNull());
  for (const std::string& junk :
       {std::string(), std::string("!!!! ????"), clCode().EncodeStr64("QzPB kein Beutel"),
        serial.substr(0, serial.size() / 2)}) {
    EXPECT_TRUE(SetPictureSerial(junk).isNull()) << junk;
  }
}

}  // namespace
}  // namespace qz
