#pragma once
// A painted rectangle: a fill and an outline. The program's own windows and
// bars use one as their background (see StyleLookup::RepaintFormBackground).
#include <QColor>
#include <QWidget>

class Rectangle : public QWidget {
  Q_OBJECT
 public:
  explicit Rectangle(QWidget* parent = nullptr);

  QColor Fill() const { return FFill; }
  void SetFill(const QColor& fill);
  QColor Stroke() const { return FStroke; }
  void SetStroke(const QColor& stroke);
  qreal StrokeThickness() const { return FStrokeThickness; }
  void SetStrokeThickness(qreal thickness);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor FFill = Qt::white;
  QColor FStroke = Qt::black;
  qreal FStrokeThickness = 1;
};
