#include "platform/text/user_locale.h"

#include <QString>
#include <cstdlib>

#include "platform/text/number.h"

namespace qz {
namespace {

const char* SetVariable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

bool LocaleNamesLanguage(const char* category) {
  const char* name = SetVariable("LC_ALL");
  if (!name) name = SetVariable(category);
  if (!name) name = SetVariable("LANG");
  // Qt knows no language in "C", "POSIX" or a name it cannot read, with or
  // without a character set.
  return name && QLocale(QString::fromLocal8Bit(name)).language() != QLocale::C;
}

void FollowUserLocale() {
  if (LocaleNamesLanguage("LC_NUMERIC") || LocaleNamesLanguage("LC_TIME")) return;
  SetDefaultLocale(LocaleWithoutLanguage());
}

}  // namespace qz
