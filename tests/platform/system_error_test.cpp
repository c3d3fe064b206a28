// The last system error in Windows numbering: how errno maps, what a failing
// call leaves for DLLFEHLER and LETZTERDLLFEHLER, and the German texts.
#include "platform/system_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/fault.h"

namespace qz {
namespace {

TEST(SystemError, MapsErrnoToTheWindowsNumbers) {
  struct Case {
    int posixErrno;
    int32_t code;
  };
  const Case cases[] = {
      {0, 0},           {ENOENT, 2},         {ENOTDIR, 3},  {EACCES, 5},  {EPERM, 5},
      {EEXIST, 183},    {ENOSPC, 112},       {EDQUOT, 112}, {EROFS, 19},  {EBUSY, 32},
      {ENOTEMPTY, 145}, {ENAMETOOLONG, 206}, {EIO, 1117},   {EINVAL, 87}, {EXDEV, 17},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowsErrorOf(c.posixErrno), c.code) << c.posixErrno;
}

TEST(SystemError, AFailedCallIsTheCurrentAndTheSavedError) {
  RecordSystemError(ENOENT);
  EXPECT_EQ(LastSystemError(), 2);
  EXPECT_EQ(SavedSystemError(), 2);
  // Every errno that reaches a script passes the classic mapping, which records it.
  EXPECT_EQ(ErrnoToError(EACCES), err::kPermissionDenied);
  EXPECT_EQ(LastSystemError(), 5);
  EXPECT_EQ(SavedSystemError(), 5);
  // Foreign code sets the current error; it is saved only when the caller says so.
  SetLastSystemError(183);
  EXPECT_EQ(LastSystemError(), 183);
  EXPECT_EQ(SavedSystemError(), 5);
  SaveLastSystemError();
  EXPECT_EQ(SavedSystemError(), 183);
}

TEST(SystemError, NamesTheNumbersInGermanWithTheSystemsLineEnd) {
  EXPECT_EQ(SystemErrorText(2), "Das System kann die angegebene Datei nicht finden.\r\n");
  EXPECT_EQ(SystemErrorText(5), "Zugriff verweigert\r\n");
  EXPECT_EQ(SystemErrorText(112),
            "Auf dem Datentr\xE4ger ist nicht gen\xFCgend Speicherplatz vorhanden.\r\n");
  EXPECT_EQ(SystemErrorText(0), "Der Vorgang wurde erfolgreich beendet.\r\n");
  EXPECT_EQ(SystemErrorText(9999), "Fehler 9999");
  EXPECT_EQ(SystemErrorText(-7), "Fehler -7");
  // Every number the mapping gives has a text.
  for (int posixErrno = 0; posixErrno < 140; ++posixErrno) {
    const int32_t code = WindowsErrorOf(posixErrno);
    EXPECT_NE(SystemErrorText(code).rfind("Fehler ", 0), 0u) << posixErrno << " -> " << code;
  }
}

}  // namespace
}  // namespace qz
