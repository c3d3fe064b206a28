#include "core/substitution/prepared_text.h"

#include "core/run/dispatch.h"
#include "core/state/sys_state.h"
#include "core/substitution/escapes.h"
#include "core/substitution/reference_parts.h"
#include "core/substitution/reference_resolution.h"
#include "model/script/script_state.h"

namespace qz {
namespace {

bool NamesEnvironmentOrItself(std::string_view name) {
  return (name.size() >= 2 && name.front() == '%' && name.back() == '%') || name.starts_with(">>");
}

// The "[" that the "]" ending the prepared references from `first` on closes
// (those after the last enclosing reference, which ends before groupFrom): the
// last "[" in the text between two of them or before the first; inside, the
// references from the one after it on.
struct EnclosingOpen {
  size_t open = std::string_view::npos;
  size_t firstInside = 0;
};

EnclosingOpen FindEnclosingOpen(std::string_view escaped,
                                const std::vector<PreparedReference>& references, size_t first,
                                size_t groupFrom) {
  for (size_t inside = references.size(); inside-- > first;) {
    const size_t gapFrom = inside == first ? groupFrom : references[inside - 1].close + 1;
    const size_t open = escaped.substr(gapFrom, references[inside].open - gapFrom).rfind('[');
    if (open != std::string_view::npos) return {gapFrom + open, inside};
  }
  return {};
}

// The reference that the "]" at `close` ends around the last prepared
// references from `first` on, when its name is written out before them.
std::optional<PreparedEnclosing> EnclosingReference(
    std::string_view escaped, size_t close, const std::vector<PreparedReference>& references,
    size_t first, size_t groupFrom) {
  if (references.size() == first) return std::nullopt;
  const auto [open, firstInside] = FindEnclosingOpen(escaped, references, first, groupFrom);
  if (open == std::string_view::npos) return std::nullopt;
  const std::string_view content = escaped.substr(open + 1, close - open - 1);
  const size_t blank = PlainArgumentBlank(content);
  if (blank == std::string_view::npos || open + 1 + blank >= references[firstInside].open) {
    return std::nullopt;
  }
  PreparedEnclosing enclosing{
      .open = open,
      .close = close,
      .argsFrom = blank + 1,
      .firstInside = firstInside,
      .end = references.size(),
      .parts = TakeReferenceApart(content.substr(0, blank), false, {}, false)};
  if (!enclosing.parts.dotted) return std::nullopt;
  enclosing.reader = ReaderByName(enclosing.parts);
  size_t from = open + 1 + enclosing.argsFrom;
  for (size_t inside = firstInside; inside < references.size(); ++inside) {
    enclosing.argumentsMarked |=
        HoldsMeaningfulMark(escaped.substr(from, references[inside].open - from));
    from = references[inside].close + 1;
  }
  enclosing.argumentsMarked |= HoldsMeaningfulMark(escaped.substr(from, close - from));
  const PreparedReference& inside = references[firstInside];
  enclosing.oneReference = firstInside + 1 == references.size() &&
                           inside.open == open + 1 + enclosing.argsFrom &&
                           inside.close + 1 == close && !enclosing.argumentsMarked;
  return enclosing;
}

// A name written out that takes what follows it as the rest of its last part
// (TakesKey): dotted, neither a blank nor a "\xA7" in it, nor a bracket, nor a
// "." at its start or a "$" at its end.
bool TakesKeyAfter(std::string_view written, const Reference& parts) {
  return parts.dotted && !written.starts_with('.') && !written.ends_with('$') &&
         written.find(' ') == std::string_view::npos && !HoldsMeaningfulMark(written);
}

// The reference that the "]" at `close` ends right after the last prepared
// reference, whose name is written out before that one and read by a reader of
// the parts ("[Qz.VAR(a).[i]]").
std::optional<PreparedEnclosing> KeyedReference(std::string_view escaped, size_t close,
                                                const std::vector<PreparedReference>& references,
                                                size_t first, size_t groupFrom) {
  if (references.size() == first || references.back().close + 1 != close) return std::nullopt;
  const auto [open, firstInside] = FindEnclosingOpen(escaped, references, first, groupFrom);
  if (open == std::string_view::npos || firstInside + 1 != references.size()) return std::nullopt;
  const std::string_view written = escaped.substr(open + 1, references.back().open - open - 1);
  PreparedEnclosing enclosing{.open = open,
                              .close = close,
                              .argsFrom = written.size(),
                              .firstInside = firstInside,
                              .end = references.size(),
                              .parts = TakeReferenceApart(written, false, {}, false)};
  if (!TakesKeyAfter(written, enclosing.parts)) return std::nullopt;
  enclosing.reader = ReaderByName(enclosing.parts);
  if (!enclosing.reader) return std::nullopt;
  enclosing.keyedName = true;
  enclosing.keyed = enclosing.parts;
  return enclosing;
}

}  // namespace

bool MayBeKeyword(const DispatchTables& tables, std::string_view name) {
  if (tables.IsKeyword) return tables.IsKeyword(name);
  return static_cast<bool>(tables.ResolveKeyword);
}

PreparedReference PrepareReference(std::string_view content) {
  PreparedReference ref;
  ref.content = content;
  ref.parts = TakeReferenceApart(content, false, {}, false);
  const Reference& parts = ref.parts;
  ref.markedFinal = content.ends_with('$');
  ref.placedAsItReads =
      !ref.markedFinal && !parts.hasFormat && !parts.upperReference.ends_with('$');
  ref.defaultObjectApplies = content.starts_with('.');
  ref.prefixRuleApplies = !parts.prefixed && parts.upperReference.find('.') == std::string::npos;
  ref.userVariable = !parts.endMark && !parts.dotted && !NamesEnvironmentOrItself(parts.name);
  // Its parts stand as taken here: neither a default object nor the variable
  // prefix applies to a dotted name that does not begin with ".".
  if (parts.dotted && !ref.defaultObjectApplies && PartsReaderStays(parts.category)) {
    ref.reader = ReaderByName(parts);
  }
  if (parts.dotted && !ref.defaultObjectApplies && !ref.reader) {
    ref.stateReader = StateReaderByName(parts);
  }
  if (ref.userVariable) {
    ref.key = VarKey(parts.name);
    const DispatchTables& tables = Dispatch();
    ref.keywordsStamp = tables.keywordsStamp;
    ref.keyword = MayBeKeyword(tables, parts.name);
  }
  return ref;
}

namespace {

// The kept parts, copied straight into the caller's reference: with a second
// way out beside it, TakenApart would build its copy and then move it.
Reference KeptParts(const PreparedReference& ref, bool query) {
  Reference taken = ref.parts;
  taken.query = query;
  return taken;
}

}  // namespace

Reference TakenApart(const PreparedReference& ref, bool query) {
  if ((ref.defaultObjectApplies && !SysState().DefaultObjects.empty()) ||
      (ref.prefixRuleApplies && CurrentScript().VarPrefix)) {
    return TakeReferenceApart(ref.content, query);
  }
  return KeptParts(ref, query);
}

std::shared_ptr<const PreparedText> PrepareText(std::string_view text) {
  auto prepared = std::make_shared<PreparedSubstitution>();
  prepared->written = text;
  prepared->escaped = HasEscapes(text, true) ? ExpandEscapes(text, true) : std::string(text);
  const std::string_view escaped = prepared->escaped;
  prepared->opens = escaped.find('[') != std::string_view::npos;
  std::vector<PreparedReference>& references = prepared->references;
  std::vector<PreparedEnclosing>& enclosings = prepared->enclosings;
  size_t from = 0;       // just after the last "]" taken
  size_t first = 0;      // the first reference after the last enclosing one
  size_t groupFrom = 0;  // just after the last enclosing reference
  prepared->allPrepared = true;
  for (size_t close = escaped.find(']'); close != std::string_view::npos;
       close = escaped.find(']', from)) {
    const size_t open = escaped.substr(0, close).rfind('[');
    if (open != std::string_view::npos && open >= from) {
      PreparedReference& ref =
          references.emplace_back(PrepareReference(escaped.substr(open + 1, close - open - 1)));
      ref.open = open;
      ref.close = close;
      ref.after = from;
      prepared->keptValues |= ref.stateReader != nullptr;
    } else {
      std::optional<PreparedEnclosing> enclosing =
          open == std::string_view::npos
              ? std::nullopt
              : EnclosingReference(escaped, close, references, first, groupFrom);
      if (!enclosing && open != std::string_view::npos) {
        enclosing = KeyedReference(escaped, close, references, first, groupFrom);
      }
      if (!enclosing) {
        prepared->allPrepared = false;
        break;
      }
      for (size_t inside = enclosing->firstInside; inside < enclosing->end; ++inside) {
        references[inside].inside = true;
      }
      enclosings.push_back(*std::move(enclosing));
      first = references.size();
      groupFrom = close + 1;
    }
    from = close + 1;
    prepared->closesEnd = from;
  }
  prepared->complete = prepared->allPrepared && enclosings.empty();
  prepared->wholeCall = enclosings.size() == 1 && enclosings.front().reader &&
                        !enclosings.front().keyedName && enclosings.front().open == 0 &&
                        enclosings.front().close + 1 == escaped.size();
  return prepared;
}

}  // namespace qz
