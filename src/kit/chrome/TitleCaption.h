#pragma once
// The caption of a title bar: one line of text in a colour of its own,
// leading after a left margin or centred, vertically centred. It paints the
// text itself so that no style sheet of the window recolours it.
#include <QColor>
#include <QWidget>

class TitleCaption : public QWidget {
  Q_OBJECT
 public:
  // How much larger than the window's font the caption is, in pixels.
  static constexpr int kFontGrowth = 4;

  explicit TitleCaption(QWidget* parent);

  QString Text() const { return FText; }
  void SetText(const QString& text);
  QColor Color() const { return FColor; }
  void SetColor(const QColor& color);
  // Centred over the whole width, or leading after `leftMargin`.
  void SetPlacement(bool centred, int leftMargin);
  bool Centred() const { return FCentred; }
  int LeftMargin() const { return FLeftMargin; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString FText;
  QColor FColor = Qt::white;
  bool FCentred = false;
  int FLeftMargin = 0;
};
