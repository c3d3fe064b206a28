#pragma once
// How the system-variable writer takes an assigned name apart. The name arrives
// upper-cased, as "CATEGORY(index).PROPERTY arguments"; every comparison here is
// exact, on the Windows-1252 bytes.
//
//   arguments  the text after the first blank, trimmed
//   key        the name before that blank, without one trailing "$"; a key that
//              begins with "." gets the current default object put in front, and
//              the prefixes "Anzeige." and "Anzeige(<window>)." leave the key
//              from their "." on (the window routes)
//   category   the key before its first "."; a category ending in ")" that holds
//              a "(" loses its "(index)": the first "." decides, so an index
//              holding a "." does not parse as one
//   index      the text between that "(" and the final ")"
//   property   the key after its first "."
//
// A name without "." (a single keyword or a variable) and a name written behind
// "Qz." (only single keywords, never categories) are told apart by their kind.
#include <optional>
#include <string>
#include <string_view>

namespace qz {

enum class NameKind {
  kUndotted,  // the key holds no "."
  kQz,        // written behind "Qz.": the key is what follows it
  kDotted,    // a category; the empty category stands for the window routes
};

struct SysVarName {
  NameKind kind = NameKind::kUndotted;
  std::string fullName;  // as received, arguments included: what plug-ins are offered
  // The name as the script wrote it, case kept: where a name part is passed on
  // to another program (a clipboard format), case matters.
  std::string writtenName;
  std::string arguments;
  std::string key;
  std::string category;
  std::string index;
  std::string property;
  // The parenthesised part that a route takes out of the key or the property:
  // a keyword's argument, a window setting's item.
  std::string parenArg;
  // "Anzeige(<window>).": the window to make current before the write.
  std::optional<std::string> window;
};

// The key as the name gives it, before any prefix is applied: the text before
// the first blank without one trailing "$".
std::string_view KeyOfName(std::string_view name);

// defaultObject: the current default object (CurrentDefaultObject), empty when
// none is set.
SysVarName ParseSysVarName(std::string_view name, std::string_view defaultObject);

// Takes the parenthesised part, from the first "(" to the last ")" (nested
// parentheses stay inside it), out of a text and returns it; "" and the text
// unchanged when there is none or the last ")" comes before the first "(".
std::string TakeOuterParens(std::string& text);

}  // namespace qz
