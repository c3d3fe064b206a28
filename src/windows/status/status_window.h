#pragma once
// F_Status, the status window: a tool window "Status" without close button or
// taskbar entry, 5535 x 1995 twips of client area, with the main text ("-" until
// set), the status line (also its tooltip), the percent bar and the Cancel
// button "&Abbrechen" that Esc presses too. It only shows; what Cancel does is
// the owner's business (the status service).
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace qz {

class PercentBar;

class StatusWindow : public QWidget {
 public:
  explicit StatusWindow(std::function<void()> onCancel);

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  std::string MainText() const;
  void SetMainText(const std::string& text);
  std::string StatusLine() const;
  // Caption and tooltip; a line that is not empty is centred.
  void SetStatusLine(const std::string& text);
  // Empties the caption alone.
  void ClearStatusLine();
  PercentBar& Bar() const { return *bar_; }

  // Positions and the width in twips: the left and top of the frame, the width
  // of the client area.
  void SetLeftTwips(double twips);
  void SetTopTwips(double twips);
  void SetWidthTwips(double twips);
  // Centres the window on the screen.
  void Centre();
  void DisableCancel();
  bool CancelEnabled() const;
  QPushButton& CancelButton() const { return *cancel_; }
  // Above all other windows (a window-manager state; the window is not re-created).
  void SetTopmost(bool topmost);
  // Shown not modal, kept above the owner while that one exists (nullptr: none).
  void ShowOwnedBy(QWidget* owner);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceControls();
  // Above the other windows with option T, and while a modal window owns it.
  void KeepAboveAsOwned();

  QLabel* text_;
  QLabel* statusLine_;
  PercentBar* bar_;
  QPushButton* cancel_;
  bool topmost_ = false;
};

}  // namespace qz
