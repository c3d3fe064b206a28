// The pieces of the instance protocol: field escapes, the line buffer's limit,
// the checks of the instance folder and the table of registered numbers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ipc/ipc_folder.h"
#include "platform/ipc/ipc_lines.h"
#include "platform/ipc/message_numbers.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

TEST(IpcFields, EveryByteSurvivesTheRoundTripAndNoLineBreakRemains) {
  std::string everyByte;
  for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
  const std::vector<std::string> cases = {"", "a b", "100%", "a\r\nb", std::string("x\0y", 3),
                                          "\xE4\xF6\xFC\xDF", everyByte};
  for (const std::string& field : cases) {
    const std::string escaped = EscapeIpcField(field);
    EXPECT_EQ(escaped.find_first_of(std::string(" \r\n\0", 4)), std::string::npos) << escaped;
    EXPECT_EQ(UnescapeIpcField(escaped), field);
  }
  std::string line = IpcLine({"POKE", "L_DDE", "zwei Worte"});
  ASSERT_EQ(line.back(), '\n');
  line.pop_back();
  const auto fields = IpcFields(line);
  ASSERT_TRUE(fields);
  EXPECT_EQ(*fields, (std::vector<std::string>{"POKE", "L_DDE", "zwei Worte"}));
}

TEST(IpcFields, MalformedEscapesAreRefused) {
  for (const std::string bad : {"%", "%4", "%G0", "a%0", "%%"}) {
    EXPECT_FALSE(UnescapeIpcField(bad)) << bad;
    EXPECT_FALSE(IpcFields("EXECUTE " + bad)) << bad;
  }
}

TEST(IpcLineBuffer, HandsOutLinesSplitAnywhereAndBreaksOnAnOverlongLine) {
  IpcLineBuffer buffer;
  buffer.Append("EXEC");
  EXPECT_FALSE(buffer.TakeLine());
  buffer.Append("UTE a\nCLOSE\nHAL");
  EXPECT_EQ(buffer.TakeLine(), "EXECUTE a");
  EXPECT_EQ(buffer.TakeLine(), "CLOSE");
  EXPECT_FALSE(buffer.TakeLine());
  EXPECT_FALSE(buffer.Broken());

  for (const size_t size : {kMaxIpcLine + 1, 2 * kMaxIpcLine}) {
    IpcLineBuffer big;
    big.Append(std::string(size, 'x'));
    EXPECT_FALSE(big.TakeLine());
    big.Append("\n");
    EXPECT_FALSE(big.TakeLine()) << size;
    EXPECT_TRUE(big.Broken()) << size;
  }
  IpcLineBuffer limit;
  limit.Append(std::string(kMaxIpcLine, 'x') + "\n");
  EXPECT_EQ(limit.TakeLine()->size(), kMaxIpcLine);
}

// Fields within the text limit make a line the other end takes whole, however
// many of their bytes need escaping; longer ones are refused before sending.
TEST(IpcFieldsFit, TextsUpToTheLimitTravelWholeAndLongerOnesAreRefused) {
  const std::string blanks(kMaxIpcText, ' ');
  const std::string high(kMaxIpcText, '\xE4');
  struct Case {
    std::vector<std::string> fields;
    bool fits;
  };
  const std::vector<Case> cases = {
      {{"EXECUTE", ""}, true},
      {{"EXECUTE", blanks}, true},
      {{"POKE", "L_DDE", high}, true},
      {{"MESSAGE", "SEND", "49152", "5", "0", std::string(kMaxIpcText, '%')}, true},
      {{"EXECUTE", blanks + "x"}, false},
      {{"HELLO", blanks, std::string(30000, ' ')}, false},
      {{"HELLO", high.substr(1), high.substr(1)}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IpcFieldsFit(c.fields), c.fits) << c.fields.size();
    if (!c.fits) continue;
    IpcLineBuffer buffer;
    buffer.Append(IpcLine(c.fields));
    const std::optional<std::string> line = buffer.TakeLine();
    ASSERT_TRUE(line) << c.fields.size();
    EXPECT_EQ(IpcFields(*line), c.fields);
  }
}

TEST(InstanceFolder, OnlyAPrivateFolderOfTheUserIsUsed) {
  test::TempTree tree;
  const std::string root = tree.Path();
  fs::create_directory(root + "/privat");
  chmod((root + "/privat").c_str(), 0700);
  fs::create_directory(root + "/offen");
  chmod((root + "/offen").c_str(), 0750);
  fs::create_directory_symlink(root + "/privat", root + "/verweis");
  struct Case {
    std::string name;
    bool safe;
  };
  for (const Case& c : {Case{"privat", true}, Case{"offen", false}, Case{"verweis", false},
                        Case{"fehlt", false}}) {
    EXPECT_EQ(SafeInstanceFolder(root + "/" + c.name), c.safe) << c.name;
  }
  if (getuid() == 0) {
    fs::create_directory(root + "/fremd");
    chmod((root + "/fremd").c_str(), 0700);
    ASSERT_EQ(chown((root + "/fremd").c_str(), 65534, 65534), 0);
    EXPECT_FALSE(SafeInstanceFolder(root + "/fremd"));
  }
}

TEST(MessageNumbers, ANameGetsOneNumberWhateverItsCase) {
  test::TempTree tree;
  const std::string table = tree.Path() + "/messages";
  const uint32_t first = RegisterMessageNameIn(table, "QzMessage");
  const uint32_t second = RegisterMessageNameIn(table, "Zaehlerstand");
  EXPECT_GE(first, kFirstRegisteredMessage);
  EXPECT_NE(first, second);
  EXPECT_EQ(RegisterMessageNameIn(table, "QZMESSAGE"), first);
  EXPECT_EQ(RegisterMessageNameIn(table, "zaehlerSTAND"), second);
  EXPECT_EQ(RegisterMessageNameIn(table, ""), 0u);
  // A name with a line break cannot become two names of the table.
  const uint32_t broken = RegisterMessageNameIn(table, "A\nQZMESSAGE");
  EXPECT_NE(broken, first);
  EXPECT_EQ(RegisterMessageNameIn(table, "a\nqzmessage"), broken);
}

}  // namespace
}  // namespace qz
