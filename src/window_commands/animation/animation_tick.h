#pragma once
// One step of every movement, each Timer4 interval: elements move by speed x the
// time since their last step, arrive within a screen pixel of their target (or,
// with flag 4, once wholly outside their parent) and run their end label; then,
// when the script has a collision label, each element that touches others runs
// it. Finished entries leave the table, and the tick stops with the last one.
namespace qz {

void AnimationTick();

}  // namespace qz
