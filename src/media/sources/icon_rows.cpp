#include "media/sources/icon_rows.h"

namespace qz {

RowOutcome LoadSystemIconRow(const PictureRequest&, int32_t) { return RowOutcome::kGoOn; }

RowOutcome LoadCardRow(const PictureRequest&) { return RowOutcome::kGoOn; }

RowOutcome LoadProgramIconRow(const PictureRequest&, int16_t) { return RowOutcome::kGoOn; }

RowOutcome LoadFileIconRow(const PictureRequest&, int16_t) { return RowOutcome::kGoOn; }

}  // namespace qz
