#include "commands/keywords/desktop_queries.h"

namespace qz {

DesktopQueries& TheDesktopQueries() {
  static DesktopQueries queries;
  return queries;
}

}  // namespace qz
