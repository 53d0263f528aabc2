#include "kit/controls/IconButton.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

#include "kit/glyphs/SymbolLabel.h"
#include "kit/style/StyleBook.h"
#include "kit/style/StyleLookup.h"

namespace {
constexpr int kCaptionBottomMargin = 3;
constexpr int kPictureSize = 24;
constexpr int kPictureSource = 200;  // pictures are taken from the list at this size
constexpr qreal kIconScaledPicture = 0.7;
constexpr qreal kHoverTint = 0.10;
constexpr qreal kPressedTint = 0.22;
constexpr qreal kDisabledGlyph = 0.4;
constexpr qreal kFocusRing = 0.5;

// The caption: the button's text, centred along its bottom edge. It reads
// the text at each paint, so it follows every setText.
class ButtonCaption : public QWidget {
 public:
  explicit ButtonCaption(QAbstractButton& button) : QWidget(&button), FButton(button) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (FButton.text().isEmpty()) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect().adjusted(0, 0, 0, -kCaptionBottomMargin),
                     Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, FButton.text());
  }

 private:
  QAbstractButton& FButton;
};
}  // namespace

CustomIconButton::CustomIconButton(QWidget* parent)
    : QAbstractButton(parent),
      F_Char(new SymbolLabel(this)),
      F_Icon(new QLabel(this)),
      F_Text(new ButtonCaption(*this)) {
  F_Char->setObjectName(QStringLiteral("F_Char"));
  F_Char->hide();
  F_Icon->setObjectName(QStringLiteral("F_Icon"));
  F_Icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  F_Icon->setScaledContents(true);
  F_Icon->hide();
  F_Text->setObjectName(QStringLiteral("F_Text"));
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setMinimumSize(kMinimumSize, kMinimumSize);
  resize(kDefaultSize, kDefaultSize);
  ArrangeParts();
}

QSize CustomIconButton::sizeHint() const { return QSize(kDefaultSize, kDefaultSize); }

QSize CustomIconButton::minimumSizeHint() const { return QSize(kMinimumSize, kMinimumSize); }

void CustomIconButton::SetDefaultColor(bool value) {
  if (value == FDefaultColor) return;
  FDefaultColor = value;
  update();
}

void CustomIconButton::SetCharCategory(GlyphCategory value) {
  // Setting the current category still shows a glyph not shown yet.
  if (value == FCharCategory && (FButtonType != btChar || F_Char->isVisibleTo(this))) return;
  FCharCategory = value;
  if (FButtonType == btChar) ShowGlyph();
}

void CustomIconButton::SetCharColor(QRgb value) {
  if (value == FCharColor) return;
  FCharColor = value;
  ShowGlyphColor(QColor::fromRgba(value));
}

void CustomIconButton::SetImageIndex(int value) {
  if (value == FImageIndex) return;
  FImageIndex = value;
  LoadPicture();
}

void CustomIconButton::SetButtonType(IconButtonType value) {
  if (value == FButtonType) return;
  FButtonType = value;
  if (FButtonType == btChar) {
    ShowGlyph();
  } else {
    F_Char->hide();
    LoadPicture();
  }
  ArrangeParts();
}

void CustomIconButton::SetIconScaled(bool value) {
  if (value == FIconScaled) return;
  FIconScaled = value;
  ArrangeParts();
}

void CustomIconButton::SetImages(ImageList* images) {
  if (images == FImages) return;
  if (FImages) disconnect(FImages, nullptr, this, nullptr);
  FImages = images;
  if (FImages) {
    connect(FImages, &ImageList::Changed, this, &CustomIconButton::LoadPicture);
    connect(FImages, &QObject::destroyed, this, &CustomIconButton::LoadPicture);
  }
  LoadPicture();
}

void CustomIconButton::ShowGlyph() {
  const Glyphs::GlyphSetting& setting = Glyphs::SettingOf(FCharCategory);
  F_Icon->hide();
  F_Char->SetSymbol(setting.Font, QChar(setting.Code), setting.Size, setting.Rotation);
  if (FCharCategory == ccRecord) ShowGlyphColor(palette().color(QPalette::ButtonText));
  F_Char->show();
  ArrangeParts();
}

// Without a list or with index -1 there is no picture; with btimages the
// list's picture for the index is shown.
void CustomIconButton::LoadPicture() {
  if (!FImages || FImageIndex == -1) {
    F_Icon->clear();
    return;
  }
  if (FButtonType != btimages) return;
  F_Icon->setPixmap(FImages->Bitmap(QSize(kPictureSource, kPictureSource), FImageIndex));
  F_Icon->show();
}

// The sizing step: glyph and picture centred, grown with the button when
// IconScaled; the caption covers the button.
void CustomIconButton::ArrangeParts() {
  const qreal scale = FIconScaled ? width() / qreal(kDefaultSize) : 1.0;
  F_Char->SetScale(scale);
  F_Char->Place(Glyphs::LabelRect(rect(), FCharCategory, scale));

  const qreal edge = FIconScaled ? width() * kIconScaledPicture : kPictureSize;
  QRectF picture(0, 0, edge, edge);
  picture.moveCenter(QRectF(rect()).center());
  F_Icon->setGeometry(picture.toRect());

  F_Text->setGeometry(rect());
}

void CustomIconButton::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  // The button stays square: its width follows its height.
  if (width() != height()) {
    resize(height(), height());
    return;
  }
  ArrangeParts();
}

// A fixed colour when one is chosen; otherwise the button text colour of the
// form's style; otherwise the glyph keeps the colour it has.
QColor CustomIconButton::GlyphColor() {
  if (!FDefaultColor && FCharColor != 0) return QColor::fromRgba(FCharColor);
  if (const StyleBook* book = StyleLookup::StyleBookOf(StyleLookup::OwnerFormOf(this)))
    return QColor::fromRgba(StyleLookup::ButtonTextColorOf(book));
  return FGlyphColor;
}

// Disabled buttons show their glyph faded.
void CustomIconButton::ShowGlyphColor(const QColor& color) {
  FGlyphColor = color;
  QColor shown = color;
  if (!isEnabled()) shown.setAlphaF(color.alphaF() * kDisabledGlyph);
  F_Char->SetColor(shown);
}

void CustomIconButton::paintEvent(QPaintEvent*) {
  const QColor glyph = GlyphColor();
  ShowGlyphColor(glyph);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal tint = isDown() || isChecked() ? kPressedTint : underMouse() ? kHoverTint : 0;
  if (tint > 0 && isEnabled()) {
    QColor fill = glyph;
    fill.setAlphaF(tint);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
  }
  if (hasFocus()) {
    QColor ring = glyph;
    ring.setAlphaF(kFocusRing);
    painter.setPen(QPen(ring, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  }
}
