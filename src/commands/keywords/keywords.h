#pragma once
// The single keywords, one function each, grouped by the file that holds them;
// the table in single_keywords.cpp names them. Each reads the reference's name,
// its argument text (ref.args, upper-cased ref.upperArgs) and whether it has a
// format, and returns the keyword's value. A keyword that fails (a bad number, a
// position outside the text, a missing font) raises; its value is then empty.
//
// Beside them, the helpers the keyword files and the FEHLER reader share.
#include <QDateTime>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/expressions/date_text.h"
#include "core/expressions/whole_numbers.h"
#include "core/substitution/reference.h"

namespace qz {

// The most characters a keyword makes from sizes that a script gives (counts,
// widths, lengths); a larger value is empty rather than exhausting the memory.
inline constexpr size_t kMaxKeywordValue = size_t{256} << 20;

// An argument text cut into at most three parts at "," or ";" (the rules of
// SplitParams with keepRaw: quotes and blanks kept, the last part keeps further
// separators). firstWins picks ";" when its first one comes before the first ","
// (rule S); otherwise ";" needs no "," or at least two ";" (rule T). Parts beyond
// `count` are empty.
std::array<std::string, 3> SplitArgs(std::string_view args, int count, bool firstWins);

// "1" or "0".
std::string BoolText(bool value);
// A path with "/" appended unless it is empty or ends in a separator.
std::string WithSeparator(std::string path);

namespace keywords {

// keywords_text.cpp
std::string Upper(Reference& ref);
std::string Lower(Reference& ref);
std::string Length(Reference& ref);
std::string Crc(Reference& ref);
std::string Left(Reference& ref);
std::string Right(Reference& ref);
std::string Mid(Reference& ref);
std::string Position(Reference& ref);
std::string PositionFrom(Reference& ref);
std::string ListItem(Reference& ref);
std::string ListCount(Reference& ref);
std::string LineCount(Reference& ref);
std::string WrapPart(Reference& ref);
std::string WrapPartCount(Reference& ref);
std::string LineOf(Reference& ref);
std::string WithoutLine(Reference& ref);
std::string SortedLines(Reference& ref);
std::string Repeated(Reference& ref);
std::string Choice(Reference& ref);
std::string OpenBracket(Reference& ref);
std::string CloseBracket(Reference& ref);

// keywords_characters.cpp
std::string Character(Reference& ref);
std::string CharacterCode(Reference& ref);
std::string UnicodeCharacter(Reference& ref);
std::string AnsiToUnicodeBytes(Reference& ref);
std::string UnicodeBytesToAnsi(Reference& ref);

// keywords_numbers.cpp
std::string ColourNumber(Reference& ref);
std::string Hex(Reference& ref);
std::string Oct(Reference& ref);
std::string Bin(Reference& ref);
std::string Unsigned16(Reference& ref);
std::string Unsigned32(Reference& ref);
std::string Ticks(Reference& ref);
std::string IsNumber(Reference& ref);
std::string Calculate(Reference& ref);
std::string IfThenElse(Reference& ref);
std::string Pi(Reference& ref);
std::string DegreesToRadians(Reference& ref);
std::string RadiansToDegrees(Reference& ref);
std::string RandomNumber(Reference& ref);
std::string RandomList(Reference& ref);

// keywords_system.cpp
std::string ScriptFolder(Reference& ref);
std::string WorkingFolder(Reference& ref);
std::string SpecialFolder(Reference& ref);
std::string Today(Reference& ref);
std::string TimeOfDay(Reference& ref);
std::string SecondsToday(Reference& ref);
std::string BoxAnswer(Reference& ref);
std::string BoxAnswerText(Reference& ref);
std::string WinDir(Reference& ref);
std::string WinSysDir(Reference& ref);
std::string WinVersion(Reference& ref);
std::string WinNt(Reference& ref);
std::string ForegroundTitle(Reference& ref);
std::string ForegroundHandle(Reference& ref);
std::string MciResult(Reference& ref);
std::string MciError(Reference& ref);
std::string AppDate(Reference& ref);
std::string AppVersion(Reference& ref);
std::string AppVersionR(Reference& ref);
std::string AppVersionL(Reference& ref);
std::string AppBuild(Reference& ref);
std::string AppFolder(Reference& ref);
std::string StackSize(Reference& ref);
std::string CallLine(Reference& ref);
std::string DdeText(Reference& ref);
std::string DdeName(Reference& ref);
std::string PopupMenuChoice(Reference& ref);
std::string PluginInstalled(Reference& ref);
std::string AdminRights(Reference& ref);
std::string RegisterMessage(Reference& ref);
std::string ContextDepth(Reference& ref);
std::string DefaultObjects(Reference& ref);
std::string InputCancelled(Reference& ref);
std::string ObjectId(Reference& ref);
std::string ObjectName(Reference& ref);

// keywords_desktop.cpp
std::string ActiveWindow(Reference& ref);
std::string InputText(Reference& ref);
std::string ChooseColour(Reference& ref);
std::string ChooseFolder(Reference& ref);
std::string ClipboardHasData(Reference& ref);
std::string ClipboardText(Reference& ref);
std::string FontCount(Reference& ref);
std::string FontName(Reference& ref);
std::string FontList(Reference& ref);
std::string CaretPosition(Reference& ref);

// keywords_files.cpp
std::string TempFolder(Reference& ref);
std::string TempFile(Reference& ref);
std::string FileNames(Reference& ref);

// keywords_memory.cpp
std::string MemCopy(Reference& ref);

}  // namespace keywords
}  // namespace qz
