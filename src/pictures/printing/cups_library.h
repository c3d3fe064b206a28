#pragma once
// The CUPS client library, opened on the first raw job or queue look-up: it
// brings Kerberos, Avahi and TLS libraries that a script without printing
// should not load at start.
#include <cups/cups.h>

namespace qz {

struct CupsFunctions {
  decltype(&cupsGetNamedDest) getNamedDest = nullptr;
  decltype(&cupsGetOption) getOption = nullptr;
  decltype(&cupsFreeDests) freeDests = nullptr;
  decltype(&cupsAddOption) addOption = nullptr;
  decltype(&cupsFreeOptions) freeOptions = nullptr;
  decltype(&cupsCreateJob) createJob = nullptr;
  decltype(&cupsCancelJob2) cancelJob = nullptr;
  decltype(&cupsStartDocument) startDocument = nullptr;
  decltype(&cupsWriteRequestData) writeRequestData = nullptr;
  decltype(&cupsFinishDocument) finishDocument = nullptr;
};

// The library's functions; nullptr when it is missing (said once on stderr).
const CupsFunctions* Cups();

}  // namespace qz
