// The CLIPBOARD category, the writer's keyword CLIPBOARD and the private
// clipboard formats, on Qt's in-process clipboard: texts under formats named by
// the script travel as UTF-16LE without terminator beside the clipboard's other
// data, read back without regard to the name's case and cut at a NUL; the
// reserved name is neither read nor written; the standard format numbers.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <string>

#include "display/clipboard/own_clip_format.h"
#include "support/category_fixture.h"
#include "support/hex_bytes.h"
#include "window_sysvars/system/clipboard_category.h"

namespace qz::test {
namespace {

using qz::testing::HexBytes;

QByteArray Bytes(const std::string& hex) {
  const std::string bytes = HexBytes(hex);
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Another program's data: the clipboard holds exactly these formats.
void PutForeign(const QString& format, const QByteArray& data, const QString& text = {}) {
  auto mime = std::make_unique<QMimeData>();
  mime->setData(format, data);
  if (!text.isEmpty()) mime->setText(text);
  QGuiApplication::clipboard()->setMimeData(mime.release());
}

QByteArray ClipboardBytes(const QString& format) {
  return QGuiApplication::clipboard()->mimeData()->data(format);
}

class ClipboardCategory : public CategoryTest {
 protected:
  ClipboardCategory() { QGuiApplication::clipboard()->clear(); }
};

TEST(OwnClipText, EncodedAsUtf16WithoutTerminator) {
  const struct {
    std::string text;
    std::string hex;
  } cases[] = {
      {"abc", "61 00 62 00 63 00"},
      {"", ""},
      {"\x80\xE4", "AC 20 E4 00"},  // the euro sign and ä of Windows-1252
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeOwnClipText(c.text), Bytes(c.hex)) << c.text;
    EXPECT_EQ(DecodeOwnClipText(Bytes(c.hex)), c.text) << c.hex;
  }
}

TEST(OwnClipText, ForeignDataIsCutAtANulAndAnOddByteDropped) {
  const struct {
    std::string hex;
    std::string text;
  } cases[] = {
      {"61 00 00 00 62 00", "a"}, {"61 00 62", "a"},    {"61", ""},
      {"00 00 61 00", ""},        {"3C D8 00 DF", "?"},  // a character beyond Windows-1252
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeOwnClipText(Bytes(c.hex)), c.text) << c.hex;
}

TEST_F(ClipboardCategory, TheTextAndItsStandardFormats) {
  Write("CLIPBOARD.TEXT", "Hallo");
  ExpectReads({
      {"[Qz.CLIPBOARD.NICHTLEER]", "1"},
      {"[Qz.CLIPBOARD.TEXT]", "Hallo"},
      {"[Qz.CLIPBOARD.FORMATDA(1)]", "1"},
      {"[Qz.CLIPBOARD.FORMATDA(2)]", "0"},
      {"[Qz.CLIPBOARD.FORMATDA]", "0"},
      {"[Qz.CLIPBOARD.DATEN]", "Hallo"},
      {"[Qz.CLIPBOARD.DATEN(1)]", "Hallo"},
      {"[Qz.CLIPBOARD.DATEN(2)]", ""},
      {"[Qz.CLIPBOARD.DATEN(abc)]", ""},
      {"[Qz.CLIPBOARD.UNBEKANNT]", ""},
  });
}

TEST_F(ClipboardCategory, APrivateFormatKeepsTheTextBesideIt) {
  Write("CLIPBOARD.TEXT", "Klartext");
  Write("CLIPBOARD.TEXT(MeinFormat)", "abc");
  // Other programs find the format by the name as written.
  EXPECT_EQ(ClipboardBytes("MeinFormat"), Bytes("61 00 62 00 63 00"));
  ExpectReads({
      {"[Qz.CLIPBOARD.TEXT]", "Klartext"},
      {"[Qz.CLIPBOARD.NICHTLEER(MeinFormat)]", "1"},
      {"[Qz.CLIPBOARD.NICHTLEER(meinformat)]", "1"},
      {"[Qz.CLIPBOARD.TEXT(MeinFormat)]", "abc"},
      {"[Qz.CLIPBOARD.TEXT(MEINFORMAT)]", "abc"},
      {"[Qz.CLIPBOARD.NICHTLEER(AnderesFormat)]", "0"},
      {"[Qz.CLIPBOARD.TEXT(AnderesFormat)]", ""},
  });

  // DATEN(1) adds text without emptying; DATEN(4) sets nothing.
  Write("CLIPBOARD.DATEN(1)", "neu");
  Write("CLIPBOARD.DATEN(4)", "{\\rtf1 x}");
  ExpectReads({
      {"[Qz.CLIPBOARD.TEXT]", "neu"},
      {"[Qz.CLIPBOARD.TEXT(MeinFormat)]", "abc"},
      {"[Qz.CLIPBOARD.FORMATDA(4)]", "0"},
  });
  Write("CLIPBOARD.DATEN(-16639)", "{\\rtf1 x}");
  ExpectReads({{"[Qz.CLIPBOARD.FORMATDA(4)]", "1"}, {"[Qz.CLIPBOARD.DATEN(4)]", "{\\rtf1 x}"}});

  // The keyword without a format leaves the plain text alone on the clipboard.
  Write("CLIPBOARD", "nur Text");
  EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
  Write("CLIPBOARD(Zweites)", "xy");
  ExpectReads({{"[Qz.CLIPBOARD.TEXT(zweites)]", "xy"}, {"[Qz.CLIPBOARD.TEXT]", "nur Text"}});
}

TEST_F(ClipboardCategory, TheReservedNameIsOnlyTested) {
  for (const char* name : {"Va4Vize", "va4vize", "VA4VIZE"}) {
    SCOPED_TRACE(name);
    QGuiApplication::clipboard()->clear();
    Write(std::string("CLIPBOARD.TEXT(") + name + ")", "geheim");
    Write(std::string("CLIPBOARD(") + name + ")", "geheim");
    EXPECT_EQ(Read("[Qz.CLIPBOARD.NICHTLEER(Va4Vize)]"), "0");
  }
  PutForeign("Va4Vize", Bytes("61 00"));
  ExpectReads({
      {"[Qz.CLIPBOARD.NICHTLEER(Va4Vize)]", "1"},
      {"[Qz.CLIPBOARD.TEXT(Va4Vize)]", ""},
      {"[Qz.CLIPBOARD.TEXT(va4vize)]", ""},
  });
}

TEST_F(ClipboardCategory, ForeignAndOddData) {
  const struct {
    std::string hex;
    std::string text;
  } cases[] = {
      {"61 00 00 00 62 00", "a"}, {"61 00 62", "a"}, {"", ""},  // empty data: none
  };
  for (const auto& c : cases) {
    PutForeign("Fremd", Bytes(c.hex), "daneben");
    EXPECT_EQ(Read("[Qz.CLIPBOARD.TEXT(fremd)]"), c.text) << c.hex;
    EXPECT_EQ(Read("[Qz.CLIPBOARD.NICHTLEER(fremd)]"), "1") << c.hex;
  }
  // An empty text puts zero-length data, with no report.
  Write("CLIPBOARD.TEXT(Leer)", "");
  EXPECT_EQ(Read("[Qz.CLIPBOARD.NICHTLEER(Leer)]"), "1");
  EXPECT_TRUE(ClipboardBytes("Leer").isEmpty());
  EXPECT_EQ(Read("[Qz.CLIPBOARD.TEXT]"), "daneben");
}

TEST_F(ClipboardCategory, LargeDataAndTheLimitOfTheKeptFormats) {
  const std::string big(10 << 20, 'x');
  Write("CLIPBOARD.TEXT(Gross)", big);
  EXPECT_EQ(ClipboardBytes("Gross").size(), qsizetype{20} << 20);
  EXPECT_EQ(Read("[Qz.CLIPBOARD.TEXT(Gross)]").size(), big.size());
  // Kept formats that would pass 64 MiB in all stay behind.
  AddClipboardData("Riesig", QByteArray(50 << 20, 'y'));
  const QStringList formats = QGuiApplication::clipboard()->mimeData()->formats();
  EXPECT_TRUE(formats.contains("Riesig"));
  EXPECT_FALSE(formats.contains("Gross"));
  // Beyond the limit alone nothing is put, and what was there stays.
  AddClipboardData("Zuviel", QByteArray(kMaxClipboardBytes + 1, 'z'));
  EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->formats().contains("Zuviel"));
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->formats().contains("Riesig"));
}

TEST_F(ClipboardCategory, APictureStaysBesideAPrivateFormat) {
  QImage picture(3, 2, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QGuiApplication::clipboard()->setImage(picture);
  Write("CLIPBOARD.TEXT(MeinFormat)", "abc");
  ExpectReads({{"[Qz.CLIPBOARD.FORMATDA(2)]", "1"}, {"[Qz.CLIPBOARD.FORMATDA(8)]", "1"}});
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), picture.size());
}

TEST(MapDataFormat, StandardNumbers) {
  const struct {
    int32_t n;
    const char* format;
  } cases[] = {{1, "text/plain"}, {2, "image"}, {3, ""},      {4, "text/rtf"}, {5, "text/uri-list"},
               {6, "Link"},       {7, ""},      {8, "image"}, {0, ""},         {-16639, ""},
               {49161, ""}};
  for (const auto& c : cases) EXPECT_EQ(MapDataFormat(c.n), QString(c.format)) << c.n;
}

}  // namespace
}  // namespace qz::test
