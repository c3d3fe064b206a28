// The host callback as a DLL plug-in calls it: request words in any case, text
// answers copied only into a buffer with room, parameters cut to their length,
// and nothing but a number coming back for bad requests.
#include "extensions/dll_plugins/dll_callback.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>
#include <string>

#include "core/expressions/units.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "support/temp_tree.h"
#include "window_extensions/dll_plugins/plugin_desktop.h"

namespace qz {
namespace {

class DllCallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDllPluginDesktop();
    previous_ = QLocale();
    SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
    Vars().SetVar("zwoelf", "zwoelf_zeich", true);
    Vars().SetVar("vier", "vier", true);
  }
  void TearDown() override { SetDefaultLocale(previous_); }

  static clVarContext& Vars() { return *CurrentScript().Variables; }

  Runtime rt_;
  ScopedRuntime use_{rt_};
  QLocale previous_;
};

TEST_F(DllCallbackTest, TextAnswersFillTheBufferOnlyWhenTheyFit) {
  struct Case {
    const char* word;
    const char* param;
    int32_t length;
    const char* buffer;  // spaces and the NUL the plug-in hands
    int32_t answer;
    const char* after;
  };
  const Case cases[] = {
      {"subst", "[zwoelf]", -1, "          ", 12, "          "},
      {"SUBST", "[vier]", -1, "          ", 4, "vier      "},
      {"Subst", "[vier]", -1, "    ", 4, "vier"},
      // Length 3 takes three bytes although more follow before the NUL.
      {"SUBST", "abcdef", 3, "          ", 3, "abc       "},
      {"SUBST", "", -1, "   ", 0, "   "},
      // No room at all: nothing copied, the length needed answered.
      {"SUBST", "abc", -1, "", 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " " + c.param + " into " + c.buffer + "|");
    std::string buffer = c.buffer;
    EXPECT_EQ(DllCallback(c.word, c.param, c.length, 0, buffer.data()), c.answer);
    EXPECT_EQ(buffer, c.after);
  }
}

TEST_F(DllCallbackTest, SetVarExpandsTheValueUnlessFlagTwoAndKeepsTheBlanks) {
  struct Case {
    const char* param;
    int32_t flags;
    const char* name;
    const char* value;
  };
  const Case cases[] = {
      {"ziel=[vier]", 2, "ziel", "[vier]"},
      {"ziel=[vier]", 0, "ziel", "vier"},
      {"ziel = [vier]", 0, "ziel ", " vier"},
      {"ziel=a=b", 2, "ziel", "a=b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    Vars().SetVar("ziel", "alt", true);
    EXPECT_EQ(DllCallback("SETVAR", c.param, -1, c.flags, nullptr), 0);
    EXPECT_EQ(Vars().GetVar(c.name), c.value);
  }
}

TEST_F(DllCallbackTest, NumberAnswersAndBadRequests) {
  std::string buffer = "          ";
  struct Case {
    const char* word;
    const char* param;
    int32_t flags;
    char* result;
    int32_t answer;
  };
  const Case cases[] = {
      {"SEARCHLABEL", "Fehlt", 0, nullptr, -1},
      {"GETCOLOR", "$12345", 0, nullptr, 12345},
      {"getcolor", "12", 0, nullptr, 0x0000FF},  // the palette's light red
      {"GETCOLOR", "-1", 0, nullptr, 0},
      {"MULTISETVAR", "a=1\r\nb=[vier]", 0, nullptr, 2},
      {"INTERRUPT", "Fehlt", 0, nullptr, 0},
      {"GETPICTUREHDC", "keinbild.bmp", 0, nullptr, 0},
      {"GETPICTURE", "keinbild.bmp", 0, nullptr, 0},
      {"UNBEKANNT", "x", 0, buffer.data(), 0},
      {"", "x", 0, buffer.data(), 0},
      // SUBST without a buffer answers the length the text needs; MEASUREX 0.
      {"SUBST", "[vier]", 0, nullptr, 4},
      {"MEASUREX", "10", 3, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " " + c.param);
    EXPECT_EQ(DllCallback(c.word, c.param, -1, c.flags, c.result), c.answer);
  }
  EXPECT_EQ(Vars().GetVar("b"), "vier");
  EXPECT_EQ(buffer, "          ");
  EXPECT_EQ(DllCallback("SUBST", nullptr, -1, 0, buffer.data()), 0);
  EXPECT_EQ(DllCallback(nullptr, "x", -1, 0, buffer.data()), 0);
  EXPECT_EQ(buffer, "          ");
}

TEST_F(DllCallbackTest, MeasureConvertsFromTheScriptUnit) {
  SetScreenResolution(96, 96);
  struct Case {
    const char* word;
    const char* expression;
    int32_t flags;
    const char* text;
  };
  const Case cases[] = {
      {"MEASUREX", "25,4", 3, "96"},      // millimetres to pixels
      {"measurey", "12,7 * 2", 3, "96"},  // an expression
      {"MEASUREX", "25,4", 0, "25,4"},    // 0: millimetres
      {"MEASUREX", "25,4", 5, "1"},       // inches
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " " + c.expression);
    std::string buffer(10, ' ');
    const int32_t answer = DllCallback(c.word, c.expression, -1, c.flags, buffer.data());
    EXPECT_EQ(answer, static_cast<int32_t>(std::string(c.text).size()));
    EXPECT_EQ(buffer.substr(0, static_cast<size_t>(answer)), c.text);
  }
}

