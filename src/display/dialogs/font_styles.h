#pragma once
// The style list of Qt's font chooser as a person expects it: choosing another
// family keeps the weight and slant chosen before (the faces name their styles
// apart: "Book", "Regular", "Oblique", "Italic"), and the usual style names read
// German.
#include <QString>

class QFont;
class QFontDialog;

namespace qz {

// "Standard" for Book, Regular and Normal, "Kursiv" for Italic and Oblique,
// "Fett" for Bold, "Fett Kursiv" for Bold Italic and Bold Oblique; any other
// name as it is.
QString GermanStyleName(const QString& style);

// The family's own style of that slant nearest the weight; among equals the
// shortest name, which is the one of normal width ("Book", not "Condensed").
// Empty when the family has none of that slant.
QString NearestStyle(const QString& family, int weight, bool slanted);

// Keeps the chooser's style when only its family changes, starting from the
// start font's weight and slant, and shows the style names in German.
void KeepStyleAcrossFamilies(QFontDialog& chooser, const QFont& start);

}  // namespace qz
