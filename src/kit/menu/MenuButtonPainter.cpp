#include "kit/menu/MenuButtonPainter.h"

#include <QPainter>
#include <QPainterPath>

#include "kit/glyphs/Glyphs.h"
#include "kit/glyphs/ImageList.h"
#include "kit/menu/MenuButton.h"

using namespace MenuMetrics;

namespace {
constexpr qreal kDisabledOpacity = 0.4;
constexpr qreal kLineWidth = 1.5;  // tick and arrow
constexpr qreal kPictureMargin = 2;
constexpr qreal kGlyphMargin = 4;
constexpr qreal kSeparatorOpacity = 0.8;
constexpr qreal kSeparatorRight = 6;

// The tick, "M50,174 L63,183 L76,157", and the arrow,
// "M108,0 L243,127 L108,254", each stretched over the box it is drawn in.
QPainterPath Stretched(std::initializer_list<QPointF> points, const QRectF& source, const QRectF& box) {
  QPainterPath path;
  for (const QPointF& point : points) {
    const QPointF mapped(box.left() + (point.x() - source.left()) / source.width() * box.width(),
                         box.top() + (point.y() - source.top()) / source.height() * box.height());
    if (path.elementCount() == 0) path.moveTo(mapped);
    else path.lineTo(mapped);
  }
  return path;
}

QPen LinePen(const QColor& color) {
  QPen pen(color, kLineWidth);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}
}  // namespace

MenuButtonPainter::MenuButtonPainter(const MenuButton& button, const QSizeF& size, qreal scale)
    : FButton(button), FSize(size), FScale(scale) {}

void MenuButtonPainter::Paint(QPainter& painter) const {
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  painter.scale(FScale, FScale);
  if (!FButton.isEnabled()) painter.setOpacity(kDisabledOpacity);
  const MenuButtonParts& parts = FButton.Parts();
  if (parts.SeparatorLine) PaintSeparator(painter);
  if (parts.MarkArea) PaintMarks(painter);
  if (parts.ArrowArea && FButton.MoreArrow()) PaintArrow(painter);
  PaintTexts(painter);
}

QRectF MenuButtonPainter::MarkArea() const {
  return QRectF(kMarkAreaMargins.left(), kMarkAreaMargins.top(), kMarkAreaWidth,
                FSize.height() - kMarkAreaMargins.top() - kMarkAreaMargins.bottom());
}

// Between the mark area and the arrow area, over the whole height.
QRectF MenuButtonPainter::TextArea() const {
  const MenuButtonParts& parts = FButton.Parts();
  const qreal left = parts.MarkArea ? kMarkAreaSpan : 0;
  const qreal arrowSpan = FSize.height() - kArrowAreaMargins.top() - kArrowAreaMargins.bottom() +
                          kArrowAreaMargins.left() + kArrowAreaMargins.right();
  const qreal right = parts.ArrowArea ? FSize.width() - qMax<qreal>(0, arrowSpan) : FSize.width();
  return QRectF(left, 0, right - left, FSize.height());
}

void MenuButtonPainter::PaintMarks(QPainter& painter) const {
  const MenuButtonParts& parts = FButton.Parts();
  const QRectF area = MarkArea();
  const QMarginsF pictureMargins(kPictureMargin, kPictureMargin, kPictureMargin, kPictureMargin);
  if (parts.ImageMark && FButton.Images()) {
    const QRectF box = area - pictureMargins;
    const QSize wanted = (box.size() * FScale * painter.device()->devicePixelRatioF()).toSize();
    PaintPicture(painter, FButton.Images()->Bitmap(wanted, FButton.ImageIndex()), box);
  }
  if (parts.IconMark) PaintPicture(painter, FButton.IconBitmap(), area - pictureMargins);
  if (parts.TickMark) PaintTick(painter);
  if (parts.CharMark) {
    const QRectF box = area - QMarginsF(kGlyphMargin, kGlyphMargin, kGlyphMargin, kGlyphMargin);
    Glyphs::DrawWebdingsChar(painter, box, FButton.Char(), kFontSize, QColor::fromRgba(FButton.FontColor()));
  }
}

// Centred in the box at its own proportions.
void MenuButtonPainter::PaintPicture(QPainter& painter, const QPixmap& picture, const QRectF& box) const {
  if (picture.isNull()) return;
  QSizeF size = picture.size();
  size.scale(box.size(), Qt::KeepAspectRatio);
  QRectF target(QPointF(), size);
  target.moveCenter(box.center());
  painter.drawPixmap(target, picture, QRectF(picture.rect()));
}

// Scaled into the middle of its box at its own (square) proportions.
void MenuButtonPainter::PaintTick(QPainter& painter) const {
  const QRectF area = MarkArea() - QMarginsF(kGlyphMargin, kGlyphMargin, kGlyphMargin, kGlyphMargin);
  const qreal edge = qMin(area.width(), area.height());
  QRectF box(0, 0, edge, edge);
  box.moveCenter(area.center());
  painter.setPen(LinePen(QColor::fromRgba(FButton.FontColor())));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(Stretched({{50, 174}, {63, 183}, {76, 157}}, QRectF(50, 157, 26, 26), box));
}

// Right-most, as wide as high; the arrow keeps its right edge and is
// narrower than high by a 2.5th of its height.
void MenuButtonPainter::PaintArrow(QPainter& painter) const {
  const qreal height = FSize.height() - kArrowAreaMargins.top() - kArrowAreaMargins.bottom();
  if (height <= 0) return;
  const qreal right = FSize.width() - kArrowAreaMargins.right();
  const qreal width = height - height / 2.5;
  const QRectF box(right - width, kArrowAreaMargins.top(), width, height);
  painter.setPen(LinePen(QColor::fromRgba(FButton.FontColor())));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(Stretched({{108, 0}, {243, 127}, {108, 254}}, QRectF(108, 0, 135, 254), box));
}

// Text is laid out in device pixels at the scaled font size, so that it is
// hinted for the size it is shown at instead of being shrunk or blown up.
void MenuButtonPainter::PaintTexts(QPainter& painter) const {
  const MenuButtonParts& parts = FButton.Parts();
  if (!parts.Text && !parts.ShortCut) return;
  QFont font = FButton.font();
  font.setPixelSize(qMax(1, qRound(kFontSize * FScale)));
  painter.save();
  const QRectF area = painter.transform().mapRect(TextArea());
  painter.resetTransform();
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(FButton.FontColor()));
  const int line = Qt::TextSingleLine | Qt::AlignVCenter;
  if (parts.Text)
    painter.drawText(area, line | (parts.TextCentred ? Qt::AlignHCenter : Qt::AlignLeft), FButton.ButtonText());
  if (parts.ShortCut) painter.drawText(area, line | Qt::AlignRight, FButton.ShortCut());
  painter.restore();
}

// Along the middle of the entry, from the end of the mark area.
void MenuButtonPainter::PaintSeparator(QPainter& painter) const {
  QColor color = QColor::fromRgba(FButton.FontColor());
  color.setAlphaF(color.alphaF() * kSeparatorOpacity);
  const qreal y = FSize.height() / 2;
  painter.setPen(QPen(color, kSeparatorHeight, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(QPointF(kMarkAreaSpan, y), QPointF(FSize.width() - kSeparatorRight, y));
}
