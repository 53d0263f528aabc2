#pragma once
// The status bar a title bar puts at the bottom of its window: free room for
// the host's controls and a size grip at its right end. The host may give
// the bar a layout of its own; the contents margins keep that layout clear
// of the grip.
#include <QWidget>

class QSizeGrip;

class TitleStatusBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 32;
  static constexpr int kGripSize = 16;

  explicit TitleStatusBar(QWidget* parent);

  QSizeGrip& SizeGrip() const { return *F_SizeGrip; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QSizeGrip* F_SizeGrip;
};
