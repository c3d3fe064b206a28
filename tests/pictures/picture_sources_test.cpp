// Pictures by name: the order of the name table and the suffix split, pictures
// from files (formats, corrupt and oversized files, paths in any spelling), the
// cut-out and effect step, the catalogs, base64 texts, icon handles, drawn
// elements, menu pictures and icons, and the three image-error modes with an
// error label that loads pictures itself.
#include "picture_sources/picture_names.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <string>
#include <vector>

#include "core/state/target_window.h"
#include "display/desktop/window_finder.h"
#include "display/pictures/catalog_pictures.h"
#include "model/catalog/prop_bag.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "picture_sources/icon_handles.h"
#include "picture_sources/picture_objects.h"
#include "pictures/stock_pictures.h"
#include "platform/files/paths.h"
#include "support/fake_desktop.h"
#include "support/icon_program.h"
#include "support/label_fixture.h"
#include "windows/drag_drop/drag_drop_record.h"
#include "windows/service/service_window.h"

namespace qz::test {
namespace {

constexpr const char* kErrorText =
    "Das Bild\r\n"
    "%SPLASH%\r\n"
    "konnte nicht geladen werden.";

QImage Filled(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

std::string Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toStdString();
}

class PictureSources : public LabelFixture {
 protected:
  PictureSources() {
    UnloadServiceWindow();
    previousFolder_ = CurrentFolder();
    SetCurrentFolder(tree_.Path());
  }
  ~PictureSources() override {
    SetCurrentFolder(previousFolder_);
    UnloadServiceWindow();
  }

  static bool Load(const std::string& name) { return LoadPictureByName(name, -1, false); }
  static const Picture& Loaded() { return ServiceWindow().TempPic.picture; }

