/*
 * Lays see-through child widgets over standard controls and paints tab tints and border lines on
 * them. Each overlay is a child of the widget it covers, which therefore destroys it, and filters
 * that widget's events to keep the same size and stay on top. The functions at the end look among
 * direct children before they create an overlay, so repeated calls do not stack them; the
 * splitter's tint is replaced instead.
 */
#include "kit/style/StylePatches.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>

#include "kit/grid/StringGrid.h"
#include "kit/style/StyleElements.h"

TabHighlight::TabHighlight(QTabWidget& tabs) : QWidget(tabs.tabBar()), FBar(tabs.tabBar()) {
  setObjectName(QStringLiteral("tabitembackcolor"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  tabs.tabBar()->installEventFilter(this);
  // The active tab is painted stronger, so a change of tab needs a repaint even though no geometry
  // changes.
  connect(&tabs, &QTabWidget::currentChanged, this, qOverload<>(&QWidget::update));
  setGeometry(tabs.tabBar()->rect());
  // A child created after its parent is already on screen stays hidden until it is shown
  // explicitly.
  show();
}

bool TabHighlight::eventFilter(QObject* watched, QEvent* event) {
  // The bar is kept from the start: the tab widget may already be half
  // destroyed when its bar's last events arrive.
  if (watched == FBar && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
    setGeometry(FBar->rect());
    raise();
  }
  // The base class returns false here, so the bar still handles the event itself.
  return QWidget::eventFilter(watched, event);
}

void TabHighlight::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QTabBar* bar = FBar;
  for (int tab = 0; tab < bar->count(); ++tab) {
    if (!bar->isTabVisible(tab)) continue;
    // One pixel is taken off each side: a tab from x 0 to 100 is tinted from 1 to 99, which leaves
    // a gap of two pixels between neighbours.
    const QRectF area = QRectF(bar->tabRect(tab)).adjusted(1, 0, -1, 0);
    QPainterPath shape;
    shape.moveTo(area.bottomLeft());
    shape.lineTo(area.left(), area.top() + kRadius);
    // The square corner is the control point of the curve. With the area's top left at (1, 0), the
    // side stops at (1, 6) and bends to (7, 0).
    shape.quadTo(area.topLeft(), QPointF(area.left() + kRadius, area.top()));
    shape.lineTo(area.right() - kRadius, area.top());
    shape.quadTo(area.topRight(), QPointF(area.right(), area.top() + kRadius));
    shape.lineTo(area.bottomRight());
    shape.closeSubpath();
    painter.setOpacity(tab == bar->currentIndex() ? kActiveOpacity : kOpacity);
    painter.fillPath(shape, Qt::black);
  }
}

BorderFrame::BorderFrame(QWidget& control) : QWidget(&control), FControl(control) {
  setObjectName(QStringLiteral("bordercolorstyle"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  control.installEventFilter(this);
  setGeometry(control.rect());
  show();
}

void BorderFrame::SetStroke(const QColor& stroke) {
  // An unchanged value returns early and costs no repaint; the other setters do the same.
  if (stroke == FStroke) return;
  FStroke = stroke;
  update();
}

void BorderFrame::SetStrokeOpacity(qreal opacity) {
  if (opacity == FOpacity) return;
  FOpacity = opacity;
  update();
}

void BorderFrame::SetFrameMargins(const QMargins& margins) {
  if (margins == FMargins) return;
  FMargins = margins;
  update();
}

void BorderFrame::SetSides(Qt::Edges sides) {
  if (sides == FSides) return;
  FSides = sides;
  update();
}

bool BorderFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &FControl && event->type() == QEvent::Resize) {
    setGeometry(FControl.rect());
    raise();
  }
  return QWidget::eventFilter(watched, event);
}

void BorderFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setOpacity(FOpacity);
  painter.setPen(QPen(FStroke, 1));
  painter.setBrush(Qt::NoBrush);
  // A pen one pixel wide is centred on its line, so the half-pixel inset puts it in the middle of
  // the outermost pixels: a control 100 wide without margins gets its sides at 0.5 and 99.5.
  // Positive margins move the lines inward.
  const QRectF edge = QRectF(rect().marginsRemoved(FMargins)).adjusted(0.5, 0.5, -0.5, -0.5);
  if (FSides & Qt::TopEdge) painter.drawLine(edge.topLeft(), edge.topRight());
  if (FSides & Qt::LeftEdge) painter.drawLine(edge.topLeft(), edge.bottomLeft());
  if (FSides & Qt::RightEdge) painter.drawLine(edge.topRight(), edge.bottomRight());
  if (FSides & Qt::BottomEdge) painter.drawLine(edge.bottomLeft(), edge.bottomRight());
}

namespace StylePatches {

TabHighlight* AddTabHighlight(QTabWidget& tabs) {
  if (auto* existing = tabs.tabBar()->findChild<TabHighlight*>(QString(), Qt::FindDirectChildrenOnly))
    return existing;
  return new TabHighlight(tabs);
}

void AddSplitterTint(QSplitter& splitter, const QColor& color, qreal opacity) {
  auto* tint = splitter.findChild<StyleRectangle*>(QStringLiteral("splitterbackroundcolor"),
                                                     Qt::FindDirectChildrenOnly);
  // The old marker goes first, so that one child of this name remains; deleting null does nothing.
  delete tint;
  new StyleRectangle(QStringLiteral("splitterbackroundcolor"), color.rgba(), &splitter);
  QColor tinted = color;
  // The opacity replaces the colour's own alpha and goes only into the style sheet, while the
  // child keeps the colour as given. For example, #FF202020 at 0.15 becomes #26202020. Setting the
  // sheet replaces any sheet the splitter had.
  tinted.setAlphaF(opacity);
  splitter.setStyleSheet(QStringLiteral("QSplitter::handle { background-color: %1; }")
                             .arg(tinted.name(QColor::HexArgb)));
}

BorderFrame* AddBorderRectangle(QWidget& control, bool add) {
  auto* frame = control.findChild<BorderFrame*>(QString(), Qt::FindDirectChildrenOnly);
  if (!frame && add) frame = new BorderFrame(control);
  // With `add` false this is a plain lookup: an existing frame is still returned, not removed.
  return frame;
}

BorderFrame* PatchGridStyle(StringGrid& grid, bool add) {
  return AddBorderRectangle(grid, add);
}

}  // namespace StylePatches
