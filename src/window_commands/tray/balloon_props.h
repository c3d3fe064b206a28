#pragma once
// The balloon tips that scripts name (the category BALLOON and the element
// properties BALLOON.<property>): the collection by name, compared without
// regard to case, where "__Balloon" is the default whose settings new balloons
// copy; reading and setting their properties, and removing them all.
#include <map>
#include <memory>
#include <string>

#include "platform/runtime.h"
#include "window_commands/tray/balloon.h"

namespace qz {

struct BalloonState {
  // Upper-cased name -> balloon.
  std::map<std::string, std::unique_ptr<clBalloon>> balloons;
};

inline BalloonState& Balloons() { return CurrentState<BalloonState>(); }

// The balloon of that name; nullptr when there is none.
clBalloon* FindBalloon(const std::string& name);

// An empty name reads the count (ANZAHL) or else the default balloon.
std::string SubstBalloonProps(const std::string& name, const std::string& property);
// An empty name removes all (ALLEENTFERNEN) or else works on the default balloon,
// and the caller's name then says "__Balloon". Failing steps are skipped.
void SetBalloonProps(std::string& name, const std::string& property, const std::string& value);
void RemoveAllBalloons();

// The category BALLOON, the element properties, and the removal at the start
// of a run and at program end.
void RegisterBalloons();

}  // namespace qz
