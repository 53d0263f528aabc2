#include "kit/controls/DropDownList.h"

#include <QColor>
#include <QMouseEvent>
#include <algorithm>

namespace {
constexpr int kItemHeight = 29;
constexpr int kTextPadding = 10;  // around a line of text that outgrows 29

QString CssColor(const QColor& colour) {
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(colour.alpha());
}
}  // namespace

DropDownList::DropDownList(QWidget* parent) : QListWidget(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setUniformItemSizes(true);
  setFocusPolicy(Qt::NoFocus);
  setSelectionMode(QAbstractItemView::SingleSelection);
  viewport()->setMouseTracking(true);
  ShowColors(0xFFFFFFFF);
}

void DropDownList::SetEntries(const QStringList& entries) {
  clear();
  for (const QString& entry : entries) addItem(entry.trimmed());
  SizeItems();
}

int DropDownList::ItemHeight() const { return std::max(kItemHeight, fontMetrics().height() + kTextPadding); }

int DropDownList::FullHeight() const {
  ensurePolished();
  return count() * ItemHeight() + 2 * frameWidth();
}

int DropDownList::HeightWithin(int room) const {
  ensurePolished();
  const int frame = 2 * frameWidth();
  const int items = std::max(1, (room - frame) / ItemHeight());
  return std::min(FullHeight(), items * ItemHeight() + frame);
}

void DropDownList::SizeItems() {
  const QSize size(0, ItemHeight());
  for (int row = 0; row < count(); ++row) item(row)->setSizeHint(size);
}

// A plain background in the given colour with a dark grey line; the
// highlight takes the window's colours. The list's own style sheet outranks
// the window's rules for item views. Every item gets a background rule, so
// that the style sheet lays out all items alike (selected ones would
// otherwise sit a little further right).
void DropDownList::ShowColors(QRgb background) {
  const QPalette& window = parentWidget() ? parentWidget()->palette() : palette();
  const QString sheet =
      QStringLiteral("QListWidget { background-color: %1; border: 1px solid #A9A9A9; border-radius: 0; } "
                     "QListWidget::item { background: transparent; } "
                     "QListWidget::item:selected { background: %2; color: %3; }")
          .arg(CssColor(QColor::fromRgba(background)), CssColor(window.color(QPalette::Highlight)),
               CssColor(window.color(QPalette::HighlightedText)));
  if (sheet != styleSheet()) setStyleSheet(sheet);
}

void DropDownList::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && index.isValid()) {
    event->accept();
    emit Chosen(index.row());
    return;
  }
  QListWidget::mousePressEvent(event);
}

void DropDownList::mouseMoveEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid()) setCurrentIndex(index);
  QListWidget::mouseMoveEvent(event);
}

void DropDownList::changeEvent(QEvent* event) {
  QListWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) SizeItems();
}
