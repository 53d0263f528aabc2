#pragma once
// Tints every odd row (1, 3, 5, ...) of a grid under its cells' texts,
// giving the grid a striped look that follows the window's border colour:
// a white tint when that colour is opaque white, a black one otherwise.
#include <QColor>
#include <QStyledItemDelegate>

class StripedRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr qreal kTintOpacity = 0.1;
  explicit StripedRowDelegate(QObject* parent = nullptr);

  void SetBorderColor(const QColor& color);
  // A grid drawn without stripes (its cells' own marks only).
  void SetStriped(bool striped) { FStriped = striped; }
  QColor TintColor() const { return FTint; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  QColor FTint = Qt::black;
  bool FStriped = true;
};
