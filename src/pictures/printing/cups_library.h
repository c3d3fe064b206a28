#pragma once
// The CUPS client library, opened on the first raw job or queue look-up: it
// brings Kerberos, Avahi and TLS libraries that a script without printing
// should not load at start.
#include <cups/cups.h>

#include "platform/libraries/optional_library.h"

namespace qz {

#define QZ_CUPS_FUNCTIONS(F)                \
  F(getNamedDest, cupsGetNamedDest)         \
  F(getOption, cupsGetOption)               \
  F(freeDests, cupsFreeDests)               \
  F(addOption, cupsAddOption)               \
  F(freeOptions, cupsFreeOptions)           \
  F(createJob, cupsCreateJob)               \
  F(cancelJob, cupsCancelJob2)              \
  F(startDocument, cupsStartDocument)       \
  F(writeRequestData, cupsWriteRequestData) \
  F(finishDocument, cupsFinishDocument)
QZ_OPTIONAL_LIBRARY(CupsFunctions, Cups, "libcups.so.2", "libcups2", QZ_CUPS_FUNCTIONS)

}  // namespace qz
