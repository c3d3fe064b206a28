#include "picture_sources/icon_rows.h"

#include "picture_sources/picture_arguments.h"
#include "pictures/cards/playing_card.h"
#include "pictures/icons/icon_helpers.h"

namespace qz {

RowOutcome LoadSystemIconRow(const PictureRequest&, int32_t iconNumber) {
  LoadSystemIcon(iconNumber);
  return RowOutcome::kGoOn;
}

RowOutcome LoadCardRow(const PictureRequest& request) {
  return LoadCardPicture(ArgumentOf(request.upper).argument) ? RowOutcome::kGoOn
                                                             : RowOutcome::kFail;
}

RowOutcome LoadProgramIconRow(const PictureRequest& request, int16_t size) {
  const ParenArgument file = ArgumentOf(request.written);
  // The script counts icons from 1, the program file from 0.
  const std::optional<int16_t> number = NumberAfterComma(file.tail, 1);
  if (!number) return RowOutcome::kGoOn;
  LoadProgramIcon(file.argument, int32_t{*number} - 1, size);
  return RowOutcome::kGoOn;
}

RowOutcome LoadFileIconRow(const PictureRequest& request, int16_t size) {
  LoadFileIcon(ArgumentOf(request.written).argument, size);
  return RowOutcome::kGoOn;
}

}  // namespace qz
