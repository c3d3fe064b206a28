// Each box is first decoded into the buttons it offers; then either the automated
// mode answers it (from the answers file or with the default) and records it, or
// the display's dialog asks the user.
#include "platform/dialogs/dialogs.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <vector>

#include "platform/app/display_gate.h"
#include "platform/dialogs/box_style.h"
#include "platform/dialogs/dialog_faces.h"
#include "platform/dialogs/dialog_log.h"
#include "platform/dialogs/dialog_mode.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr std::string_view kCancelledInput = "<Abbrechen>";
constexpr std::string_view kInputButtons = "OK|Abbrechen";

std::vector<int> ButtonSet(int style) {
  using namespace mb;
  switch (style & 0xF) {
    case kOkCancel:
      return {kAnswerOk, kAnswerCancel};
    case kAbortRetryIgnore:
      return {kAnswerAbort, kAnswerRetry, kAnswerIgnore};
    case kYesNoCancel:
      return {kAnswerYes, kAnswerNo, kAnswerCancel};
    case kYesNo:
      return {kAnswerYes, kAnswerNo};
    case kRetryCancel:
      return {kAnswerRetry, kAnswerCancel};
    default:
      return {kAnswerOk};
  }
}

BoxStyle DecodeStyle(int style) {
  BoxStyle decoded;
  decoded.buttons = ButtonSet(style);
  size_t defaultIndex = static_cast<size_t>((style >> 8) & 0xF);
  decoded.defaultIndex = defaultIndex < decoded.buttons.size() ? defaultIndex : 0;
  int icon = style & 0xF0;
  bool known = icon == mb::kIconError || icon == mb::kIconQuestion || icon == mb::kIconWarning ||
               icon == mb::kIconInformation;
  decoded.icon = known ? icon : 0;
  return decoded;
}

std::string_view IconWord(int icon) {
  switch (icon) {
    case mb::kIconError:
      return "error";
    case mb::kIconQuestion:
      return "question";
    case mb::kIconWarning:
      return "warning";
    case mb::kIconInformation:
      return "information";
    default:
      return "none";
  }
}

std::string JoinedCaptions(const BoxStyle& box) {
  std::string joined;
  for (int answer : box.buttons) {
    if (!joined.empty()) joined += '|';
    joined += box.Caption(answer);
  }
  return joined;
}

// An answer line names a button of the box by caption (any case) or by number.
int AnswerNamedBy(std::string_view line, const BoxStyle& box) {
  std::string_view word = TrimBlanks(line, " \t");
  int number = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  if (error == std::errc() && end == word.data() + word.size()) return number;
  std::string ansi = Utf8ToAnsi(word);
  for (int answer : box.buttons) {
    if (EqualsNoCase(ansi, box.Caption(answer))) return answer;
  }
  return 0;
}

struct ServiceState {
  std::optional<DialogAutomation> automation;  // read at first use
  bool qtWithoutDisplay = false;
};

ServiceState& State() {
  static ServiceState state;
  return state;
}

DialogAutomation& Automation() {
  ServiceState& state = State();
  if (!state.automation) state.automation = DialogAutomation::FromEnvironment();
  return *state.automation;
}

// The display's dialogs are there once the display has started.
bool FacesReady() { return NeedDisplay() && Faces().messageBox != nullptr; }

bool Automated() {
  if (Automation().Active() || !FacesReady()) return true;
  return !Faces().onRealDisplay() && !State().qtWithoutDisplay;
}

std::string MaskedIf(bool password, std::string_view ansi) {
  return password ? std::string(ansi.size(), '*') : AnsiToUtf8(ansi);
}

int AutomatedMessageBox(std::string_view text, std::string_view title, const BoxStyle& box) {
  std::optional<std::string> line = Automation().NextAnswer();
  int answer = line ? AnswerNamedBy(*line, box) : 0;
  if (!box.Offers(answer)) answer = box.DefaultAnswer();
  Automation().Record({"MsgBox",
                       AnsiToUtf8(title),
                       AnsiToUtf8(text),
                       AnsiToUtf8(JoinedCaptions(box)),
                       AnsiToUtf8(box.Caption(answer)),
                       {std::string(IconWord(box.icon)), std::to_string(box.defaultIndex + 1)}});
  return answer;
}

std::optional<std::string> AutomatedInputBox(std::string_view prompt, std::string_view title,
                                             std::string_view defaultText, bool password) {
  std::optional<std::string> line = Automation().NextAnswer();
  std::optional<std::string> answer;
  if (!line) {
    answer = std::string(defaultText);
  } else if (*line != kCancelledInput) {
    answer = Utf8ToAnsi(*line);
  }
  Automation().Record({"InputBox",
                       AnsiToUtf8(title),
                       AnsiToUtf8(prompt),
                       std::string(kInputButtons),
                       answer ? MaskedIf(password, *answer) : std::string(kCancelledInput),
                       {MaskedIf(password, defaultText), password ? "password" : "text"}});
  return answer;
}

void AutomatedPropertiesDialog(std::string_view title, const std::vector<PropertyLine>& lines) {
  std::string text;
  for (const PropertyLine& line : lines) {
    if (!text.empty()) text += '\n';
    text += AnsiToUtf8(line.caption) + '\t' + AnsiToUtf8(line.value);
  }
  Automation().Record({"Properties", AnsiToUtf8(title), text, "OK", "", {}});
}

}  // namespace

DialogFaces& Faces() {
  static DialogFaces faces;
  return faces;
}

DialogAutomation& ActiveDialogAutomation() { return Automation(); }

bool DialogsAutomated() { return Automated(); }

int MessageBox(std::string_view text, std::string_view title, int style) {
  return MessageBox(text, title, style, ButtonCaptions{});
}

int MessageBox(std::string_view text, std::string_view title, int style,
               const ButtonCaptions& captions) {
  BoxStyle box = DecodeStyle(style);
  box.captions = captions;
  return Automated() ? AutomatedMessageBox(text, title, box) : Faces().messageBox(text, title, box);
}

std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                    std::string_view defaultText, bool password) {
  return Automated() ? AutomatedInputBox(prompt, title, defaultText, password)
                     : Faces().inputBox(prompt, title, defaultText, password);
}

void ShowPropertiesDialog(std::string_view title, const std::vector<PropertyLine>& lines) {
  if (Automated()) {
    AutomatedPropertiesDialog(title, lines);
  } else {
    Faces().propertiesDialog(title, lines);
  }
}

void Beep() {
  if (NeedDisplay() && Faces().beep) {
    Faces().beep();
  } else {
    std::fputs("\a", stderr);
    std::fflush(stderr);
  }
}

DialogAutomation* AutomationInCharge() { return Automated() ? &Automation() : nullptr; }

void ResetDialogService() { State() = ServiceState{DialogAutomation::FromEnvironment(), false}; }

void ShowQtDialogsWithoutDisplay() { State().qtWithoutDisplay = true; }

}  // namespace qz
