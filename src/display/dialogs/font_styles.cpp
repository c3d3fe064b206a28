#include "display/dialogs/font_styles.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <array>
#include <cstdlib>
#include <memory>
#include <utility>

namespace qz {
namespace {

constexpr int kProbeSize = 10;

// Shows each style of the list by its German name; the list itself keeps the
// face's names, by which Qt's chooser finds the font.
class GermanStyleDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& value, const QLocale&) const override {
    return GermanStyleName(value.toString());
  }
};

QStringListModel* ListModel(const QListView* view) {
  return view ? qobject_cast<QStringListModel*>(view->model()) : nullptr;
}

QString CurrentEntry(const QListView* view) {
  const QStringListModel* model = ListModel(view);
  const int row = view ? view->currentIndex().row() : -1;
  return model && row >= 0 && row < model->rowCount() ? model->stringList().at(row) : QString();
}

// Qt's chooser holds three lists of plain texts: families, styles and sizes.
// They are told apart by what they hold, as Qt names none of them.
struct ChooserParts {
  QListView* families = nullptr;
  QListView* styles = nullptr;
  QLineEdit* styleField = nullptr;
};

ChooserParts FindParts(QFontDialog& chooser) {
  ChooserParts parts;
  const QString family = chooser.currentFont().family();
  const QStringList styles = QFontDatabase::styles(family);
  for (QListView* view : chooser.findChildren<QListView*>()) {
    const QStringListModel* model = ListModel(view);
    if (!model) continue;
    if (model->stringList() == styles) {
      parts.styles = view;
    } else if (model->stringList().contains(family)) {
      parts.families = view;
    }
  }
  for (QLineEdit* field : chooser.findChildren<QLineEdit*>()) {
    if (parts.styles && field->focusProxy() == parts.styles) parts.styleField = field;
  }
  return parts;
}

// The weight and slant a person chose last, and the family they belong to.
class StyleKeeper : public QObject {
 public:
  StyleKeeper(QFontDialog& chooser, const ChooserParts& parts, const QFont& start)
      : QObject(&chooser),
        parts_(parts),
        family_(CurrentEntry(parts.families)),
        weight_(start.weight()),
        slanted_(start.style() != QFont::StyleNormal) {
    connect(parts_.families->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { FamilyChanged(); });
    connect(parts_.styles->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { StyleChanged(); });
  }

 private:
  // Qt has chosen a style of the new family by its name (often the first one);
  // the one nearest the kept weight and slant is chosen instead.
  void FamilyChanged() {
    const QString family = CurrentEntry(parts_.families);
    if (family.isEmpty() || family == family_) return;
    family_ = family;
    QString style = NearestStyle(family, weight_, slanted_);
    if (style.isEmpty()) style = NearestStyle(family, weight_, !slanted_);
    QStringListModel* model = ListModel(parts_.styles);
    const int row = model ? model->stringList().indexOf(style) : -1;
    if (row < 0 || row == parts_.styles->currentIndex().row()) return;
    choosing_ = true;
    parts_.styles->setCurrentIndex(model->index(row));
    choosing_ = false;
  }

  // A style the person chose in the list is what later families keep; the
  // changes Qt makes while the family changes are not.
  void StyleChanged() {
    if (choosing_ || CurrentEntry(parts_.families) != family_) return;
    const QString style = CurrentEntry(parts_.styles);
    if (style.isEmpty()) return;
    const QFont chosen = QFontDatabase::font(family_, style, kProbeSize);
    weight_ = chosen.weight();
    slanted_ = chosen.style() != QFont::StyleNormal;
  }

  ChooserParts parts_;
  QString family_;
  int weight_;
  bool slanted_;
  bool choosing_ = false;
};

// The field above the list shows the chosen style's German name too.
void ShowGermanInField(QLineEdit* field) {
  if (!field) return;
  const auto translate = [field] {
    const QString german = GermanStyleName(field->text());
    if (german != field->text()) field->setText(german);
  };
  QObject::connect(field, &QLineEdit::textChanged, field, translate);
  translate();
}

}  // namespace

QString GermanStyleName(const QString& style) {
  static const std::array<std::pair<const char*, const char*>, 8> kNames = {{
      {"Book", "Standard"},
      {"Regular", "Standard"},
      {"Normal", "Standard"},
      {"Italic", "Kursiv"},
      {"Oblique", "Kursiv"},
      {"Bold", "Fett"},
      {"Bold Italic", "Fett Kursiv"},
      {"Bold Oblique", "Fett Kursiv"},
  }};
  for (const auto& [english, german] : kNames) {
    if (style == QLatin1String(english)) return QString::fromUtf8(german);
  }
  return style;
}

QString NearestStyle(const QString& family, int weight, bool slanted) {
  QString best;
  int bestDistance = 0;
  for (const QString& style : QFontDatabase::styles(family)) {
    const QFont styled = QFontDatabase::font(family, style, kProbeSize);
    if ((styled.style() != QFont::StyleNormal) != slanted) continue;
    const int distance = std::abs(styled.weight() - weight);
    if (best.isEmpty() || distance < bestDistance ||
        (distance == bestDistance && style.size() < best.size())) {
      best = style;
      bestDistance = distance;
    }
  }
  return best;
}

void KeepStyleAcrossFamilies(QFontDialog& chooser, const QFont& start) {
  const ChooserParts parts = FindParts(chooser);
  if (!parts.families || !parts.styles) return;
  parts.styles->setItemDelegate(new GermanStyleDelegate(parts.styles));
  ShowGermanInField(parts.styleField);
  new StyleKeeper(chooser, parts, start);
}

}  // namespace qz
