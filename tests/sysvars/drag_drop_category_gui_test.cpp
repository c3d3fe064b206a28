// The DRAGDROP category: its defaults before any drag, the writer's keys read
// back through the reader, the data that DRAGDATEN and DRAGDATEI put into the
// data object, and the record's reset.
#include <gtest/gtest.h>

#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <string>

#include "core/writers/sysvar_name.h"
#include "services/window_service.h"
#include "support/view_fixture.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/windows/drag_drop_category.h"
#include "windows/drag_drop/drag_drop_record.h"

namespace qz::test {
namespace {

class DragDropCategory : public ViewFixture {
 protected:
  static void Write(const std::string& key, std::string value) {
    std::string original = value;
    SetDragDropProps(ParseSysVarName("DRAGDROP." + key, ""), value, original);
  }
  static std::string Read(const std::string& key) {
    CategoryQuery query;
    query.category = "DRAGDROP";
    query.property = key;
    return SubstDragDropProps(query);
  }
};

TEST_F(DragDropCategory, EveryKeyBeforeAnyDragGivesTheRecordsDefaults) {
  const struct {
    const char* key;
    const char* value;
  } cases[] = {
      {"AKTION", "0"},
      {"LETZTEAKTION", "0"},
      {"ERLAUBTEAKTION", "0"},
      {"MAUSTASTE", "0"},
      {"UMSCHALTTASTE", "0"},
      {"STATUS", "0"},
      {"X", "0"},
      {"Y", "0"},
      {"FORMATDA(1)", ""},
      {"DATEN", ""},
      {"DATEN(1)", ""},
      {"DATEIANZAHL", "0"},
      {"DATEILISTE", ""},
      {"DATEI(1)", ""},
      {"DATEIMASKE", ""},
      {"UNBEKANNT", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.key), c.value) << c.key;
  // Writing data needs a drag: without a data object nothing happens.
  Write("DRAGDATEN", "Hallo");
  Write("DRAGDATEI", "/tmp/a.txt");
  EXPECT_EQ(gDragDrop().DataObject, nullptr);
}

TEST_F(DragDropCategory, WrittenKeysReadBack) {
  const struct {
    const char* key;
    const char* value;
    const char* readKey;
    const char* read;
  } cases[] = {
      {"DD.X", "2.5*2", "X", "5"},
      {"DD.Y", "-1", "Y", "-1"},
      {"DD.MAUS", "2", "MAUSTASTE", "2"},
      {"DD.SHIFT", "3.6", "UMSCHALTTASTE", "4"},
      {"DD.STATUS", "1", "STATUS", "1"},
      {"DD.STATUS", "70000", "STATUS", "1"},  // out of range: unchanged
      {"DD.EFFEKT", "2", "AKTION", "2"},
      {"AKTION", "1", "AKTION", "1"},
      {"AKTION", "abc", "AKTION", "0"},
      {"DATEIMASKE", "*.txt;*.doc", "DATEIMASKE", "*.txt;*.doc"},
      {"UNBEKANNT", "5", "AKTION", "0"},
  };
  for (const auto& c : cases) {
    Write(c.key, c.value);
    EXPECT_EQ(Read(c.readKey), c.read) << c.key << "=" << c.value;
  }
}

TEST_F(DragDropCategory, AScriptFileListStandsForTheDataObjectsList) {
  EnsureDataObject();
  Write("DRAGDATEI", "/tmp/eins.txt");
  EXPECT_EQ(Read("DATEIANZAHL"), "1");
  Write("DD.DATEIEN", std::string("a\0b\0c", 5));
  EXPECT_EQ(Read("DATEIANZAHL"), "3");
  EXPECT_EQ(Read("DATEILISTE"), "a\r\nb\r\nc");
  EXPECT_EQ(Read("DATEI(3)"), "c");
  EXPECT_EQ(Read("FORMATDA(5)"), "1");
  Write("DD.DATEIEN", "");
  EXPECT_EQ(Read("DATEIANZAHL"), "0");
}

TEST_F(DragDropCategory, DragDatenPutsTextFormatsAndPictures) {
  QTemporaryDir folder;
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const std::string file = folder.path().toStdString() + "/bild.bmp";
  ASSERT_TRUE(picture.save(QString::fromStdString(file)));
  const struct {
    std::string value;
    std::string readKey;
    std::string read;
  } cases[] = {
      {"1;Hallo", "DATEN", "Hallo"},
      {"Hallo", "DATEN(1)", "Hallo"},
      {"0;Welt", "DATEN", "Welt"},
      {"4,{\\rtf1 x}", "DATEN(4)", "{\\rtf1 x}"},
      {"4;a,b", "DATEN(4)", "a,b"},
      {"0,b;c", "DATEN", "b;c"},  // "," before ";": the format ends at ","
      {"77;eigen", "DATEN(77)", "eigen"},
      {"77;eigen", "FORMATDA(77)", "1"},
      {"2;fehlt.bmp", "FORMATDA(2)", "0"},
      {"2;" + file, "FORMATDA(2)", "1"},
      {"", "FORMATDA(1)", "0"},
  };
  for (const auto& c : cases) {
    gDragDrop().DataObject = std::make_shared<QMimeData>();
    Write("DRAGDATEN", c.value);
    EXPECT_EQ(Read(c.readKey), c.read) << c.value;
  }
  gDragDrop().DataObject = std::make_shared<QMimeData>();
  Write("DRAGDATEN", "2;" + file);
  const QImage put = qvariant_cast<QImage>(gDragDrop().DataObject->imageData());
  EXPECT_EQ(put.size(), QSize(4, 3));
  Write("DRAGDATEN", "1;Hallo");
  Write("DRAGDATEN", "  ");
  EXPECT_TRUE(gDragDrop().DataObject->formats().isEmpty());
}

TEST_F(DragDropCategory, TheResetEmptiesTheRecord) {
  EnsureDataObject();
  Write("DATEIMASKE", "*");
  Write("AKTION", "2");
  Write("DD.DATEIEN", "x");
  Windows().ResetDragDrop();
  EXPECT_EQ(gDragDrop().DataObject, nullptr);
  EXPECT_EQ(Read("DATEIMASKE"), "");
  EXPECT_EQ(Read("AKTION"), "0");
  EXPECT_EQ(Read("DATEIANZAHL"), "0");
}

}  // namespace
}  // namespace qz::test
