#pragma once
// The program's icon button: a small square button that shows a glyph
// (Glyphs) or a picture of an image list, with an optional caption along its
// bottom. Its glyph takes the button text colour of its form's style unless
// a fixed colour is chosen.
//
// Parts, found by object name: "F_Char" (the glyph, a SymbolLabel),
// "F_Icon" (the picture, a QLabel) and "F_Text" (the caption).
#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <QRgb>

#include "kit/glyphs/Glyphs.h"
#include "kit/glyphs/ImageList.h"

class QLabel;
class SymbolLabel;

enum IconButtonType { btChar, btimages };

class CustomIconButton : public QAbstractButton {
  Q_OBJECT
 public:
  static constexpr int kDefaultSize = 32;
  static constexpr int kMinimumSize = 16;

  explicit CustomIconButton(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  // true: the glyph takes the style's button text colour.
  bool DefaultColor() const { return FDefaultColor; }
  void SetDefaultColor(bool value);
  // Which glyph. A new button shows none until a category is set.
  GlyphCategory CharCategory() const { return FCharCategory; }
  void SetCharCategory(GlyphCategory value);
  // Fixed glyph colour, used when DefaultColor is false and it is not 0.
  QRgb CharColor() const { return FCharColor; }
  void SetCharColor(QRgb value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int value);
  IconButtonType ButtonType() const { return FButtonType; }
  void SetButtonType(IconButtonType value);
  // Glyph and picture grow with the button.
  bool IconScaled() const { return FIconScaled; }
  void SetIconScaled(bool value);
  ImageList* Images() const { return FImages; }
  void SetImages(ImageList* images);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowGlyph();
  void LoadPicture();
  void ArrangeParts();
  QColor GlyphColor();
  void ShowGlyphColor(const QColor& color);

  SymbolLabel* F_Char;
  QLabel* F_Icon;
  QWidget* F_Text;
  QPointer<ImageList> FImages;
  int FImageIndex = 0;
  GlyphCategory FCharCategory = ccLeftArrow;
  bool FDefaultColor = true;
  QRgb FCharColor = 0;
  QColor FGlyphColor = Qt::black;  // the glyph's colour before fading
  IconButtonType FButtonType = btChar;
  bool FIconScaled = true;
};

// The icon button forms and controls use: every property public.
class IconButton : public CustomIconButton {
  Q_OBJECT
 public:
  using CustomIconButton::CustomIconButton;

  using CustomIconButton::DefaultColor;
  using CustomIconButton::SetDefaultColor;
  using CustomIconButton::CharCategory;
  using CustomIconButton::SetCharCategory;
  using CustomIconButton::CharColor;
  using CustomIconButton::SetCharColor;
  using CustomIconButton::ImageIndex;
  using CustomIconButton::SetImageIndex;
  using CustomIconButton::ButtonType;
  using CustomIconButton::SetButtonType;
  using CustomIconButton::IconScaled;
  using CustomIconButton::SetIconScaled;
  using CustomIconButton::Images;
  using CustomIconButton::SetImages;
};
