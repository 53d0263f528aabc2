/*
 * Shows a tree that paints its own selection bar and toggles nodes by its own mouse rules, steered
 * by a settings object that points back to it. A changed look setting takes one of two ways: bar
 * settings schedule a viewport repaint, while border settings call ShowBorder, which hands pen and
 * opacity to an outline widget lying over the tree. The mouse flags are simply read at the next
 * event. With BorderDefaultColor on, painting itself refreshes the border colour from the form's
 * style.
 */
#include "kit/QVTreeview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

#include "kit/QVOutline.h"
#include "kit/QVUtils.h"

namespace {
// The tree paints the selection bar itself, under the row; items are drawn
// as if unselected so that the style's own highlight does not cover it.
class TUnselectedLookDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem plain = option;
    plain.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, plain, index);
  }
};

float Opacity(float value) { return std::clamp(value, 0.0f, 1.0f); }
}  // namespace

// ---- TQVTreeviewExtention -------------------------------------------------

TQVTreeviewExtention::TQVTreeviewExtention(TQVTreeview* owner) : FOwner(owner) {}

// Goes through the setters, so an owned tree is refreshed only for values that differ. If
// BorderDefaultColor ends up on, the copied BorderColor lasts only until the next paint.
void TQVTreeviewExtention::Assign(const TQVTreeviewExtention& source) {
  SetFullWidthSelectBar(source.FFullWidthSelectBar);
  SetSelectBarOpacity(source.FSelectBarOpacity);
  SetAutoSelectItem(source.FAutoSelectItem);
  SetBorderColor(source.FBorderColor);
  SetBorderOpacity(source.FBorderOpacity);
  SetBorderWidth(source.FBorderWidth);
  SetDClickExpandCollapse(source.FDClickExpandCollapse);
  SetBorderDefaultColor(source.FBorderDefaultColor);
}

void TQVTreeviewExtention::SetFullWidthSelectBar(bool value) {
  if (value == FFullWidthSelectBar) return;
  FFullWidthSelectBar = value;
  Repaint();
}

void TQVTreeviewExtention::SetSelectBarOpacity(float value) {
  // NaN is turned away first: clamp would let it through, and as NaN equals nothing, the unchanged
  // test would fail on each call. The comparison uses the clamped value, so writing 1.7 while the
  // setting is 1.0 does nothing.
  if (std::isnan(value) || Opacity(value) == FSelectBarOpacity) return;
  FSelectBarOpacity = Opacity(value);
  Repaint();
}

void TQVTreeviewExtention::SetAutoSelectItem(bool value) { FAutoSelectItem = value; }

void TQVTreeviewExtention::SetBorderColor(QRgb value) {
  if (value == FBorderColor) return;
  FBorderColor = value;
  if (FOwner) FOwner->ShowBorder();
}

void TQVTreeviewExtention::SetBorderOpacity(float value) {
  if (std::isnan(value) || Opacity(value) == FBorderOpacity) return;
  FBorderOpacity = Opacity(value);
  if (FOwner) FOwner->ShowBorder();
}

void TQVTreeviewExtention::SetBorderWidth(float value) {
  if (std::isnan(value) || std::max(value, 0.0f) == FBorderWidth) return;
  FBorderWidth = std::max(value, 0.0f);
  if (FOwner) FOwner->ShowBorder();
}

void TQVTreeviewExtention::SetDClickExpandCollapse(bool value) { FDClickExpandCollapse = value; }

void TQVTreeviewExtention::SetBorderDefaultColor(bool value) {
  if (value == FBorderDefaultColor) return;
  // Switching on only schedules a repaint, and paintEvent then fetches the colour; switching off
  // keeps the last colour taken.
  FBorderDefaultColor = value;
  Repaint();
}

void TQVTreeviewExtention::Repaint() {
  if (FOwner) FOwner->viewport()->update();
}

// ---- TQVTreeview ----------------------------------------------------------

