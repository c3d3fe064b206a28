#pragma once
// The display's parts register after the parts below it: at once in a program of
// one piece, on first need when they are a module. Either way their steps of the
// program's end go where they always stood: before the steps registered last,
// which remove the extracted files that those steps may still hold.
#include <functional>

namespace qz {

// Marks where the display's end steps go: called before the last registrations.
void MarkDisplayPartsPlace();
// Runs the display's registrations and moves the end steps they add to the mark.
void AddDisplayParts(const std::function<void()>& registrations);

}  // namespace qz
