// The helpers that the keyword files share.
#include <QDate>

#include "commands/keywords/keywords.h"
#include "model/text/splitters.h"

namespace qz {
namespace {

constexpr std::string_view kKeepMarker = "~~";

}  // namespace

std::array<std::string, 3> SplitArgs(std::string_view args, int count, bool firstWins) {
  std::array<std::string, 3> parts;
  std::string fourth;
  if (count == 2) parts[2] = kKeepMarker;
  if (count == 3) fourth = kKeepMarker;
  SplitParams(args, parts[0], parts[1], parts[2], fourth, true, firstWins);
  if (count < 3) parts[2].clear();
  if (count < 2) parts[1].clear();
  return parts;
}

std::string BoolText(bool value) { return value ? "1" : "0"; }

std::string WithSeparator(std::string path) { return AddBackslash(path); }

}  // namespace qz
