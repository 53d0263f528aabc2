/*
 * Implements a tree widget whose look and mouse behaviour follow a settings object it owns. The
 * setters store a value and, where it shows, either repaint the viewport or hand a new pen and
 * opacity to the border overlay. A selected row is painted in two layers: drawRow fills the bar
 * first, then the delegate draws the item with its selected state removed. The mouse handlers read
 * the settings when an event arrives, so switching a behaviour needs no refresh.
 */
#include "kit/controls/TreeView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

#include "kit/controls/ControlOutline.h"
#include "kit/style/StyleLookup.h"

namespace {
// The tree paints the selection bar itself, under the row; items are drawn
// as if unselected so that the style's own highlight does not cover it.
class UnselectedLookDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The option is const, so the flag is cleared in a copy; other state bits, such as focus and
  // hover, still reach the base painter.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem plain = option;
    plain.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, plain, index);
  }
};

float Opacity(float value) { return std::clamp(value, 0.0f, 1.0f); }
}  // namespace

// ---- TreeViewExtension -------------------------------------------------

TreeViewExtension::TreeViewExtension(TreeView* owner) : FOwner(owner) {}

// Going through the setters means that a tree is refreshed only for values that really differ.
void TreeViewExtension::Assign(const TreeViewExtension& source) {
  SetFullWidthSelectBar(source.FFullWidthSelectBar);
  SetSelectBarOpacity(source.FSelectBarOpacity);
  SetAutoSelectItem(source.FAutoSelectItem);
  SetBorderColor(source.FBorderColor);
  SetBorderOpacity(source.FBorderOpacity);
  SetBorderWidth(source.FBorderWidth);
  SetDClickExpandCollapse(source.FDClickExpandCollapse);
  SetBorderDefaultColor(source.FBorderDefaultColor);
}

void TreeViewExtension::SetFullWidthSelectBar(bool value) {
  if (value == FFullWidthSelectBar) return;
  FFullWidthSelectBar = value;
  Repaint();
}

void TreeViewExtension::SetSelectBarOpacity(float value) {
  // NaN is caught first because clamping lets it through. The comparison uses the clamped value,
  // so setting 1.5 over a stored 1.0 does nothing.
  if (std::isnan(value) || Opacity(value) == FSelectBarOpacity) return;
  FSelectBarOpacity = Opacity(value);
  Repaint();
}

void TreeViewExtension::SetAutoSelectItem(bool value) { FAutoSelectItem = value; }

void TreeViewExtension::SetBorderColor(QRgb value) {
  if (value == FBorderColor) return;
  FBorderColor = value;
  if (FOwner) FOwner->ShowBorder();
}

void TreeViewExtension::SetBorderOpacity(float value) {
  if (std::isnan(value) || Opacity(value) == FBorderOpacity) return;
  FBorderOpacity = Opacity(value);
  if (FOwner) FOwner->ShowBorder();
}

void TreeViewExtension::SetBorderWidth(float value) {
  // A negative width counts as 0, so setting -3 over a stored 0 changes nothing.
  if (std::isnan(value) || std::max(value, 0.0f) == FBorderWidth) return;
  FBorderWidth = std::max(value, 0.0f);
  if (FOwner) FOwner->ShowBorder();
}

void TreeViewExtension::SetDClickExpandCollapse(bool value) { FDClickExpandCollapse = value; }

void TreeViewExtension::SetBorderDefaultColor(bool value) {
  if (value == FBorderDefaultColor) return;
  FBorderDefaultColor = value;
  // The repaint is what fetches the style's colour after switching this on. After switching it
  // off, BorderColor keeps the last colour fetched.
  Repaint();
}

// Rows are painted on the viewport; updating the tree widget itself would not redraw them.
void TreeViewExtension::Repaint() {
  if (FOwner) FOwner->viewport()->update();
}

// ---- TreeView ----------------------------------------------------------

