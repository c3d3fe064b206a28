#include "platform/app_version.h"

#include "generated/version.h"

namespace qz {

std::string GetAppVersion() {
  return std::to_string(QUAZOR_VERSION_MAJOR) + "." + std::to_string(QUAZOR_VERSION_MINOR) + "." +
         std::to_string(QUAZOR_VERSION_PATCH);
}

int32_t GetAppVersionNumber() {
  return QUAZOR_VERSION_MAJOR * 100000 + QUAZOR_VERSION_MINOR * 1000 + QUAZOR_VERSION_PATCH;
}

std::string GetAppBuild() { return "1"; }

std::string GetAppVersionR() { return GetAppVersion() + "." + GetAppBuild(); }

}  // namespace qz
