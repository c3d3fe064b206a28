#include "commands/text_ops/text_search.h"

#include <cstdlib>
#include <string>

#include "commands/text_ops/like_search.h"
#include "commands/text_ops/text_find.h"
#include "platform/text/text.h"

namespace qz {

int32_t TextSearch(std::string_view Source, std::string_view SearchText, int32_t Start,
                   int32_t CompareMode, bool Backwards, bool Wildcard) {
  const bool ignoreCase = CompareMode == 1;
  if (Wildcard) {
    if (!ignoreCase) return LikeSearchPos(Source, SearchText, Start, Backwards);
    return LikeSearchPos(Source, UpperAnsi(SearchText), Start, Backwards, true);
  }
  size_t found;
  if (Backwards) {
    const size_t within = Start < 0 ? Source.size() : static_cast<size_t>(Start);
    found = textops::FindLastText(Source, SearchText, within, ignoreCase);
  } else {
    const int64_t from = std::llabs(static_cast<int64_t>(Start));
    found = textops::FindText(Source, SearchText, from > 0 ? static_cast<size_t>(from - 1) : 0,
                              ignoreCase);
  }
  return found == textops::kNotFound ? 0 : static_cast<int32_t>(found + 1);
}

}  // namespace qz
