// The script-code path of the function-call command: which language, code,
// procedure and time limit reach the script-language service for each mix of
// options, the code read from a file, and the box for a missing code file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "commands/function_call/function_call_cmd.h"
#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "services/extension_service.h"
#include "support/run_fixture.h"

namespace qz::test {
namespace {

struct CodeCall {
  std::string language;
  std::string code;
  std::string procedure;
  int32_t timeout = 0;
};

using Options = std::vector<std::pair<const char*, std::string>>;

class FunctionCallCode : public RunFixture {
 protected:
  // Records what reaches the script-language service instead of running it.
  void RecordCodeCalls() {
    Extensions().RunWindowsScript = [this](const std::string& language, const std::string& code,
                                           const std::string& procedure, int32_t timeout) {
      calls_.push_back({language, code, procedure, timeout});
      return int16_t{0};
    };
  }

  // Runs one line of the command with options given as name and value.
  static void CallWith(const Options& options) {
    clScriptLine line;
    line.Command = kFunctionCallCommand;
    for (const auto& [name, value] : options) line.SetOption(name, value, true);
    CallFunctionCmd(line);
  }

  std::vector<CodeCall> calls_;
};

TEST_F(FunctionCallCode, TheOptionsChooseLanguageAndTimeLimit) {
  RecordCodeCalls();
  struct Case {
    Options options;
    const char* language;
    int32_t timeout;
  };
  const Case cases[] = {
      {{{"V", ""}}, "V", -1},
      {{{"J", ""}, {"T", "2.5"}}, "J", 2500},
      {{{"D", ""}, {"V", ""}}, "V", -1},  // V wins over D
      {{{"V", ""}, {"J", ""}}, "J", -1},  // J wins over V
      {{{"T", "0"}}, "", -1},             // none of D, V, J: JScript
      {{{"V", ""}, {"T", "-3"}}, "V", -1},
  };
  for (const Case& c : cases) {
    calls_.clear();
    Options options = c.options;
    options.emplace_back(" ", "Main");
    options.emplace_back("\xAF", "x = 1");
    CallWith(options);
    ASSERT_EQ(calls_.size(), 1u) << c.language;
    EXPECT_EQ(calls_[0].language, c.language);
    EXPECT_EQ(calls_[0].timeout, c.timeout) << c.language;
    EXPECT_EQ(calls_[0].code, "x = 1");
    EXPECT_EQ(calls_[0].procedure, "Main");
  }
}

TEST_F(FunctionCallCode, TheCodeComesFromTheFileWhenOneIsNamed) {
  RecordCodeCalls();
  const std::string path = tree_.Write("code.vbs", "Sub Main()\r\nEnd Sub\r\n");
  CallWith({{" ", "Main"}, {"\xAE", "\"" + path + "\""}, {"\xAF", "ignoriert"}, {"V", ""}});
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].code, "Sub Main()\r\nEnd Sub\r\n");
}

TEST_F(FunctionCallCode, AMissingCodeFileShowsItsBoxAndRunsNothing) {
  RecordCodeCalls();
  CallWith({{"\xAE", tree_.Path("fehlt.js")}, {"J", ""}});
  EXPECT_TRUE(calls_.empty());
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].text, "Skriptdatei '" + tree_.Path("fehlt.js") + "' nicht gefunden!");
}

// Until a script-language host is installed, code is refused with a box, not
// passed over in silence.
TEST_F(FunctionCallCode, WithoutAScriptLanguageHostTheCallSaysSo) {
  CallWith({{"\xAF", "x = 1"}, {"J", ""}});
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].title, "Fehler");
  EXPECT_EQ(Dialogs()[0].text,
            "Die gew\xC3\xBCnscht Skriptsprache steht nicht zur Verf\xC3\xBCgung!");
}

}  // namespace
}  // namespace qz::test
