#pragma once
// The one place where every subsystem registers its commands, categories and
// services at start-up.
namespace qz {

void RegisterAll();

}  // namespace qz
