#pragma once
// Access keys that stay one to a control. Qt's own dialogs, translated, give
// some letters to two controls (the German colour dialog: "Grundfar&ben" and
// "&Benutzerdefinierte Farben"); Alt with such a letter then only moves between
// them and never presses the button. Each control after the first that wants a
// taken letter gets another letter of its own text.

class QWidget;

namespace qz {

// Gives each control of the dialog that has an access key one no other control
// has: the buttons of its button boxes keep theirs, then the controls in the
// order they were made. A control whose letters are all taken keeps its key.
void GiveEachControlItsOwnKey(QWidget& dialog);

}  // namespace qz
