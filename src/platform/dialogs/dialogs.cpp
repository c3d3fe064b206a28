// Each box is first decoded into the buttons it offers; then either the automated
// mode answers it (from the answers file or with the default) and records it, or a
// Qt dialog asks the user.
#include "platform/dialogs/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <vector>

#include "platform/app/display_gate.h"
#include "platform/dialogs/dialog_log.h"
#include "platform/dialogs/dialog_mode.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr std::string_view kCancelledInput = "<Abbrechen>";
constexpr std::string_view kInputButtons = "OK|Abbrechen";

// Caption of each answer number (index = answer). Abort and Cancel share their
// caption; no box offers both, so a caption still names one button of a box.
constexpr std::array<std::string_view, 8> kCaptions = {
    "", "OK", "Abbrechen", "Abbrechen", "Wiederholen", "Ignorieren", "Ja", "Nein"};

// A message box's style word, decoded.
struct BoxStyle {
  std::vector<int> buttons;  // answer numbers in the order shown
  size_t defaultIndex = 0;   // into buttons
  int icon = 0;              // one of mb::kIcon*, 0 for none
  ButtonCaptions captions;   // by answer number; "" keeps the standard caption

  std::string_view Caption(int answer) const {
    const auto index = static_cast<size_t>(answer);
    if (index >= kCaptions.size()) return {};
    return captions[index].empty() ? kCaptions[index] : std::string_view(captions[index]);
  }
  int DefaultAnswer() const { return buttons[defaultIndex]; }
  bool Offers(int answer) const {
    return std::find(buttons.begin(), buttons.end(), answer) != buttons.end();
  }
  // The button that Escape and closing the window choose; 0 when they do nothing.
  int EscapeAnswer() const {
    if (Offers(mb::kAnswerCancel)) return mb::kAnswerCancel;
    return buttons.size() == 1 ? buttons.front() : 0;
  }
};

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

bool HasDisplay() {
  if (!NeedDisplay() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

bool Automated() {
  if (Automation().Active()) return true;
  return !HasDisplay() && !State().qtWithoutDisplay;
}

std::string MaskedIf(bool password, std::string_view ansi) {
  return password ? std::string(ansi.size(), '*') : AnsiToUtf8(ansi);
}

// Windows boxes break lines at CR LF; Qt at LF.
QString DisplayText(std::string_view ansi) {
  QString text = AnsiToQString(ansi);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

QMessageBox::Icon QtIcon(int icon) {
  switch (icon) {
    case mb::kIconError:
      return QMessageBox::Critical;
    case mb::kIconQuestion:
      return QMessageBox::Question;
    case mb::kIconWarning:
      return QMessageBox::Warning;
    case mb::kIconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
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

int QtMessageBox(std::string_view text, std::string_view title, const BoxStyle& box) {
  QMessageBox dialog(QtIcon(box.icon), AnsiToQString(title), DisplayText(text),
                     QMessageBox::NoButton, QApplication::activeWindow());
  // Script texts are never markup.
  dialog.setTextFormat(Qt::PlainText);
  std::vector<std::pair<QAbstractButton*, int>> buttons;
  for (int answer : box.buttons) {
    // One role for all keeps the classic order; Escape is set explicitly below, so
    // that Qt does not guess an escape button from the roles.
    QPushButton* button =
        dialog.addButton(AnsiToQString(box.Caption(answer)), QMessageBox::ActionRole);
    buttons.emplace_back(button, answer);
    if (answer == box.DefaultAnswer()) dialog.setDefaultButton(button);
    if (answer == box.EscapeAnswer()) dialog.setEscapeButton(button);
  }
  dialog.exec();
  for (const auto& [button, answer] : buttons) {
    if (dialog.clickedButton() == button) return answer;
  }
  return box.DefaultAnswer();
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

std::optional<std::string> QtInputBox(std::string_view prompt, std::string_view title,
                                      std::string_view defaultText, bool password) {
  QInputDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(AnsiToQString(title));
  dialog.setLabelText(DisplayText(prompt));
  dialog.setTextValue(AnsiToQString(defaultText));
  dialog.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
  if (QLineEdit* field = dialog.findChild<QLineEdit*>()) {
    // One "*" a hidden character, whatever the style would draw.
    if (password) field->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    // Once the box is up, the whole default text is selected, so typing replaces it.
    QTimer::singleShot(0, field, [field] {
      field->setFocus();
      field->selectAll();
    });
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return QStringToAnsi(dialog.textValue());
}

void AutomatedPropertiesDialog(std::string_view title, const std::vector<PropertyLine>& lines) {
  std::string text;
  for (const PropertyLine& line : lines) {
    if (!text.empty()) text += '\n';
    text += AnsiToUtf8(line.caption) + '\t' + AnsiToUtf8(line.value);
  }
  Automation().Record({"Properties", AnsiToUtf8(title), text, "OK", "", {}});
}

void QtPropertiesDialog(std::string_view title, const std::vector<PropertyLine>& lines) {
  auto* dialog = new QDialog(QApplication::activeWindow());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(AnsiToQString(title));
  auto* form = new QFormLayout(dialog);
  for (const PropertyLine& line : lines) {
    auto* value = new QLabel(DisplayText(line.value));
    value->setTextFormat(Qt::PlainText);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(AnsiToQString(line.caption), value);
  }
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  form->addRow(buttons);
  dialog->show();
}

}  // namespace

DialogAutomation& ActiveDialogAutomation() { return Automation(); }

bool DialogsAutomated() { return Automated(); }

int MessageBox(std::string_view text, std::string_view title, int style) {
  return MessageBox(text, title, style, ButtonCaptions{});
}

int MessageBox(std::string_view text, std::string_view title, int style,
               const ButtonCaptions& captions) {
  BoxStyle box = DecodeStyle(style);
  box.captions = captions;
  return Automated() ? AutomatedMessageBox(text, title, box) : QtMessageBox(text, title, box);
}

std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                    std::string_view defaultText, bool password) {
  return Automated() ? AutomatedInputBox(prompt, title, defaultText, password)
                     : QtInputBox(prompt, title, defaultText, password);
}

void ShowPropertiesDialog(std::string_view title, const std::vector<PropertyLine>& lines) {
  if (Automated()) {
    AutomatedPropertiesDialog(title, lines);
  } else {
    QtPropertiesDialog(title, lines);
  }
}

void Beep() {
  if (NeedDisplay() && qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QApplication::beep();
  } else {
    std::fputs("\a", stderr);
    std::fflush(stderr);
  }
}

DialogAutomation* AutomationInCharge() { return Automated() ? &Automation() : nullptr; }

void ResetDialogService() { State() = ServiceState{DialogAutomation::FromEnvironment(), false}; }

void ShowQtDialogsWithoutDisplay() { State().qtWithoutDisplay = true; }

}  // namespace qz
