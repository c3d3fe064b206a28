#pragma once
// Who owns a dialog the program shows, and where a box goes. A box is owned by
// the active window and centred over it, except over a window that must stay
// in sight while boxes come and go (the status window with its Cancel button):
// such a window owns no box, and a box that would lie over it is put beside it.
class QDialog;
class QWidget;

namespace qz {

// Marks a top-level window that boxes keep clear of.
void KeepInSight(QWidget& window);

// The owner for a new dialog: the active window unless it is one kept in sight;
// nullptr for none.
QWidget* DialogOwner();

// Moves the box, before it is shown, out of the way of the windows kept in
// sight when it would come to lie over one of them where it is centred.
void PlaceClearOfWindowsInSight(QDialog& dialog);

}  // namespace qz
