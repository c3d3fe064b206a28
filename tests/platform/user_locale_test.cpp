// Whether the environment's locale names a language: names of the C locale
// ("C", "POSIX", with a character set or a modifier) are told without reading
// Qt's locale tables, and every answer is the one Qt's reading of the name gives.
#include "platform/text/user_locale.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <cstdlib>
#include <optional>
#include <string>

namespace qz {
namespace {

// An environment variable for the test, restored afterwards.
class EnvironmentValue {
 public:
  explicit EnvironmentValue(const char* name) : name_(name) {
    if (const char* previous = std::getenv(name)) previous_ = previous;
  }
  ~EnvironmentValue() {
    if (previous_) {
      setenv(name_, previous_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  void Set(const char* value) const { setenv(name_, value, 1); }

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

TEST(UserLocale, ANameNamesALanguageExactlyWhenQtReadsOneInIt) {
  const EnvironmentValue all("LC_ALL");
  const char* const names[] = {"C",
                               "POSIX",
                               "C.UTF-8",
                               "C.utf8",
                               "C@euro",
                               "POSIX.UTF-8",
                               "C.UTF-8@x",
                               "de_DE.UTF-8",
                               "de_DE@euro",
                               "de",
                               "en_US.ISO-8859-1",
                               "fr_FR",
                               "c",
                               "posix",
                               "Cx",
                               "CC",
                               "C_DE",
                               "xx_YY",
                               "sr_RS@latin",
                               ".UTF-8",
                               "@euro"};
  for (const char* name : names) {
    all.Set(name);
    const bool named = QLocale(QString::fromLocal8Bit(name)).language() != QLocale::C;
    EXPECT_EQ(LocaleNamesLanguage("LC_NUMERIC"), named) << name;
  }
}

}  // namespace
}  // namespace qz
