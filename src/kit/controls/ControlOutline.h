#pragma once
// An outline rectangle laid over or under a control's parts: a fill, and a
// stroke on the chosen sides, both at one opacity. It takes no mouse input.
#include <QBrush>
#include <QPen>
#include <QWidget>

class ControlOutline : public QWidget {
  Q_OBJECT
 public:
  explicit ControlOutline(QWidget* parent = nullptr);

  QBrush Fill() const { return FFill; }
  void SetFill(const QBrush& value);
  // The stroke's colour and width; it lies inside the bounds.
  QPen Stroke() const { return FStroke; }
  void SetStroke(const QPen& value);
  Qt::Edges Sides() const { return FSides; }
  void SetSides(Qt::Edges value);
  // 0 to 1.
  qreal Opacity() const { return FOpacity; }
  void SetOpacity(qreal value);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QBrush FFill = Qt::NoBrush;
  QPen FStroke;
  Qt::Edges FSides = Qt::TopEdge | Qt::LeftEdge | Qt::BottomEdge | Qt::RightEdge;
  qreal FOpacity = 1;
};
