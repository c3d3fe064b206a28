#include "pictures/printing/cups_library.h"

#include "platform/libraries/optional_library.h"

namespace qz {
namespace {

CupsFunctions BindCups(OptionalLibrary& library) {
  CupsFunctions f;
  library.Bind(f.getNamedDest, "cupsGetNamedDest");
  library.Bind(f.getOption, "cupsGetOption");
  library.Bind(f.freeDests, "cupsFreeDests");
  library.Bind(f.addOption, "cupsAddOption");
  library.Bind(f.freeOptions, "cupsFreeOptions");
  library.Bind(f.createJob, "cupsCreateJob");
  library.Bind(f.cancelJob, "cupsCancelJob2");
  library.Bind(f.startDocument, "cupsStartDocument");
  library.Bind(f.writeRequestData, "cupsWriteRequestData");
  library.Bind(f.finishDocument, "cupsFinishDocument");
  return f;
}

}  // namespace

const CupsFunctions* Cups() { return LibraryFunctions<CupsFunctions, BindCups>("libcups.so.2"); }

}  // namespace qz
