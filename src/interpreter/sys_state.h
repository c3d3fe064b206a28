#pragma once
// gSysState: the values that commands and events leave for the system variables
// that read them, one field per value. The run preparation clears every field.
#include <string>

#include "interpreter/runtime.h"

namespace qz {

struct SysState {
  // STANDARDOBJEKT: a CR LF list of object names; the last one is the default
  // object of the references that begin with ".".
  std::string DefaultObject;
};

inline SysState& gSysState() { return Rt().Get<SysState>(); }

}  // namespace qz