TreeView::TreeView(QWidget* parent)
    : QTreeWidget(parent),
      FExtension(std::make_unique<TreeViewExtension>(this)),
      F_Border(new ControlOutline(this)) {
  F_Border->setObjectName(QStringLiteral("F_Border"));
  // A view does not own its delegate, so the parent passed here is what deletes it.
  setItemDelegate(new UnselectedLookDelegate(this));
  // Nor do style sheets paint it in the expand-mark column.
  setStyleSheet(QStringLiteral("TreeView::item:selected { background: transparent; }"));
  setExpandsOnDoubleClick(false);  // the tree toggles by its own rule
  // Without tracking, moves are reported only while a button is held, and AutoSelectItem would not
  // follow a hovering mouse.
  viewport()->setMouseTracking(true);
  // Building the settings object calls no setter, so the overlay gets its first pen and opacity
  // here.
  ShowBorder();
  F_Border->raise();
}

TreeView::~TreeView() = default;

void TreeView::ShowBorder() {
  F_Border->SetStroke(QPen(QColor::fromRgba(FExtension->BorderColor()), FExtension->BorderWidth()));
  F_Border->SetOpacity(FExtension->BorderOpacity());
}

// The selection bar: the style's highlight at SelectBarOpacity, under the
// row, from x = 0 across the tree or from the node's indentation.
void TreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (selectionModel()->isSelected(index)) {
    QColor bar = palette().color(QPalette::Highlight);
    // The highlight's own alpha is multiplied, not replaced: at an opacity of 0.6 an opaque colour
    // gets 0.6 and a half-transparent one 0.3.
    bar.setAlphaF(bar.alphaF() * FExtension->SelectBarOpacity());
    // visualRect is in viewport coordinates, so the start of the bar follows horizontal scrolling
    // as well as the node's depth.
    const int left = FExtension->FullWidthSelectBar() ? 0 : visualRect(index).left();
    painter->fillRect(QRect(left, option.rect.top(), viewport()->width() - left, option.rect.height()), bar);
  }
  QTreeWidget::drawRow(painter, option, index);
}

void TreeView::paintEvent(QPaintEvent* event) {
  // Fetching at each paint picks up a changed style. SetBorderColor returns early for an equal
  // colour, so ordinary paints leave the overlay alone.
  if (FExtension->BorderDefaultColor())
    FExtension->SetBorderColor(StyleLookup::ButtonTextColorOf(StyleLookup::StyleBookOf(StyleLookup::OwnerFormOf(this))));
  QTreeWidget::paintEvent(event);
}

void TreeView::resizeEvent(QResizeEvent* event) {
  QTreeWidget::resizeEvent(event);
  F_Border->setGeometry(rect());
}

void TreeView::Toggle(QTreeWidgetItem* node) { node->setExpanded(!node->isExpanded()); }

// A middle-button press selects a node with children and toggles it.
void TreeView::mousePressEvent(QMouseEvent* event) {
  // Other buttons, childless nodes and empty space fall through to the base class. A handled press
  // returns before it, so the view does not act on the same press too.
  QTreeWidgetItem* node = event->button() == Qt::MiddleButton ? itemAt(event->position().toPoint()) : nullptr;
  if (node && node->childCount() > 0) {
    setCurrentItem(node);
    Toggle(node);
    event->accept();
    return;
  }
  QTreeWidget::mousePressEvent(event);
}

// Over the node itself; a double click on the expand mark is the view's own
// press on that mark.
void TreeView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeWidget::mouseDoubleClickEvent(event);
  const QPoint at = event->position().toPoint();
  // Read after the base class has run, so it reflects whatever a handler of the double-click
  // signals did to the current item.
  QTreeWidgetItem* selected = currentItem();
  if (!FExtension->DClickExpandCollapse() || !selected || selected->childCount() == 0) return;
  const QModelIndex over = indexAt(at);
  // indexAt also answers for the indentation beside an item. Without the rectangle check, a double
  // click on the expand mark would toggle once more on top of the view's own handling.
  if (over.isValid() && visualRect(over).contains(at)) Toggle(selected);
}

void TreeView::mouseMoveEvent(QMouseEvent* event) {
  if (FExtension->AutoSelectItem()) {
    QTreeWidgetItem* node = itemAt(event->position().toPoint());
    // Empty space leaves the selection as it is, and moves within the current node do not select
    // it again.
    if (node && node != currentItem()) setCurrentItem(node);
  }
  QTreeWidget::mouseMoveEvent(event);
}
