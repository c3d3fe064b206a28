#include "platform/fault.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace qz {
namespace {

TEST(ErrorDescription, ClassicGermanTextsInWindows1252) {
  struct Case {
    int number;
    std::string text;
  };
  const Case cases[] = {
      {err::kIllegalCall, "Unzul\xE4ssiger Prozeduraufruf oder ung\xFCltiges Argument"},
      {err::kOverflow,
       "\xDC"
       "berlauf"},
      {err::kOutOfMemory, "Nicht gen\xFCgend Speicher"},
      {err::kSubscript,
       "Index au\xDF"
       "erhalb des g\xFCltigen Bereichs"},
      {err::kDivisionByZero, "Division durch Null"},
      {err::kTypeMismatch, "Typen unvertr\xE4glich"},
      {err::kBadFileNameOrNumber, "Dateiname oder -nummer falsch"},
      {err::kFileNotFound, "Datei nicht gefunden"},
      {err::kFileAlreadyOpen,
       "Datei bereits ge\xF6"
       "ffnet"},
      {err::kDeviceIo, "Fehler beim Lesen von/Schreiben auf Ger\xE4t"},
      {err::kFileExists, "Datei existiert bereits"},
      {err::kDiskFull, "Datentr\xE4ger voll"},
      {err::kInputPastEnd, "Einlesen hinter Dateiende"},
      {err::kPermissionDenied, "Zugriff verweigert"},
      {err::kPathFileAccess, "Fehler beim Zugriff auf Pfad/Datei"},
      {err::kPathNotFound, "Pfad nicht gefunden"},
      {438, "Objekt unterst\xFCtzt diese Eigenschaft oder Methode nicht"},
      {1, "Anwendungs- oder objektdefinierter Fehler"},
      {4711, "Anwendungs- oder objektdefinierter Fehler"},
      {-5, "Anwendungs- oder objektdefinierter Fehler"},
      {0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorDescription(c.number), c.text) << c.number;
}

TEST(RaiseError, ThrowsTheFaultWithNumberAndText) {
  try {
    RaiseError(err::kFileNotFound);
    FAIL() << "no fault raised";
  } catch (const ScriptFault& fault) {
    EXPECT_EQ(fault.Number(), 53);
    EXPECT_EQ(fault.Text(), "Datei nicht gefunden");
    EXPECT_STREQ(fault.what(), "Datei nicht gefunden");
  }
}

TEST(ErrnoToError, MapsOsErrorsToClassicNumbers) {
  struct Case {
    int posixErrno;
    int number;
  };
  const Case cases[] = {
      {ENOENT, 53},       {ENOTDIR, 76},   {EACCES, 70}, {EPERM, 70}, {EROFS, 70},
      {ENOSPC, 61},       {EDQUOT, 61},    {EEXIST, 58}, {EIO, 57},   {EBUSY, 75},
      {ENAMETOOLONG, 52}, {ENOTEMPTY, 75}, {EISDIR, 75}, {0, 75},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrnoToError(c.posixErrno), c.number) << c.posixErrno;
}

}  // namespace
}  // namespace qz
