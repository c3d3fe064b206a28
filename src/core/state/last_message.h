#pragma once
// gLastMessage: the last window message that a script window or the service
// window passed on to a label ("Message_Empfang_<n>"), read by the MESSAGE
// category. The window layer writes it through RecordLastMessage.
//
// A text sent with a window message (WINMESSAGE with a quoted lParam) travels in
// place of an address: the sender holds it under a number for the length of the
// call and sends that number as lParam; a window that records the message finds
// the text by it and keeps a copy, which MESSAGE.LPARAM then reads.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime.h"

namespace qz {

struct LastMessageRecord {
  uint32_t Number = 0;
  int64_t LParam = 0;
  int64_t WParam = 0;
  // The text the message carried in place of lParam; none for a number.
  std::optional<std::string> LParamText;
};

inline LastMessageRecord& LastMessage() { return CurrentState<LastMessageRecord>(); }

// Records a message passed on to a label, with the text lParam stands for.
void RecordLastMessage(uint32_t number, int64_t lParam, int64_t wParam);

// Holds a text under a number of its own while a message carrying it is sent.
class HeldMessageText {
 public:
  explicit HeldMessageText(std::string text);
  ~HeldMessageText();
  HeldMessageText(const HeldMessageText&) = delete;
  HeldMessageText& operator=(const HeldMessageText&) = delete;
  // The number that stands for the text as lParam.
  int32_t Address() const { return address_; }

 private:
  int32_t address_;
};

// The text held under lParam; none when lParam stands for no held text.
std::optional<std::string> MessageTextAt(int64_t lParam);

}  // namespace qz
