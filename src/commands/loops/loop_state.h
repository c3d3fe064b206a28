#pragma once
// What a running loop keeps between its passes. Each loop owns its state: a file
// loop its list of entries, a registry loop its enumeration index, a window loop
// its place in the window search, a text-line loop the line it reached. So an
// event routine that runs a loop of its own while another loop waits, or a timed
// wait inside a loop body (the loop goes on in another invocation of the run
// loop), disturbs nothing.
//
// A loop is known by its script context, its loop start line and the depth of
// the return stack when it runs: every call and every nested routine pushes an
// entry, so a routine that runs the same loop line recursively or as an event
// routine gets a state of its own, and a loop continued after a timed wait finds
// its state again.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/runtime.h"

namespace qz {

class clScriptContext;

struct LoopInstance {
  // File loops: the matching entries of the folder, and the next one to look at.
  std::string nativeFolder;
  std::vector<std::string> entries;
  size_t nextEntry = 0;
  // Registry loops: the index of the next subkey or value.
  int32_t registryIndex = 0;
  // Window loops: how many windows the search has given so far.
  int32_t windowsFound = 0;
  // Text-line loops: the text split last, where its lines begin, the line reached,
  // and the stamp of the variable that gave the text when its reference read it
  // as it stands (0: none), so a later pass knows it unchanged without expanding.
  std::string text;
  std::vector<size_t> lineStarts;
  int64_t line = -1;
  uint64_t textStamp = 0;
};

class LoopStates {
 public:
  // The state of the loop that starts at a line of the current script, at the
  // current return-stack depth. Fresh: a new, empty state replaces an old one.
  LoopInstance& At(int32_t loopStart, bool fresh);
  // Forgets the state of a loop that has ended.
  void Forget(int32_t loopStart);
  // Forgets every loop (a new run).
  void Clear() {
    states_.clear();
    lastWindowSearch = nullptr;
  }
  // The loop whose window search ran last; a window loop whose search was
  // interrupted by another one finds its place again.
  const LoopInstance* lastWindowSearch = nullptr;

 private:
  using Key = std::tuple<const clScriptContext*, int32_t, size_t>;
  static Key KeyOf(int32_t loopStart);
  std::map<Key, LoopInstance> states_;
};

inline LoopStates& Loops() { return CurrentState<LoopStates>(); }

}  // namespace qz
