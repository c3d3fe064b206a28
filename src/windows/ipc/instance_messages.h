#pragma once
// Window messages between this program's windows and other instances: the
// inter-instance message (EXTERNEMELDUNG, EXTERNEMELDUNGP) and WINMESSAGE, and
// the registration of these keywords, the DDE keywords and command, and the sink
// that hands messages from other instances to the service window.
#include <cstdint>
#include <optional>
#include <string>

namespace qz {

// A peer that has not answered a sent message in this time (stopped, or busy
// in a long label) is passed over; all peers are asked at once, so a sending
// keyword waits this long at most, however many peers there are.
inline constexpr int kPeerAnswerMs = 500;

// Sends a message to every other instance; waits for the answers unless posting.
// The last answer in the order of the instances (0 without one). A text travels
// with it in place of lParam.
int64_t SendToOtherInstances(uint32_t number, int64_t wParam, int64_t lParam, bool wait,
                             const std::optional<std::string>& text = std::nullopt);
// WINMESSAGE's value "window;message;wParam;lParam": the result, 0 when nothing
// was sent.
int64_t SendWinMessage(const std::string& value);
// The value of EXTERNEMELDUNG: an expression rounded to 32 bits; nothing for a
// text that holds no number or leaves the range.
std::optional<int32_t> InstanceMessageValue(const std::string& value);

void RegisterInstanceMessages();

}  // namespace qz
