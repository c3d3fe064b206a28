#include "platform/keyboard.h"

#include <utility>

namespace qz {
namespace {

KeyStateProvider& Provider() {
  static KeyStateProvider provider;
  return provider;
}

KeyStateProvider& PressProvider() {
  static KeyStateProvider provider;
  return provider;
}

}  // namespace

bool IsKeyDown(int virtualKey) {
  const KeyStateProvider& provider = Provider();
  return provider && provider(virtualKey);
}

KeyStateProvider SetKeyStateProvider(KeyStateProvider provider) {
  return std::exchange(Provider(), std::move(provider));
}

bool WasKeyPressed(int virtualKey) {
  const KeyStateProvider& provider = PressProvider();
  return provider && provider(virtualKey);
}

KeyStateProvider SetKeyPressProvider(KeyStateProvider provider) {
  return std::exchange(PressProvider(), std::move(provider));
}

}  // namespace qz
