#include "core/state/last_message.h"

#include <map>
#include <utility>

namespace qz {
namespace {

// The numbers start high, where ordinary message parameters seldom lie, and
// are not reused while the program runs (unless it sends a billion texts).
constexpr int32_t kFirstTextAddress = 0x40000000;

struct MessageTexts {
  std::map<int32_t, std::string> held;
  int32_t next = kFirstTextAddress;
};

MessageTexts& Texts() { return CurrentState<MessageTexts>(); }

}  // namespace

void RecordLastMessage(uint32_t number, int64_t lParam, int64_t wParam) {
  LastMessage() = {number, lParam, wParam, MessageTextAt(lParam)};
}

HeldMessageText::HeldMessageText(std::string text) {
  MessageTexts& texts = Texts();
  address_ = texts.next;
  texts.next = texts.next == INT32_MAX ? kFirstTextAddress : texts.next + 1;
  texts.held[address_] = std::move(text);
}

HeldMessageText::~HeldMessageText() { Texts().held.erase(address_); }

std::optional<std::string> MessageTextAt(int64_t lParam) {
  const MessageTexts& texts = Texts();
  if (lParam < kFirstTextAddress || lParam > INT32_MAX) return std::nullopt;
  const auto found = texts.held.find(static_cast<int32_t>(lParam));
  if (found == texts.held.end()) return std::nullopt;
  return found->second;
}

}  // namespace qz
