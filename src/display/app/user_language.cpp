#include "display/app/user_language.h"

#include <langinfo.h>
#include <strings.h>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>
#include <string>

#include "platform/text/user_locale.h"

namespace qz {
namespace {

bool Utf8CharacterSet() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

}  // namespace

void KeepUtf8CharacterSet() {
  if (Utf8CharacterSet()) return;
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  std::string name = current ? current : "";
  name = name.substr(0, name.find_first_of(".@"));
  if (!name.empty() && name != "C" && name != "POSIX" &&
      std::setlocale(LC_CTYPE, (name + ".UTF-8").c_str())) {
    return;
  }
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "C.utf8");
}

void LoadQtTranslations(QCoreApplication& application) {
  const QLocale locale =
      LocaleNamesLanguage("LC_MESSAGES") ? QLocale::system() : LocaleWithoutLanguage();
  auto* translator = new QTranslator(&application);
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // English, or a language Qt has no translation for: Qt's own texts stay.
    delete translator;
    return;
  }
  QCoreApplication::installTranslator(translator);
}

}  // namespace qz
