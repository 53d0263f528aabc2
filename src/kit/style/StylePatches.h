#pragma once
// Small additions the program lays over standard widgets so that tabs,
// splitters and framed controls carry one shared border colour: a tint on
// each tab (stronger on the active one), a tinted splitter handle, and a
// thin frame around a control.
#include <QColor>
#include <QMargins>
#include <QWidget>

class QSplitter;
class QTabBar;
class QTabWidget;
class StringGrid;

// The highlight over the tabs of a tab control, named "tabitembackcolor":
// black, rounded at the top corners, 0.1 opaque on every tab and 0.22 on
// the active one.
class TabHighlight : public QWidget {
  Q_OBJECT
 public:
  static constexpr qreal kOpacity = 0.1;
  static constexpr qreal kActiveOpacity = 0.22;
  static constexpr qreal kRadius = 6;
  explicit TabHighlight(QTabWidget& tabs);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QTabBar* FBar;  // the parent
};

// A frame drawn over a control's edge, named "bordercolorstyle"; it lets
// every mouse event through to the control.
class BorderFrame : public QWidget {
  Q_OBJECT
 public:
  explicit BorderFrame(QWidget& control);
  QColor Stroke() const { return FStroke; }
  void SetStroke(const QColor& stroke);
  qreal StrokeOpacity() const { return FOpacity; }
  void SetStrokeOpacity(qreal opacity);
  QMargins FrameMargins() const { return FMargins; }
  void SetFrameMargins(const QMargins& margins);
  // The edges drawn; all four unless told otherwise.
  Qt::Edges Sides() const { return FSides; }
  void SetSides(Qt::Edges sides);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget& FControl;
  QColor FStroke = Qt::white;
  qreal FOpacity = 1;
  QMargins FMargins;
  Qt::Edges FSides = Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;
};

namespace StylePatches {
constexpr qreal kSplitterTintOpacity = 0.15;
// Gives every tab of the control its highlight (once).
TabHighlight* AddTabHighlight(QTabWidget& tabs);
// Tints the splitter's handle with the colour at the opacity; the tint is
// remembered by a child named "splitterbackroundcolor".
void AddSplitterTint(QSplitter& splitter, const QColor& color, qreal opacity);
// The control's frame, added when asked and not there yet; none otherwise.
BorderFrame* AddBorderRectangle(QWidget& control, bool add);
// A grid's frame (when asked).
BorderFrame* PatchGridStyle(StringGrid& grid, bool add);
}  // namespace StylePatches
