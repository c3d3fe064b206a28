// The one table of the single keywords: name, reader, and whether the keyword
// stays silent in query mode (it shows a dialog, creates a file, reads memory or
// moves an enumeration on). Names are upper case as the substitution passes them,
// in Windows-1252.
#include "commands/keywords/single_keywords.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>
#include <unordered_map>

#include "commands/keywords/keywords.h"
#include "core/run/dispatch.h"
#include "platform/text/name_starts.h"
#include "platform/text/text.h"

// The table names the readers of qz::keywords unqualified; it lives in that
// namespace rather than pulling the readers' names into qz.
namespace qz::keywords {
namespace {

using KeywordReader = std::string (*)(Reference& ref);

struct Keyword {
  std::string_view name;
  KeywordReader read;
  bool notInQuery = false;
  // The argument may also be written in parentheses: "NAME(argument)".
  bool parenArgument = false;
};

// Names from..to in binary order ("HEX1" to "HEX8" holds "HEX4" and "HEX15").
struct KeywordRange {
  std::string_view from;
  std::string_view to;
  KeywordReader read;
};

constexpr std::array kKeywords = {
    Keyword{"AKTIVESFENSTER", ActiveWindow},
    Keyword{"GROSS", Upper},
    Keyword{"KLEIN", Lower},
    Keyword{"QZFARBE", ColourNumber},
    Keyword{"LEN", Length},
    Keyword{"CRC", Crc},
    Keyword{"HEX", Hex},
    Keyword{"OCT", Oct},
    Keyword{"BIN", Bin},
    Keyword{"WERT16", Unsigned16},
    Keyword{"WERT32", Unsigned32},
    Keyword{"TICKS", Ticks},
    Keyword{"LINKS", Left},
    Keyword{"RECHTS", Right},
    Keyword{"MITTE", Mid},
    Keyword{"TEXTPOSITION", Position},
    Keyword{"TEXTPOSITIONAB", PositionFrom},
    Keyword{"EINTRAGAUSLISTE", ListItem},
    Keyword{"ANZAHLEINTR\xC4"
            "GE",
            ListCount},
    Keyword{"ANZAHLZEILEN", LineCount},
    Keyword{"ZEILENANZAHL", LineCount},
    Keyword{"TEXTTEIL", WrapPart},
    Keyword{"TEXTTEILE", WrapPartCount},
    Keyword{"ZEILEAUS", LineOf},
    Keyword{"ZEILEL\xD6"
            "SCHEN",
            WithoutLine},
    Keyword{"ZEILENSORTIEREN", SortedLines},
    Keyword{"ASCII", Character},
    Keyword{"ASCII-CODE", CharacterCode},
    Keyword{"UNICODE", UnicodeCharacter},
    Keyword{"ASCII-UNICODE", AnsiToUnicodeBytes},
    Keyword{"UNICODE-ASCII", UnicodeBytesToAnsi},
    Keyword{"ZEICHENKETTE", Repeated},
    Keyword{"NUMERISCH", IsNumber},
    Keyword{"RECHNE", Calculate},
    Keyword{"WENN", IfThenElse},
    Keyword{"TEXTAUSWAHL", Choice},
    Keyword{"PI", Pi},
    Keyword{"GRADINRAD", DegreesToRadians},
    Keyword{"RADINGRAD", RadiansToDegrees},
    Keyword{"RND", RandomNumber},
    Keyword{"ZUFALLSZAHL", RandomNumber},
    Keyword{"ZUFALLSLISTE", RandomList},
    Keyword{"PFAD", ScriptFolder},
    Keyword{"AKTPFAD", WorkingFolder},
    Keyword{"SPEZIALVERZEICHNIS", SpecialFolder},
    Keyword{"DATUM", Today},
    Keyword{"ZEIT", TimeOfDay},
    Keyword{"MEMCOPY", MemCopy, true},
    Keyword{"EINGABEDIALOG", InputText, true},
    Keyword{"ANTWORT", BoxAnswer},
    Keyword{"ANTWORTTEXT", BoxAnswerText},
    Keyword{"FARBWAHL", ChooseColour, true},
    Keyword{"LFDZEIT", SecondsToday},
    Keyword{"VERZEICHNISWAHL", ChooseFolder, true},
    Keyword{"WINDIR", WinDir},
    Keyword{"WINSYSDIR", WinSysDir},
    Keyword{"WINVERSION", WinVersion},
    Keyword{"WINNT", WinNt},
    Keyword{"AKTFENSTER", ForegroundTitle},
    Keyword{"AKTFENSTERNUMMER", ForegroundHandle},
    // A format name after a blank or in parentheses, as the writer takes it.
    Keyword{"CLIPBOARDNICHTLEER", ClipboardHasData, false, true},
    Keyword{"CLIPBOARD", ClipboardText, false, true},
    Keyword{"MULTIMEDIA", MciResult},
    Keyword{"MULTIMEDIAFEHLER", MciError},
    Keyword{"APPDATUM", AppDate},
    Keyword{"APPVERSION", AppVersion},
    Keyword{"APPVERSIONR", AppVersionR},
    Keyword{"APPVERSIONL", AppVersionL},
    Keyword{"APPBUILD", AppBuild},
    Keyword{"APPPFAD", AppFolder},
    Keyword{"STAPELGR\xD6\xDF"
            "E",
            StackSize},
    Keyword{"AUFRUFZEILE", CallLine},
    Keyword{"TEMPPFAD", TempFolder},
    Keyword{"TEMPDATEI", TempFile, true},
    Keyword{"DDE", DdeText},
    Keyword{"DDENAME", DdeName},
    Keyword{"POPUPMEN\xDC", PopupMenuChoice},
    Keyword{"ANZAHLSCHRIFTEN", FontCount},
    Keyword{"SCHRIFT", FontName},
    Keyword{"SCHRIFTENLISTE", FontList},
    Keyword{"DATEIEN", FileNames, true},
    Keyword{"PLUGININSTALLIERT", PluginInstalled},
    Keyword{"ADMINISTRATORRECHTE", AdminRights},
    Keyword{"MESSAGEANMELDEN", RegisterMessage},
    Keyword{"CURSORPOSITIONX", CaretPosition},
    Keyword{"CURSORPOSITIONY", CaretPosition},
    Keyword{"KONTEXTTIEFE", ContextDepth},
    Keyword{"STANDARDOBJEKT", DefaultObjects},
    Keyword{"EINGABEABGEBROCHEN", InputCancelled},
    Keyword{"OBJEKTID", ObjectId},
    Keyword{"OBJEKTNAME", ObjectName},
    Keyword{"(", OpenBracket},
    Keyword{")", CloseBracket},
};

// No name of kKeywords lies in one of these ranges, so the order in which the two
// tables are asked does not matter.
constexpr std::array kRanges = {
    KeywordRange{"HEX1", "HEX8", Hex},
    KeywordRange{"OCT1", "OCT8", Oct},
    KeywordRange{"BIN1", "BIN8", Bin},
};

struct FoundKeyword {
  KeywordReader read = nullptr;
  bool notInQuery = false;
  bool parenArgument = false;
};

static_assert(std::all_of(kRanges.begin(), kRanges.end(), [](const KeywordRange& range) {
  return !range.from.empty() && !range.to.empty() && range.from.front() == range.to.front();
}));

// Every reference to a user variable asks whether its name is a keyword, and
// nearly none is: most are told apart by their length and first byte alone.
constexpr auto kKeywordName = [](const Keyword& keyword) { return keyword.name; };
constexpr auto kKeywordStarts =
    NameStarts<LongestName(kKeywords, kKeywordName)>::Of(kKeywords, kKeywordName);

FoundKeyword FindKeyword(std::string_view name) {
  static const std::unordered_map<std::string_view, const Keyword*> byName = [] {
    std::unordered_map<std::string_view, const Keyword*> index;
    for (const Keyword& keyword : kKeywords) index.emplace(keyword.name, &keyword);
    return index;
  }();
  if (kKeywordStarts.MayHold(name)) {
    if (const auto found = byName.find(name); found != byName.end()) {
      return {found->second->read, found->second->notInQuery, found->second->parenArgument};
    }
  }
  for (const KeywordRange& range : kRanges) {
    // A range's ends share their first byte, and so does every name between them.
    if (!name.empty() && name.front() == range.from.front() && name >= range.from &&
        name <= range.to) {
      return {range.read};
    }
  }
  return {};
}

// "NAME(argument)" without an argument after a blank, for a keyword that takes
// its argument in parentheses too: the keyword, with the argument (as written,
// from the first "(" to the last ")") moved into the reference's argument text.
FoundKeyword ParenKeywordOf(std::string_view name) {
  if (!name.ends_with(')')) return {};
  const size_t open = name.find('(');
  if (open == std::string_view::npos) return {};
  const FoundKeyword keyword = FindKeyword(name.substr(0, open));
  return keyword.parenArgument ? keyword : FoundKeyword{};
}

FoundKeyword FindParenKeyword(Reference& ref) {
  if (!ref.args.empty()) return {};
  const FoundKeyword keyword = ParenKeywordOf(ref.name);
  const size_t writtenOpen = ref.reference.find('(');
  const size_t writtenClose = ref.reference.rfind(')');
  if (!keyword.read || writtenOpen == std::string::npos || writtenClose == std::string::npos ||
      writtenClose < writtenOpen) {
    return {};
  }
  ref.args = ref.reference.substr(writtenOpen + 1, writtenClose - writtenOpen - 1);
  ref.upperArgs = UpperAnsi(ref.args);
  return keyword;
}

}  // namespace
}  // namespace qz::keywords

namespace qz {

Answer ResolveKeyword(Reference& ref, std::string& value) {
  keywords::FoundKeyword keyword = keywords::FindKeyword(ref.name);
  if (!keyword.read) keyword = keywords::FindParenKeyword(ref);
  if (!keyword.read) return Answer::kPass;
  value.clear();
  if (ref.query && keyword.notInQuery) return Answer::kValue;
  try {
    value = keyword.read(ref);
  } catch (const std::exception&) {
    value.clear();
  }
  return Answer::kValue;
}

bool IsKeyword(std::string_view name) {
  return keywords::FindKeyword(name).read != nullptr ||
         keywords::ParenKeywordOf(name).read != nullptr;
}

void RegisterKeywords() { SetKeywords(ResolveKeyword, IsKeyword); }

}  // namespace qz
