// The CODE category: each key with its edge cases and neighbours, byte-exact
// where the value holds bytes (NUL and bytes above 127 included), read both
// through the reader and through the substitution.
#include "sysvars/dates_numbers/code_category.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <string>

#include "core/substitution/substitution.h"
#include "model/codecs/code.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "support/hex_bytes.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz {
namespace {

using testing::HexBytes;

class CodeCategory : public ::testing::Test {
 protected:
  CodeCategory() {
    RegisterSysVars();
    RegisterWindowSysVars();
    SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
  }
  ~CodeCategory() override { SetDefaultLocale(previous_); }

  // The reader's value for an upper-cased key and an argument; "<none>" when it
  // gives none (it fails).
  static std::string Read(const std::string& key, const std::string& argument) {
    CategoryQuery query;
    query.category = "CODE";
    query.property = key;
    query.args = argument;
    try {
      return SubstCodeProps(query);
    } catch (const std::exception&) {
      return "<none>";
    }
  }

  struct Case {
    std::string key;
    std::string argument;
    std::string value;
  };
  static void Expect(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      EXPECT_EQ(Read(c.key, c.argument), c.value) << c.key << " " << c.argument;
    }
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  QLocale previous_;
};

TEST_F(CodeCategory, SetsAndClearsBits) {
  Expect({
      {"BITSETZEN", "3;0", "8"},
      {"BITSETZEN", "0;0", "1"},
      {"BITSETZEN", "31;0", "-2147483648"},
      {"BITSETZEN", "3;8", "8"},
      {"BITSETZEN", "1+1;1", "5"},
      {"BITSETZEN", "32;0", ""},
      {"BITSETZEN", "-1;0", ""},
      {"BITSETZEN", "3;4294967296", "<none>"},
      {"BITSETZEN", "70000;0", "<none>"},
      {"BITL\xD6SCHEN", "0;7", "6"},
      {"BITL\xD6SCHEN", "31;-1", "2147483647"},
      {"BITL\xD6SCHEN", "3;7", "7"},
      {"BITSSETZEN", "&HF0;15", "255"},
      {"BITSSETZEN", "-2147483648;1", "-2147483647"},
      {"BITSL\xD6SCHEN", "3;15", "12"},
      {"BITSL\xD6SCHEN", "-1;-1", "0"},
      {"BITSL\xD6SCHEN", "1;2147483648", "<none>"},
  });
}

TEST_F(CodeCategory, TurnsBytesIntoNumbersAndBack) {
  Expect({
      {"BIN\xC4RWERT1", "A", "65"},
      {"BIN\xC4RWERT1",
       "\xFF"
       "abc",
       "255"},
      {"BIN\xC4RWERT1", std::string(1, '\0'), "0"},
      {"BIN\xC4RWERT1", "", "<none>"},
      {"BIN\xC4RWERT2", "A", "65"},
      {"BIN\xC4RWERT2", HexBytes("02 01"), "258"},
      {"BIN\xC4RWERT2", HexBytes("FF FF FF"), "65535"},
      {"BIN\xC4RWERT2", "", "0"},
      {"BIN\xC4RWERT4", HexBytes("FF FF FF FF"), "4294967295"},
      {"BIN\xC4RWERT4", HexBytes("00 00 00 80"), "2147483648"},
      {"BIN\xC4RWERT4", HexBytes("01 00 00"), "1"},
      {"BIN\xC4R1", "65", "A"},
      {"BIN\xC4R1", "0", std::string(1, '\0')},
      {"BIN\xC4R1", "255", "\xFF"},
      {"BIN\xC4R1", "256", "<none>"},
      {"BIN\xC4R1", "-1", "<none>"},
      {"BIN\xC4R2", "258", HexBytes("02 01")},
      {"BIN\xC4R2", "0", HexBytes("00 00")},
      {"BIN\xC4R2", "65536", HexBytes("00 00")},
      {"BIN\xC4R2", "-1", HexBytes("FF FF")},
      {"BIN\xC4R4", "-2", HexBytes("FE FF FF FF")},
      {"BIN\xC4R4", "2147483647", HexBytes("FF FF FF 7F")},
      {"BIN\xC4R4", "16909060", HexBytes("04 03 02 01")},
      {"BIN\xC4R4", "4294967295", "<none>"},
  });
}

TEST_F(CodeCategory, CodesTextsWithTheSharedCodecs) {
  const std::string bytes = HexBytes("00 41 FF 80 0D 0A 5D 5B E4");
  EXPECT_EQ(Read("CRC", "abc"), "891568578");  // 0x352441C2
  EXPECT_EQ(Read("CRC", ""), "0");
  EXPECT_EQ(Read("BASE64", "abc"), "YWJj");
  EXPECT_EQ(Read("BASE64$", bytes), gCode().EncodeStr64(bytes));
  EXPECT_EQ(Read("AUSBASE64", Read("BASE64", bytes)), bytes);
  EXPECT_EQ(Read("BASE64CODE", ""),
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
  EXPECT_EQ(Read("UTF8", "\xE4"), "\xC3\xA4");
  EXPECT_EQ(Read("AUSUTF8", "\xC3\xA4"), "\xE4");
  EXPECT_EQ(Read("AUSUTF8(egal)", Read("UTF8", bytes)), bytes);
  std::string text;
  for (int i = 0; i < 80; ++i) text += "Hallo Welt, hallo Quazor! ";
  const std::string packed = Read("KOMPRIMIEREN", text);
  EXPECT_LT(packed.size(), text.size());
  EXPECT_EQ(Read("DEKOMPRIMIEREN", packed), text);
  EXPECT_EQ(Read("DEKOMPRIMIEREN", Read("KOMPRIMIEREN", bytes)), bytes);
  EXPECT_EQ(Read("XYZ", "abc"), "");
}

TEST_F(CodeCategory, ValuesWithNulAndHighBytesPassTheSubstitution) {
  EXPECT_EQ(SubstVars("<[Qz.CODE.BIN\xC4R4 -16777216]>"), "<" + HexBytes("00 00 00 FF") + ">");
  EXPECT_EQ(SubstVars("[Qz.CODE.BIN\xC4R2 258][Qz.CODE.BIN\xC4R1 0]"), HexBytes("02 01 00"));
  EXPECT_EQ(SubstVars("[Qz.code.bitsetzen 3;0]"), "8");
  EXPECT_EQ(SubstVars("[Qz.CODE.BIN\xC4RWERT4 \xFF\xFF\xFF\xFF]"), "4294967295");
  EXPECT_EQ(SubstVars("[Qz.CODE.BIN\xC4R1 256]"), "");
}

}  // namespace
}  // namespace qz
