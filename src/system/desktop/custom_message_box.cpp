#include "system/desktop/custom_message_box.h"

#include <initializer_list>

#include "core/state/app_object.h"
#include "model/text/splitters.h"

namespace qz {
namespace {

void PutCaptionOn(ButtonCaptions& captions, const std::string& caption,
                  std::initializer_list<int> answers) {
  if (caption.empty()) return;
  for (int answer : answers) captions[static_cast<size_t>(answer)] = caption;
}

bool BoxTypeHas(int32_t type, int32_t bits) { return (type & bits) == bits; }

}  // namespace

ButtonCaptions CustomButtonCaptions(int32_t type, const std::string& text) {
  std::string first, second, third, rest = "~~";
  SplitParams(text, first, second, third, rest, true);
  // Each caption names every button that can stand at its place in a box; a
  // later caption overrides an earlier one (the third replaces Cancel as the
  // second button of an OK/Cancel or Retry/Cancel box).
  const bool retryCancel = BoxTypeHas(type, mb::kRetryCancel);
  const bool yesNoCancel = BoxTypeHas(type, mb::kYesNoCancel);
  ButtonCaptions captions;
  if (retryCancel) PutCaptionOn(captions, first, {mb::kAnswerRetry});
  PutCaptionOn(captions, first, {mb::kAnswerOk, mb::kAnswerYes, mb::kAnswerAbort});
  if (!yesNoCancel) PutCaptionOn(captions, second, {mb::kAnswerCancel});
  PutCaptionOn(captions, second, {mb::kAnswerNo});
  if (!retryCancel) PutCaptionOn(captions, second, {mb::kAnswerRetry});
  PutCaptionOn(captions, third, {mb::kAnswerCancel, mb::kAnswerIgnore});
  return captions;
}

int MsgBoxCustomButtons(const std::string& text, int32_t type, const std::string& caption,
                        const std::string& captions) {
  const std::string title = caption.empty() ? App().Title : caption;
  return MessageBox(text, title, type, CustomButtonCaptions(type, captions));
}

}  // namespace qz
