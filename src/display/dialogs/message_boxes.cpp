// The boxes of the dialog service as Qt dialogs with German captions.
#include "display/dialogs/message_boxes.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

#include "display/dialogs/box_owner.h"
#include "platform/dialogs/box_style.h"
#include "platform/dialogs/dialog_faces.h"
#include "platform/text/text.h"

namespace qz {
namespace {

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

// The window manager draws the title in a bold face beside its buttons (an
// icon, minimise, maximise, close): a box is at least that wide, so that a
// short text does not cut its own title to "...". Never wider than the screen.
void KeepTitleWhole(QMessageBox& dialog) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!grid) return;
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  int width = metrics.horizontalAdvance(dialog.windowTitle()) + 4 * (metrics.height() + 8) + 16;
  if (const QScreen* screen = dialog.screen()) {
    width = std::min(width, screen->availableGeometry().width() * 9 / 10);
  }
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

constexpr int kWidestBox = 1000;

// A German desktop gives each standard button its first letter as access key
// (&Ja, &Nein, &Abbrechen, &Wiederholen, &Ignorieren, &OK), so a letter answers
// a box; a script's own captions carry their own "&".
QString ShownCaption(const BoxStyle& box, int answer) {
  const QString caption = AnsiToQString(box.Caption(answer));
  return box.OwnCaption(answer) ? caption : QLatin1Char('&') + caption;
}

// What the window manager's frame adds above and below a box, as KeepTitleWhole
// estimates its buttons: the frame is unknown until the box is shown.
int FrameAllowance() {
  const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
  return 2 * (metrics.height() + 8);
}

// A text taller than the screen's work area (a program's captured output can be
// thousands of lines) scrolls inside the box, so the box with its buttons stays
// on the screen.
void ScrollTallText(QMessageBox& dialog) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  auto* label = dialog.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  const QScreen* screen = dialog.screen();
  const int index = grid && label ? grid->indexOf(label) : -1;
  if (index < 0 || !screen) return;
  dialog.ensurePolished();
  const QRect workArea = screen->availableGeometry();
  const int textHeight = label->sizeHint().height();
  const int otherHeight = grid->totalMinimumSize().height() - textHeight;
  const int room = workArea.height() - FrameAllowance() - otherHeight;
  if (textHeight <= room) return;
  int row = 0;
  int column = 0;
  int rowSpan = 0;
  int columnSpan = 0;
  grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
  grid->removeWidget(label);
  auto* scroll = new QScrollArea(&dialog);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(label);
  // Qt's box grows no wider than half the screen and 1000 pixels before it
  // wraps its text; the scrolled text keeps within that too.
  const int width = label->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width();
  scroll->setMinimumSize(std::min({width, workArea.width() / 2, kWidestBox}), std::max(room, 0));
  grid->addWidget(scroll, row, column, rowSpan, columnSpan);
}

int QtMessageBox(std::string_view text, std::string_view title, const BoxStyle& box) {
  QMessageBox dialog(QtIcon(box.icon), AnsiToQString(title), DisplayText(text),
                     QMessageBox::NoButton, DialogOwner());
  // Script texts are never markup.
  dialog.setTextFormat(Qt::PlainText);
  std::vector<std::pair<QAbstractButton*, int>> buttons;
  for (int answer : box.buttons) {
    // One role for all keeps the classic order; Escape is set explicitly below, so
    // that Qt does not guess an escape button from the roles.
    QPushButton* button = dialog.addButton(ShownCaption(box, answer), QMessageBox::ActionRole);
    buttons.emplace_back(button, answer);
    if (answer == box.DefaultAnswer()) dialog.setDefaultButton(button);
    if (answer == box.EscapeAnswer()) dialog.setEscapeButton(button);
  }
  KeepTitleWhole(dialog);
  ScrollTallText(dialog);
  PlaceClearOfWindowsInSight(dialog);
  dialog.exec();
  for (const auto& [button, answer] : buttons) {
    if (dialog.clickedButton() == button) return answer;
  }
  return box.DefaultAnswer();
}

std::optional<std::string> QtInputBox(std::string_view prompt, std::string_view title,
                                      std::string_view defaultText, bool password) {
  QInputDialog dialog(DialogOwner());
  dialog.setWindowTitle(AnsiToQString(title));
  dialog.setLabelText(DisplayText(prompt));
  dialog.setTextValue(AnsiToQString(defaultText));
  dialog.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
  dialog.setOkButtonText(QStringLiteral("&OK"));
  dialog.setCancelButtonText(QStringLiteral("&Abbrechen"));
  if (QLineEdit* field = dialog.findChild<QLineEdit*>()) {
    // One "*" a hidden character, whatever the style would draw.
    if (password) field->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    // Once the box is up, the whole default text is selected, so typing replaces it.
    QTimer::singleShot(0, field, [field] {
      field->setFocus();
      field->selectAll();
    });
  }
  PlaceClearOfWindowsInSight(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return QStringToAnsi(dialog.textValue());
}

void QtPropertiesDialog(std::string_view title, const std::vector<PropertyLine>& lines) {
  auto* dialog = new QDialog(DialogOwner());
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

bool OnRealDisplay() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace

void RegisterMessageBoxes() {
  DialogFaces& faces = Faces();
  faces.onRealDisplay = OnRealDisplay;
  faces.messageBox = QtMessageBox;
  faces.inputBox = QtInputBox;
  faces.propertiesDialog = QtPropertiesDialog;
  faces.beep = [] { QApplication::beep(); };
  faces.showDefaultPointer = [] { QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor)); };
  faces.restorePointer = [] { QGuiApplication::restoreOverrideCursor(); };
}

}  // namespace qz
