#pragma once
// The run time's own version, set once as the project version of the build.
#include <cstdint>
#include <string>

namespace qz {

// Major, minor and patch: "4.0.5".
std::string GetAppVersion();
// The version as one number: 4.0.5 is 400005.
int32_t GetAppVersionNumber();
// The build number: "1".
std::string GetAppBuild();
// The version with the build number: "4.0.5.1".
std::string GetAppVersionR();

}  // namespace qz
