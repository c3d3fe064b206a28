#include "window_sysvars/screen/register_screen.h"

#include "core/run/dispatch.h"
#include "core/writers/writer_table.h"
#include "window_sysvars/screen/picture_category.h"
#include "window_sysvars/screen/screen_category.h"
#include "window_sysvars/screen/screen_writer.h"

namespace qz {

void RegisterScreenCategory() {
  Dispatch().categories["BILDSCHIRM"] = SubstScreenProps;
  RegisterCategoryWriter("BILDSCHIRM", SetScreenProps);
  Dispatch().categories["BILD"] = SubstPictureProps;
}

}  // namespace qz
