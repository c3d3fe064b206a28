#pragma once
// A stand-in for the script functions: each result made as a text of its own
// (the way a call that gives its result where it stands gives a made one).
#include <string>
#include <string_view>

#include "services/sysvar_service.h"

namespace qz::test {

// make(reference, args, site) gives the result of the call.
template <class MakeResult>
void StandInFunctions(MakeResult make) {
  SysVars().CallScriptFunction = [make](const std::string& reference, const std::string& args,
                                        FunctionCallSite* site,
                                        std::string& own) mutable -> std::string_view {
    own = make(reference, args, site);
    return own;
  };
}

}  // namespace qz::test
