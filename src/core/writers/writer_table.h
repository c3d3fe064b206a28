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
//
// A category may also offer a writer of sites, for a line that assigns to one
// name on every pass (kept_category_target.h): it keeps where the name led in a
// site of its own and writes there again, without the name's lookups, while the
// site still leads where the name does.
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/writers/sysvar_name.h"
#include "platform/runtime.h"

namespace qz {

using SysVarWriter =
    std::function<void(const SysVarName& name, std::string& value, std::string& originalValue)>;
// Where a kept name led the last time it was written: what a category's writer
// of sites keeps between the writes.
struct KeptWriteSite {
  virtual ~KeptWriteSite() = default;
};
// Writes as the row's writer does. `site` is the one this writer left for the
// line's name last time (or none), also when only the name's rest after its
// first "." changed since: the writer takes it again while it leads where the
// name does, and makes it anew otherwise. The name and the site belong to the line that keeps
// them, which script code run by the write may edit: the writer reads both
// before it runs any.
using SiteWriter = void (*)(const SysVarName& name, std::unique_ptr<KeptWriteSite>& site,
                            std::string& value, std::string_view originalValue);
// Writes as the row's writer of sites does for the name whose rest after its
// first "." is `key` alone (upper-cased, no blank, parenthesis or final "$"),
// where `name` holds the parts of another name of the same category and index:
// a line that assigns to "VAR(a).[i]" hands over the digits of each pass
// without the whole name taken apart.
using KeyedSiteWriter = void (*)(const SysVarName& name, std::string_view key,
                                 std::unique_ptr<KeptWriteSite>& site, std::string& value);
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

// Beside a row's writer, the same writer for kept names; none for most rows.
// Apart from the table above: a registration that replaces the row's writer,
// such as a gate put around it, clears its row here, so that nothing passes it.
struct SiteWriterTable {
  std::array<SiteWriter, kCategoryRows.size()> rows{};
  std::array<KeyedSiteWriter, kCategoryRows.size()> keyed{};
};
inline SiteWriterTable& SiteWriters() { return CurrentState<SiteWriterTable>(); }

// Fill the slot of a row, with its writers of sites or none (a writer registered
// alone is never passed by an older writer of sites); a keyed writer only beside
// a writer of sites, whose sites it takes. A name that is no row raises
// std::invalid_argument: a registration naming a row that does not exist is a
// fault of the program.
void RegisterCategoryWriter(std::string_view category, SysVarWriter writer,
                            SiteWriter siteWriter = nullptr, KeyedSiteWriter keyed = nullptr);
void RegisterKeywordWriter(std::string_view keyword, SysVarWriter writer);

// Runs a slot: false when it is empty (the row takes nothing), otherwise true,
// also when the writer failed: a failing write is skipped and never reaches the
// assignment.
bool RunWriter(const SysVarWriter& slot, const SysVarName& name, std::string& value,
               std::string& originalValue);
// Runs one write the way RunWriter does: a write that fails is skipped.
template <class Write>
void SkippingFailure(Write&& write) {
  try {
    write();
  } catch (const std::exception&) {
    // Skipped: whatever the writer did before it failed stays.
  }
}

// The row of a category; kCategoryRows.size() when there is none.
size_t CategoryRow(std::string_view category);
// The slot of a keyword; nullptr when the key is no keyword.
const SysVarWriter* FindKeywordWriter(std::string_view key);

}  // namespace qz
