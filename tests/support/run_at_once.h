#pragma once
// Runs jobs in child processes of their own that all start at the same moment
// (they wait at a gate that opens when every one of them exists), so the tests of
// several programs sharing a file see the programs really overlap.
#include <functional>
#include <vector>

namespace qz::test {

// Waits for every child; true when each job returned true. A child ends with
// _exit and runs no destructors of the test.
bool RunAtOnce(const std::vector<std::function<bool()>>& jobs);

}  // namespace qz::test
