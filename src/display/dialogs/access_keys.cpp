#include "display/dialogs/access_keys.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QSet>
#include <QString>
#include <QTabBar>
#include <functional>
#include <vector>

namespace qz {
namespace {

// A text that carries an access key, and how to write it back.
struct KeyedText {
  QString text;
  std::function<void(const QString&)> write;
};

void AddKeyed(std::vector<KeyedText>& keyed, QWidget* widget) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    keyed.push_back({button->text(), [button](const QString& t) { button->setText(t); }});
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->buddy())
      keyed.push_back({label->text(), [label](const QString& t) { label->setText(t); }});
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    keyed.push_back({group->title(), [group](const QString& t) { group->setTitle(t); }});
  } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
    for (int i = 0; i < tabs->count(); ++i) {
      keyed.push_back({tabs->tabText(i), [tabs, i](const QString& t) { tabs->setTabText(i, t); }});
    }
  }
}

// The controls with their texts, the button boxes' buttons first.
std::vector<KeyedText> KeyedControls(QWidget& dialog) {
  std::vector<KeyedText> keyed;
  QSet<QWidget*> buttons;
  for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
    for (QAbstractButton* button : box->buttons()) {
      AddKeyed(keyed, button);
      buttons.insert(button);
    }
  }
  for (QWidget* widget : dialog.findChildren<QWidget*>()) {
    if (!buttons.contains(widget)) AddKeyed(keyed, widget);
  }
  return keyed;
}

QString KeyOf(const QString& text) { return QKeySequence::mnemonic(text).toString(); }

// The text without its access-key mark ("&&" stays a written "&").
QString Unmarked(const QString& text, int& at) {
  QString plain;
  at = -1;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) {
      if (text[i + 1] == u'&') {
        plain += QStringLiteral("&&");
        ++i;
        continue;
      }
      if (at < 0) at = static_cast<int>(plain.size());
      continue;
    }
    plain += text[i];
  }
  return plain;
}

// The text with its mark on a letter whose key is free, word beginnings first;
// empty when none is.
QString Remarked(const QString& text, const QSet<QString>& taken) {
  int at = -1;
  const QString plain = Unmarked(text, at);
  for (const bool wordStart : {true, false}) {
    for (int i = 0; i < plain.size(); ++i) {
      const QChar c = plain[i];
      if (c.unicode() > 127 || !c.isLetterOrNumber()) continue;
      if (i > 0 && plain[i - 1] == u'&') continue;
      if (wordStart && i > 0 && plain[i - 1].isLetterOrNumber()) continue;
      const QString marked = plain.left(i) + u'&' + plain.mid(i);
      if (!taken.contains(KeyOf(marked))) return marked;
    }
  }
  return {};
}

}  // namespace

void GiveEachControlItsOwnKey(QWidget& dialog) {
  QSet<QString> taken;
  for (const KeyedText& control : KeyedControls(dialog)) {
    const QString key = KeyOf(control.text);
    if (key.isEmpty()) continue;
    if (!taken.contains(key)) {
      taken.insert(key);
      continue;
    }
    const QString moved = Remarked(control.text, taken);
    if (moved.isEmpty()) continue;
    control.write(moved);
    taken.insert(KeyOf(moved));
  }
}

}  // namespace qz