TEST_F(DllCallbackTest, PicturesAreHandedOutBySmallIdsAndHeld) {
  const test::TempTree tree;
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  const std::string file = tree.Path() + "/bild.png";
  ASSERT_TRUE(image.save(QString::fromStdString(file), "PNG"));
  const std::string name = ToScriptPath(file);
  EXPECT_EQ(DllCallback("GETPICTURE", name.c_str(), -1, 0, nullptr), 1);
  EXPECT_EQ(DllCallback("getpicture", name.c_str(), -1, 0, nullptr), 2);
  EXPECT_EQ(DllCallback("GETPICTUREHDC", name.c_str(), -1, 0, nullptr), 0);
  EXPECT_EQ(DllCallback("GETPICTURE", (name + "x").c_str(), -1, 0, nullptr), 0);
  EXPECT_EQ(DllCallback("GETPICTURE", name.c_str(), -1, 0, nullptr), 3);
}

// Without the windows' part of the plug-ins no picture loads and a repaint
// does nothing; the callback's other requests answer as before.
TEST(DllCallbackWithoutWindows, PicturesAndRepaintsAnswerNothing) {
  Runtime rt;
  ScopedRuntime use{rt};
  const test::TempTree tree;
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  const std::string file = tree.Path() + "/bild.png";
  ASSERT_TRUE(image.save(QString::fromStdString(file), "PNG"));
  const std::string name = ToScriptPath(file);
  EXPECT_EQ(DllCallback("GETPICTURE", name.c_str(), -1, 0, nullptr), 0);
  EXPECT_EQ(DllCallback("REFRESH", "", -1, 0, nullptr), 0);
  EXPECT_EQ(DllCallback("SEARCHLABEL", "Fehlt", -1, 0, nullptr), -1);

  RegisterDllPluginDesktop();
  EXPECT_EQ(DllCallback("GETPICTURE", name.c_str(), -1, 0, nullptr), 1);
}

TEST_F(DllCallbackTest, CopyToDllBufferMeasuresTheRoomUpToTheNul) {
  std::string buffer = std::string("     ") + '\0' + "xyz";
  EXPECT_EQ(CopyToDllBuffer(buffer.data(), "123456"), 6);
  EXPECT_EQ(buffer, std::string("     ") + '\0' + "xyz");
  EXPECT_EQ(CopyToDllBuffer(buffer.data(), "12345"), 5);
  EXPECT_EQ(buffer, std::string("12345") + '\0' + "xyz");
  EXPECT_EQ(CopyToDllBuffer(nullptr, "12"), 2);
}

}  // namespace
}  // namespace qz
