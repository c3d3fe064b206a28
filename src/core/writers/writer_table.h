#pragma once
// The dispatch table of the system-variable writer, the one list of what an
// assigned name can reach: the categories in the order they are compared, the
// single keywords, and the window routes. Each row has a slot that the subsystem
// owning it fills at start-up (tests fill them with fakes). A row whose slot is
// empty takes nothing: the name goes on as if the row were not there, so it
// becomes a simple variable until its subsystem arrives.
//
// A writer receives the parts of the name (sysvar_name.h), the assigned value and
// the value as originally written. It may raise; the writer then skips the step.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/writers/sysvar_name.h"
#include "platform/runtime.h"

namespace qz {

using SysVarWriter =
    std::function<void(const SysVarName& name, std::string& value, std::string& originalValue)>;
// A shape of the current window: its ID, the property and the value.
using ShapeWriter = std::function<void(const std::string& shapeId, const std::string& property,
                                       std::string& value)>;

// The categories in the order they are compared; the first that equals the
// name's category takes it. The empty category, which the window prefixes leave,
// stands for the window routes.
inline constexpr std::array<std::string_view, 28> kCategoryRows = {
    "DATEI",
    "FENSTER",
    "SYSTEM",
    "SKRIPT",
    "PROZESS",
    "AUFNAHME",
    "ACTIVEX",
    "EDITOR",
    "PROGRAMM",
    "STAPEL",
    "FLAGS",
    "TIMER",
    "VAR",
    "DRAGDROP",
    "CLIPBOARD",
    "STRUKTUR",
    "BALLOON",
    "OLEOBJEKT",
    "BEFEHLSPARAMETER",
    "KOPIEREN",
    "MUTTERVARIABLEN",
    "HAUPTVARIABLEN",
    "VIDEO",
    "SOUND",
    "",
    "FEHLER",
    "BILDSCHIRM",
    "DRUCKER",
};
inline constexpr size_t kWindowRoutesRow = 24;
static_assert(kCategoryRows[kWindowRoutesRow].empty());

// The single keywords, compared exactly with the key after its parenthesised
// part was taken out. No two are equal, so the first match is the only one.
inline constexpr std::array<std::string_view, 32> kKeywordRows = {
    "EXTERNEMELDUNG",
    "EXTERNEMELDUNGP",
    "HILFEDATEINAME",
    "CLIPBOARD",
    "DDE",
    "DDENAME",
    "PFAD",
    "AKTPFAD",
    "DATUM",
    "ZEIT",
    "ANTWORT",
    "SENDETASTEN",
    "SENDETASTENCODE",
    "BILDSPEICHERN",
    "WINMESSAGE",
    "FENSTERNICHTSCHLIE\xDF"
    "EN",
    "PROGRAMMNICHTBEENDEN",
    "SHELLCOPY",
    "SHELLDELETE",
    "WINDOWSABOUT",
    "NUMMERW\xC4"
    "HLEN",
    "TONSPIELEN",
    "MULTIMEDIA",
    // OLEOBJEKT(<name>) without a member: creates or releases the named object.
    "OLEOBJEKT",
    "AKTIVESFENSTER",
    "ANIMATIONSINTERVALL",
    "RNDSTART",
    "CODE.BASE64CODE",
    "TASKLEISTENBALLOON",
    "MITTE",
    "STANDARDOBJEKT",
    "AUFRUF",
};

struct SysVarWriterTable {
  std::array<SysVarWriter, kCategoryRows.size()> categories;
  std::array<SysVarWriter, kKeywordRows.size()> keywords;
  // The window routes: a setting of the current window ("Anzeige.TITEL"; the
  // property, its parenthesised part and the arguments); an element, menu item
  // or list entry ("Anzeige.ELEMENT(<ID>).TEXT"; the key and the element ID as
  // the arguments); a shape ("Anzeige.DESIGNEROBJEKT(<ID>).FARBE").
  SysVarWriter windowSetting;
  SysVarWriter element;
  ShapeWriter shape;
};

inline SysVarWriterTable& SysVarWriters() { return CurrentState<SysVarWriterTable>(); }

// Fill the slot of a row. A name that is no row raises std::invalid_argument: a
// registration naming a row that does not exist is a fault of the program.
void RegisterCategoryWriter(std::string_view category, SysVarWriter writer);
void RegisterKeywordWriter(std::string_view keyword, SysVarWriter writer);

// Runs a slot: false when it is empty (the row takes nothing), otherwise true,
// also when the writer failed: a failing write is skipped and never reaches the
// assignment.
bool RunWriter(const SysVarWriter& slot, const SysVarName& name, std::string& value,
               std::string& originalValue);

// The row of a category; kCategoryRows.size() when there is none.
size_t CategoryRow(std::string_view category);
// The slot of a keyword; nullptr when the key is no keyword.
const SysVarWriter* FindKeywordWriter(std::string_view key);

}  // namespace qz