TQVTreeview::TQVTreeview(QWidget* parent)
    : QTreeWidget(parent),
      FExtention(std::make_unique<TQVTreeviewExtention>(this)),
      F_Border(new TQVOutline(this)) {
  F_Border->setObjectName(QStringLiteral("F_Border"));
  // setItemDelegate takes no ownership; the parent argument is what gets the delegate deleted with
  // the tree.
  setItemDelegate(new TUnselectedLookDelegate(this));
  // Nor do style sheets paint it in the expand-mark column.
  setStyleSheet(QStringLiteral("TQVTreeview::item:selected { background: transparent; }"));
  setExpandsOnDoubleClick(false);  // the tree toggles by its own rule
  // Without tracking, move events arrive only while a button is held, and hover selection would
  // not work.
  viewport()->setMouseTracking(true);
  ShowBorder();
  F_Border->raise();
}

TQVTreeview::~TQVTreeview() = default;

void TQVTreeview::ShowBorder() {
  F_Border->SetStroke(QPen(QColor::fromRgba(FExtention->BorderColor()), FExtention->BorderWidth()));
  F_Border->SetOpacity(FExtention->BorderOpacity());
}

// The selection bar: the style's highlight at SelectBarOpacity, under the
// row, from x = 0 across the tree or from the node's indentation.
void TQVTreeview::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (selectionModel()->isSelected(index)) {
    QColor bar = palette().color(QPalette::Highlight);
    // The opacity scales the alpha the highlight already has: 0.5 at SelectBarOpacity 0.6 gives
    // 0.3.
    bar.setAlphaF(bar.alphaF() * FExtention->SelectBarOpacity());
    const int left = FExtention->FullWidthSelectBar() ? 0 : visualRect(index).left();
    painter->fillRect(QRect(left, option.rect.top(), viewport()->width() - left, option.rect.height()), bar);
  }
  QTreeWidget::drawRow(painter, option, index);
}

void TQVTreeview::paintEvent(QPaintEvent* event) {
  // SetBorderColor returns early for an equal colour, so ordinary paints leave the outline alone.
  // A tree without a form or style book gets opaque black here.
  if (FExtention->BorderDefaultColor())
    FExtention->SetBorderColor(QVUtils::ButtonTextColorOf(QVUtils::StyleBookOf(QVUtils::OwnerFormOf(this))));
  QTreeWidget::paintEvent(event);
}

void TQVTreeview::resizeEvent(QResizeEvent* event) {
  QTreeWidget::resizeEvent(event);
  // No layout manages the outline, so it is fitted by hand to the whole widget, scroll bars
  // included.
  F_Border->setGeometry(rect());
}

void TQVTreeview::Toggle(QTreeWidgetItem* node) { node->setExpanded(!node->isExpanded()); }

// A middle-button press selects a node with children and toggles it.
void TQVTreeview::mousePressEvent(QMouseEvent* event) {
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
void TQVTreeview::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeWidget::mouseDoubleClickEvent(event);
  const QPoint at = event->position().toPoint();
  // Read after the base call, because slots run by its doubleClicked signal may change the current
  // item. This item is the one toggled, even if another lies under the mouse.
  QTreeWidgetItem* selected = currentItem();
  if (!FExtention->DClickExpandCollapse() || !selected || selected->childCount() == 0) return;
  // visualRect leaves out the indentation, so a point on the expand mark fails the test and the
  // node is not toggled a second time.
  const QModelIndex over = indexAt(at);
  if (over.isValid() && visualRect(over).contains(at)) Toggle(selected);
}

void TQVTreeview::mouseMoveEvent(QMouseEvent* event) {
  if (FExtention->AutoSelectItem()) {
    QTreeWidgetItem* node = itemAt(event->position().toPoint());
    if (node && node != currentItem()) setCurrentItem(node);
  }
  QTreeWidget::mouseMoveEvent(event);
}
