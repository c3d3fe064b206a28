#include "platform/text/user_locale.h"

#include <QString>
#include <cstdlib>
#include <string_view>

#include "platform/app/core_application.h"
#include "platform/text/number.h"

namespace qz {
namespace {

const char* SetVariable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// "C" and "POSIX", with or without a character set or a modifier, as on most
// machines and containers: no language, known without asking Qt (whose locale
// tables a start that shows nothing need not read).
bool PlainCName(std::string_view name) {
  const std::string_view base = name.substr(0, name.find_first_of(".@"));
  return base == "C" || base == "POSIX";
}

// German when neither the numbers' nor the dates' locale names a language.
void ChooseUserLocale() {
  if (LocaleNamesLanguage("LC_NUMERIC") || LocaleNamesLanguage("LC_TIME")) return;
  SetDefaultLocale(LocaleWithoutLanguage());
}

}  // namespace

bool LocaleNamesLanguage(const char* category) {
  const char* name = SetVariable("LC_ALL");
  if (!name) name = SetVariable(category);
  if (!name) name = SetVariable("LANG");
  // Qt knows no language in "C", "POSIX" or a name it cannot read, with or
  // without a character set.
  return name && !PlainCName(name) &&
         QLocale(QString::fromLocal8Bit(name)).language() != QLocale::C;
}

void FollowUserLocale() {
  DeferDefaultLocale(ChooseUserLocale);
  // Qt's own readers of the default locale (the display's widgets, say) come
  // with an application: the choice is made by then.
  WhenApplicationMade(MakeDeferredLocale);
}

}  // namespace qz