  std::string previousFolder_;
};

TEST(PictureNameTable, NamesMatchTheirRowsInTheOrderOfTesting) {
  const std::vector<std::pair<const char*, int>> cases = {
      {"%ANZEIGE%", 1},
      {"%ANZEIGE(HAUPT)%", 2},
      {"%ANZEIGE(HAUPT).ELEMENT(B1)%", 2},
      {"%FENSTER(EDITOR)%", 3},
      {"%QZ4%", 4},
      {"%ICON%", 5},
      {"%ICON_KREUZ%", 6},
      {"%ICON_MUSTER%", 7},
      {"%ICON_STOPP%", 8},
      {"%ICON_FRAGE%", 9},
      {"%ICON_ACHTUNG%", 10},
      {"%ICON_INFO%", 11},
      {"%ICON_SCHILD%", 12},
      {"%SPLASH%", 13},
      {"%CLIP%", 14},
      {"%DESKTOP%", 15},
      {"%BILDSCHIRM(2)%", 16},
      {"%KARTE(12)%", 17},
      {"%WEBCAM%", 18},
      {"%WEBCAM(1)%", 19},
      {"%PROGRAMM(A.EXE),3%", 20},
      {"%PROGRAMM16(A.EXE)%", 21},
      {"%DATEISYMBOL(A.TXT)%", 22},
      {"%DATEISYMBOL16(A.TXT)%", 23},
      {"%KATALOG(LOGO)%", 24},
      {"%KATALOGX(LOGO)%", 25},
      {"%KATALOGM(LOGO)%", 26},
      {"%AUSBASE64(QZPQ)%", 27},
      {"%ICONAUSHANDLE(65536)%", 28},
      {"%BILD(B)%", 29},
      {"%DRAGDROPBILD%", 30},
      {"%FENSTERSYMBOL(EDITOR)%", 31},
      {"%THEMENELEMENT(1,1,1)%", 32},
      {"%STANDARDELEMENT(1,1,1)%", 33},
      {"%ICON(A.ICO),48%", 34},
      {"%ICON(A.ICO)%", 34},
      // Unknown pseudo-names, plain names and names a suffix split apart go on to
      // the elements and files.
      {"%ANDERES%", 0},
      {"%ANZEIGE", 0},
      {"BILD.PNG", 0},
      {"%FENSTER(#POSITION=10%", 0},
      {"%KATALOG()%", 24},
  };
  for (const auto& [name, row] : cases) EXPECT_EQ(MatchPictureRow(name), row) << name;
}

TEST(PictureNameTable, TheSuffixCutsMillimetresIntoPixelsAndNamesTheEffect) {
  struct Case {
    const char* name;
    const char* base;
    bool cut;
    PictureCut want;
  };
  // 96 dpi: 15 twips a pixel, 3.7795 pixels a millimetre.
  const Case cases[] = {
      {"%DESKTOP;10;10;40;30%", "%DESKTOP%", true, {38, 38, 151, 113, ""}},
      {"%DESKTOP;0;0;0;0; 2 %", "%DESKTOP%", true, {0, 0, 0, 0, "2"}},
      {"%C:\\Bilder\\a.bmp;1;2;3;4;5,1%", "%C:\\Bilder\\a.bmp%", true, {4, 8, 11, 15, "5,1"}},
      {"%FENSTER(#POSITION=10;20)%", "%FENSTER(#POSITION=10%", true, {76, 0, 0, 0, ""}},
      {"%ICON%", "%ICON%", false, {}},
      {"a.png", "a.png", false, {}},
  };
  for (const Case& c : cases) {
    const SplitName split = SplitPictureSuffix(c.name);
    EXPECT_EQ(split.name, c.base) << c.name;
    ASSERT_EQ(split.cut.has_value(), c.cut) << c.name;
    if (!c.cut) continue;
    EXPECT_EQ(split.cut->x, c.want.x) << c.name;
    EXPECT_EQ(split.cut->y, c.want.y) << c.name;
    EXPECT_EQ(split.cut->width, c.want.width) << c.name;
    EXPECT_EQ(split.cut->height, c.want.height) << c.name;
    EXPECT_EQ(split.cut->effect, c.want.effect) << c.name;
  }
}

TEST_F(PictureSources, StockPicturesLoadInAnyCase) {
  ASSERT_TRUE(Load("%icon%"));
  EXPECT_EQ(Loaded().Kind(), PictureKind::kIcon);
  EXPECT_EQ(Loaded().Size(), QSize(32, 32));
  ASSERT_TRUE(Load("%Qz4%"));
  EXPECT_EQ(Loaded().Size(), QSize(82, 110));
  ASSERT_TRUE(Load("%ICON_KREUZ%"));
  EXPECT_EQ(Loaded().Size(), QSize(16, 16));
}

TEST_F(PictureSources, FilesLoadByTheirContentInAnySpellingOfTheirPath) {
  tree_.Write("Bilder/Rot.png", Encoded(Filled(20, 10, qRgb(255, 0, 0)), "PNG"));
  tree_.Write("Bilder/blau.bmp", Encoded(Filled(5, 6, qRgb(0, 0, 255)), "BMP"));
  tree_.Write("Bilder/gruen.jpg", Encoded(Filled(7, 8, qRgb(0, 255, 0)), "JPEG"));
  tree_.Write("Bilder/symbol.ico", Encoded(Filled(16, 16, qRgb(0, 0, 0)), "ICO"));
  tree_.Write("Bilder/falsch.gif", Encoded(Filled(3, 3, qRgb(0, 0, 0)), "PNG"));
  std::vector<std::pair<std::string, QSize>> cases = {
      {"Bilder/Rot.png", {20, 10}},   {"BILDER\\ROT.PNG", {20, 10}},
      {"%bilder\\rot.png%", {20, 10}}, {tree_.Path("Bilder/blau.bmp"), {5, 6}},
      {"bilder/GRUEN.JPG", {7, 8}},   {"Bilder/symbol.ico", {16, 16}},
      {"Bilder/falsch.gif", {3, 3}},
  };
  Drives().Set('Q', tree_.Path());
  cases.emplace_back("q:\\BILDER\\rot.PNG", QSize(20, 10));
  cases.emplace_back("%Q:\\bilder\\Blau.BMP%", QSize(5, 6));
  for (const auto& [name, size] : cases) {
    ASSERT_TRUE(Load(name)) << name;
    EXPECT_EQ(Loaded().Size(), size) << name;
  }
  Load("Bilder/symbol.ico");
  EXPECT_EQ(Loaded().Kind(), PictureKind::kIcon);
  EXPECT_TRUE(Loaded().Owned());
}

TEST_F(PictureSources, CorruptTruncatedAndOversizedFilesAreRefused) {
  const std::string png = Encoded(Filled(20, 10, qRgb(255, 0, 0)), "PNG");
  std::string huge = Encoded(Filled(1, 1, qRgb(0, 0, 0)), "BMP");
  // Width and height of the bitmap header: 100,000 x 100,000 pixels.
  for (int offset : {18, 22}) {
    huge[offset] = '\xA0';
    huge[offset + 1] = '\x86';
    huge[offset + 2] = '\x01';
    huge[offset + 3] = '\x00';
  }
  std::string badIcon = Encoded(Filled(16, 16, qRgb(0, 0, 0)), "ICO");
  badIcon[6] = '\x00';  // the first entry claims a 256 x 256 frame
  badIcon.resize(30);
  tree_.Write("halb.png", png.substr(0, 40));
  tree_.Write("riesig.bmp", huge);
  tree_.Write("kaputt.ico", badIcon);
  tree_.Write("text.bmp", "BM kein Bild");
  tree_.Write("leer.png", "");
  for (const char* name : {"halb.png", "riesig.bmp", "kaputt.ico", "text.bmp", "leer.png",
                           "fehlt.png", "C:\\gibt\\es\\nicht.bmp"}) {
    EXPECT_FALSE(Load(name)) << name;
    EXPECT_TRUE(Loaded().Empty()) << name;
  }
}

TEST_F(PictureSources, TheSuffixCutsOutAndAppliesTheEffect) {
  QImage image = Filled(40, 40, qRgb(255, 0, 0));
  for (int y = 0; y < 40; ++y) {
    for (int x = 20; x < 40; ++x) image.setPixel(x, y, qRgb(0, 0, 255));
  }
  tree_.Write("halb.png", Encoded(image, "PNG"));
  ASSERT_TRUE(Load("%halb.png;6;0;2;1%"));
  EXPECT_EQ(Loaded().Size(), QSize(8, 4));
  EXPECT_EQ(Loaded().Shown().pixel(0, 0), qRgb(0, 0, 255));
  ASSERT_TRUE(Load("%halb.png;0;0;0;0;2%"));
  EXPECT_EQ(Loaded().Size(), QSize(40, 40));
  EXPECT_EQ(Loaded().Shown().pixel(0, 0), qRgb(0, 255, 255));
  // A cut of nothing makes nothing.
  EXPECT_FALSE(Load("%fehlt.png;0;0;5;5%"));
}

TEST_F(PictureSources, IconFilesLoadAtTheSizeBehindTheirName) {
  const std::string file = tree_.Write("symbol.ico", Encoded(Filled(16, 16, qRgb(0, 0, 0)), "ICO"));
  ASSERT_TRUE(Load("%ICON(" + file + "),48%"));
  EXPECT_EQ(Loaded().Size(), QSize(48, 48));
  EXPECT_EQ(Loaded().Kind(), PictureKind::kIcon);
  ASSERT_TRUE(Load("%ICON(" + file + ")%"));
  EXPECT_EQ(Loaded().Size(), QSize(32, 32));
  EXPECT_FALSE(Load("%ICON(" + file + "),99999%"));
  EXPECT_FALSE(Load("%ICON(fehlt.ico)%"));
}

TEST_F(PictureSources, CatalogsBase64TextsAndIconHandles) {
  AddPicture(*CurrentScript().cPicCatalog, Filled(4, 3, qRgb(1, 2, 3)), "LOGO");
  AddPicture(*MacroScript().cPicCatalog, Filled(5, 3, qRgb(1, 2, 3)), "MAKRO");
  ASSERT_TRUE(Load("%KATALOG(logo)%"));
  EXPECT_EQ(Loaded().Size(), QSize(4, 3));
  ASSERT_TRUE(Load("%KATALOGM(makro)%"));
  EXPECT_EQ(Loaded().Size(), QSize(5, 3));
  // The argument ends at the first ")".
  ASSERT_TRUE(Load("%KATALOG(LOGO)X)%"));
  EXPECT_EQ(Loaded().Size(), QSize(4, 3));
  EXPECT_FALSE(Load("%KATALOG()%"));
  EXPECT_FALSE(Load("%KATALOG(FEHLT)%"));
  EXPECT_FALSE(Load("%KATALOGX(LOGO)%"));

  const std::string serial = GetPictureSerial(Filled(6, 2, qRgb(9, 9, 9)));
  ASSERT_TRUE(Load("%AUSBASE64(" + serial + ")%"));
  EXPECT_EQ(Loaded().Size(), QSize(6, 2));
  for (const std::string& bad : {serial.substr(0, serial.size() / 2), std::string("!!!???"),
                                 std::string(), std::string("QUJD")}) {
    EXPECT_FALSE(Load("%AUSBASE64(" + bad + ")%")) << bad;
  }

  const int64_t handle = AddIconHandle(ProgramIcon());
  const Picture shown = IconToPicture(handle, true);
  EXPECT_FALSE(shown.Owned());
  ASSERT_TRUE(Load("%ICONAUSHANDLE(" + std::to_string(handle) + ")%"));
  EXPECT_TRUE(Loaded().Owned());
  EXPECT_EQ(Loaded().Size(), QSize(32, 32));
  // The picture took the icon over: the handle is gone.
  EXPECT_FALSE(Load("%ICONAUSHANDLE(" + std::to_string(handle) + ")%"));
  EXPECT_FALSE(Load("%ICONAUSHANDLE(12)%"));
}

TEST_F(PictureSources, SourcesNotAvailableHereAndSplashLoadNothing) {
  tree_.Write("CLIP", Encoded(Filled(2, 2, 0), "PNG"));
  // Without a camera, and for monitors that do not exist (the screen itself is
  // grabbed in the X11 tests).
  QGuiApplication::clipboard()->setText("kein Bild");
  for (const char* name : {"%SPLASH%", "%CLIP%", "%WEBCAM%", "%BILDSCHIRM(0)%", "%BILDSCHIRM(2)%",
                           "%FENSTER()%", "%DRAGDROPBILD%", "%FENSTERSYMBOL(x)%"}) {
    // "%DRAGDROPBILD%" here: no drag ever ran.
    EXPECT_FALSE(Load(name)) << name;
  }
}

TEST_F(PictureSources, TheClipboardPictureComesInWhoeverPutItThere) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  EXPECT_FALSE(Load("%CLIP%"));
  clipboard->setImage(Filled(5, 4, qRgb(51, 102, 204)));
  EXPECT_TRUE(Load("%clip%"));
  EXPECT_EQ(Loaded().Kind(), PictureKind::kBitmap);
  EXPECT_EQ(Loaded().Shown().pixelColor(4, 3), QColor(51, 102, 204));
  EXPECT_EQ(Loaded().Size(), QSize(5, 4));
  clipboard->clear();
}

TEST_F(PictureSources, AWindowIconComesFromTheWindowTheSearchFindsAndTheTargetStays) {
  auto desktop = std::make_unique<FakeDesktop>();
  FakeWindow editor;
  editor.id = 300;
  editor.title = "Editor";
  editor.icon = Filled(32, 32, 0xFF2040);
  desktop->Add(editor);
  FakeWindow plain;
  plain.id = 400;
  plain.title = "Ohne Symbol";
  desktop->Add(plain);
  InstallDesktop(std::move(desktop));
  RegisterWindowFinder();
  struct Case {
    const char* name;
    bool loads;
  };
  const std::vector<Case> cases = {{"%FENSTERSYMBOL(Edi*)%", true},
                                   {"%fenstersymbol(#NUMMER=300)%", true},
                                   {"%FENSTERSYMBOL(Ohne*)%", false},
                                   {"%FENSTERSYMBOL(Keins)%", false},
                                   {"%FENSTER(Edi*)%", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gTargetWnd() = 4711;
    EXPECT_EQ(Load(c.name), c.loads);
    if (c.loads) {
      EXPECT_EQ(Loaded().Shown().pixel(5, 5), Filled(1, 1, 0xFF2040).pixel(0, 0));
    }
    EXPECT_EQ(gTargetWnd(), 4711);
  }
}

TEST_F(PictureSources, TheDragDropPictureIsTheImageOfTheDragsData) {
  const struct {
    bool image;
    bool text;
    bool loads;
  } cases[] = {
      {true, false, true}, {true, true, true}, {false, true, false}, {false, false, false}};
  for (const auto& c : cases) {
    QMimeData& data = EnsureDataObject();
    data.clear();
    if (c.image) data.setImageData(Filled(5, 4, 0xFF00FF00));
    if (c.text) data.setText("Hallo");
    EXPECT_EQ(Load("%DRAGDROPBILD%"), c.loads) << c.image << c.text;
    if (c.loads) {
      EXPECT_EQ(Loaded().Size(), QSize(5, 4));
    }
  }
}

TEST_F(PictureSources, ThemeElementsCoverTheBoxAtItsCurrentSize) {
  ASSERT_TRUE(Load("%QZ4%"));
  ASSERT_TRUE(Load("%STANDARDELEMENT(1,1,1)%"));
  EXPECT_EQ(Loaded().Size(), QSize(82, 110));
  EXPECT_FALSE(Load("%STANDARDELEMENT()%"));
}

TEST_F(PictureSources, MenuPicturesAreThirteenPixelsSquare) {
  EXPECT_EQ(LoadMenuPicture("%QZ4%", -1, false).Size(), QSize(13, 13));
  EXPECT_EQ(ServiceWindow().TempPic2.picture.Size(), QSize(13, 13));
  EXPECT_TRUE(LoadMenuPicture("fehlt.bmp", -1, false).Empty());
  EXPECT_EQ(GetPictureObject("%ICON_KREUZ%", -1, false).Size(), QSize(16, 16));
  EXPECT_TRUE(GetPictureObject("fehlt.bmp", -1, false).Empty());
}

TEST_F(PictureSources, WindowIconsFallBackToTheDefaultIcon) {
  tree_.Write("kaputt.ico", "nichts");
  tree_.Write("gut.ico", Encoded(Filled(16, 16, 0), "ICO"));
  AddPicture(*CurrentScript().cPicCatalog, Filled(4, 3, 0), "LOGO");
  const std::vector<std::pair<std::string, QSize>> cases = {
      {"", {32, 32}}, {"fehlt.ico", {32, 32}}, {"kaputt.ico", {32, 32}},
      {"GUT.ICO", {16, 16}}, {"%KATALOG(LOGO)%", {4, 3}},
  };
  for (const auto& [text, size] : cases) {
    LoadIconPic(text);
    EXPECT_EQ(Loaded().Size(), size) << text;
  }
}

// The rows whose pictures come from the icon theme, program files, file types and
// the card renderer, reached by their names.
TEST_F(PictureSources, IconAndCardNamesReachTheirSources) {
  IconProgram program;
  program.colors = {0xFF2050A0, 0xFFC01010};
  tree_.Write("Werkzeug.exe", program.Bytes());
  tree_.Write("brief.txt", "Hallo");
  struct Case {
    std::string name;
    bool loaded;
    QSize size;
  };
  const std::vector<Case> cases = {
      {"%ICON_STOPP%", true, {32, 32}},
      {"%ICON_SCHILD%", true, {32, 32}},
      {"%KARTE(1)%", true, {71, 96}},
      {"%KARTE(-53)%", true, {71, 96}},
      {"%DATEISYMBOL(brief.txt)%", true, {32, 32}},
      {"%DATEISYMBOL16(BRIEF.TXT)%", true, {16, 16}},
      {"%PROGRAMM(werkzeug.exe),2%", true, {16, 16}},
      {"%PROGRAMM16(Werkzeug.exe)%", true, {16, 16}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Load(c.name), c.loaded) << c.name;
    EXPECT_EQ(Loaded().Size(), c.size) << c.name;
  }
  // The second icon of the program is its red one.
  ASSERT_TRUE(Load("%PROGRAMM(werkzeug.exe),2%"));
  EXPECT_EQ(Loaded().Shown().pixel(8, 8), 0xFFC01010);

  // A card number outside the deck ends the load at once: no message even with
  // a run active and image errors reported.
  StartRun();
  CurrentScript().ImageError = 0;
  EXPECT_FALSE(Load("%KARTE(69)%"));
  EXPECT_FALSE(Load("%KARTE(-70)%"));
  EXPECT_TRUE(Dialogs().empty());
  // A missing program or file reports like any picture that did not load.
  Answer({"Ignorieren", "Ignorieren"});
  EXPECT_FALSE(Load("%PROGRAMM(fehlt.exe)%"));
  EXPECT_FALSE(Load("%PROGRAMM(werkzeug.exe),9%"));
  EXPECT_EQ(Dialogs().size(), 2u);
}

TEST_F(PictureSources, TheImageErrorModesReportShowThePlaceholderOrStaySilent) {
  StartRun();
  Answer({"Ignorieren"});
  CurrentScript().ImageError = 0;
  EXPECT_FALSE(Load("%SPLASH%"));
  std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Ung\xC3\xBCltiges Bild");
  EXPECT_EQ(boxes[0].text, kErrorText);

  CurrentScript().ImageError = 1;
  ASSERT_TRUE(Load("%SPLASH%"));
  EXPECT_EQ(Loaded().Size(), QSize(202, 152));
  EXPECT_NE(Loaded().Shown(), PictureErrorPlaceholder().Shown().convertToFormat(QImage::Format_RGB32));

  CurrentScript().ImageError = 2;
  EXPECT_FALSE(Load("%SPLASH%"));
  EXPECT_EQ(Dialogs().size(), 1u);

  qz::Run().gRunning = false;
  CurrentScript().ImageError = 0;
  EXPECT_FALSE(Load("%SPLASH%"));
  EXPECT_EQ(Dialogs().size(), 1u);
}

TEST_F(PictureSources, TheMessageLeavesOutArgumentsTakenAsWritten) {
  StartRun();
  Answer({"Ignorieren", "Ignorieren"});
  EXPECT_FALSE(Load("%Bild(fehlt)%"));
  EXPECT_FALSE(Load("%FENSTER(#POSITION=10;20)%"));
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Das Bild\r\n%Bild%\r\nkonnte nicht geladen werden.");
  EXPECT_EQ(boxes[1].text, "Das Bild\r\n%FENSTER(#POSITION=10%\r\nkonnte nicht geladen werden.");
}

TEST_F(PictureSources, AnErrorLabelThatLoadsPicturesWhileTheFirstLoadReports) {
  AddRoutine("Laufzeitfehler");
  StartRun();
  Answer({"Ignorieren", "Ignorieren"});
  bool innerLoaded = false;
  bool innerFailed = true;
  OnWork("Laufzeitfehler", [&] {
    innerLoaded = Load("%QZ4%");
    innerFailed = Load("fehlt.png");
  });
  EXPECT_FALSE(Load("%SPLASH%"));
  EXPECT_TRUE(innerLoaded);
  EXPECT_FALSE(innerFailed);
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Das Bild\r\nfehlt.png\r\nkonnte nicht geladen werden.");
  EXPECT_EQ(boxes[1].text, kErrorText);
}

}  // namespace
}  // namespace qz::test
