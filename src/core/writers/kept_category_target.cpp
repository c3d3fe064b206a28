#include "core/writers/kept_category_target.h"

#include <cstring>
#include <utility>

#include "core/writers/writer_table.h"
#include "platform/text/text.h"

namespace qz {
namespace {

// The parts of a name the system-variable writer hands straight to a category's
// writer, whatever else has changed: dotted before any blank, without blanks
// around it or a "." before it (the default object), and no window route. Out of
// line: the writes that follow take what it kept.
[[gnu::noinline]] void TakeApart(KeptCategoryTarget& kept, std::string_view written) {
  kept.written = written;
  kept.taken = true;
  kept.name.reset();
  kept.site.reset();
  if (written.empty() || written.front() == ' ' || written.back() == ' ' ||
      written.front() == '.') {
    return;
  }
  auto name = std::make_shared<SysVarName>(ParseSysVarName(UpperAnsi(written), {}));
  if (name->kind != NameKind::kDotted || name->window) return;
  kept.row = CategoryRow(name->category);
  if (kept.row >= kCategoryRows.size() || kept.row == kWindowRoutesRow) return;
  name->writtenName = written;
  kept.name = std::move(name);
  kept.restFrom = written.find('.') + 1;
}

// `to` becomes the text upper-cased. Bytes below 0x80 other than the small
// letters, most of a name, stay as they are.
void UpperInto(std::string& to, std::string_view text) {
  to.assign(text);
  for (char& c : to) {
    if ((c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80) c = UpperChar(c);
  }
}

// The parts of a name that KeptForItsCategory found to differ only in its rest:
// what taking it apart gives, with the category, the index and the row kept. The
// parts are written in place unless a writer still holds them. The site stays:
// its writer tells whether it fits the new rest (an array's site leads to the
// array of the index, whatever the key).
void TakeRestApart(KeptCategoryTarget& kept, std::string_view written) {
  if (kept.name.use_count() != 1) kept.name = std::make_shared<SysVarName>(*kept.name);
  SysVarName& name = *kept.name;
  kept.written = written;
  // In the room the parts have: a loop writes a name of the same length on
  // every pass.
  UpperInto(name.fullName, written);
  name.writtenName = written;
  name.arguments.clear();
  name.key = name.fullName;
  name.property.assign(name.key, kept.restFrom);
}

}  // namespace

bool SameCategoryAsKept(const KeptCategoryTarget& kept, std::string_view written) {
  const size_t restFrom = kept.restFrom;
  if (written.size() < restFrom ||
      std::memcmp(written.data(), kept.written.data(), restFrom) != 0) {
    return false;
  }
  // Names are short and every changed one asks: a plain loop beats a search.
  for (size_t at = restFrom; at < written.size(); ++at) {
    const char c = written[at];
    if (c == ' ' || c == '(' || c == ')') return false;
  }
  return !written.ends_with('$');
}

namespace {

// A key that the parts take as it stands, upper-cased already: no blank,
// parenthesis, small letter or byte past 0x7F, and no final "$".
bool KeyAsItStands(std::string_view key) {
  for (const char c : key) {
    if (c == ' ' || c == '(' || c == ')' || (c >= 'a' && c <= 'z') ||
        static_cast<unsigned char>(c) >= 0x80) {
      return false;
    }
  }
  return !key.ends_with('$');
}

}  // namespace

bool WriteKeyToKeptCategory(KeptCategoryTarget& kept, std::string_view written, size_t keyFrom,
                            std::string& value) {
  if (!kept.taken || !kept.name || kept.restFrom != keyFrom || written.size() < keyFrom ||
      std::memcmp(written.data(), kept.written.data(), keyFrom) != 0) {
    return false;
  }
  const SiteWriterTable& writers = SiteWriters();
  const KeyedSiteWriter keyed = writers.keyed[kept.row];
  const std::string_view key = written.substr(keyFrom);
  // The site must be one this row's writer of sites made.
  if (!keyed || kept.siteWriter != writers.rows[kept.row] || !KeyAsItStands(key)) return false;
  SkippingFailure([&] { keyed(*kept.name, key, kept.site, value); });
  return true;
}

bool WriteToKeptCategory(KeptCategoryTarget& kept, std::string_view written, std::string& value,
                         std::string_view originalValue) {
  if (!kept.taken || kept.written != written) {
    if (KeptForItsCategory(kept, written)) {
      TakeRestApart(kept, written);
    } else {
      TakeApart(kept, written);
    }
  }
  if (!kept.name) return false;
  if (const SiteWriter siteWriter = SiteWriters().rows[kept.row]) {
    if (kept.siteWriter != siteWriter) {
      kept.site.reset();
      kept.siteWriter = siteWriter;
    }
    // The writer reads the name and the site before it runs script code that may
    // edit the line keeping them; nothing here reads them after.
    SkippingFailure([&] { siteWriter(*kept.name, kept.site, value, originalValue); });
    return true;
  }
  const SysVarWriter& slot = SysVarWriters().categories[kept.row];
  if (!slot) return false;
  // Held for the write: the writer may run script code that edits the line
  // keeping it.
  const std::shared_ptr<const SysVarName> name = kept.name;
  std::string original(originalValue);
  return RunWriter(slot, *name, value, original);
}

}  // namespace qz
