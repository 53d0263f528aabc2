#pragma once
// The program's icon button: a small square button that shows a glyph
// (Glyphs) or a picture of an image list, with an optional caption along its
// bottom. Its glyph takes the button text colour of its form's style unless
// a fixed colour is chosen.
//
// Parts, found by object name: "F_Char" (the glyph, a TSymbolLabel),
// "F_Icon" (the picture, a QLabel) and "F_Text" (the caption).
#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <QRgb>

#include "kit/Glyphs.h"
#include "kit/ImageList.h"

class QLabel;
class TSymbolLabel;

enum TButtonType { btChar, btimages };

class TQVCustomIconButton : public QAbstractButton {
  Q_OBJECT
 public:
  static constexpr int kDefaultSize = 32;
  static constexpr int kMinimumSize = 16;

  explicit TQVCustomIconButton(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  // true: the glyph takes the style's button text colour.
  bool DefaultColor() const { return FDefaultColor; }
  void SetDefaultColor(bool value);
  // Which glyph. A new button shows none until a category is set.
  TCharCategory CharCategory() const { return FCharCategory; }
  void SetCharCategory(TCharCategory value);
  // Fixed glyph colour, used when DefaultColor is false and it is not 0.
  QRgb CharColor() const { return FCharColor; }
  void SetCharColor(QRgb value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int value);
  TButtonType ButtonType() const { return FButtonType; }
  void SetButtonType(TButtonType value);
  // Glyph and picture grow with the button.
  bool IconScaled() const { return FIconScaled; }
  void SetIconScaled(bool value);
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* images);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowGlyph();
  void LoadPicture();
  void ArrangeParts();
  QColor GlyphColor();
  void ShowGlyphColor(const QColor& color);

  TSymbolLabel* F_Char;
  QLabel* F_Icon;
  QWidget* F_Text;
  QPointer<TImageList> FImages;
  int FImageIndex = 0;
  TCharCategory FCharCategory = ccLeftArrow;
  bool FDefaultColor = true;
  QRgb FCharColor = 0;
  QColor FGlyphColor = Qt::black;  // the glyph's colour before fading
  TButtonType FButtonType = btChar;
  bool FIconScaled = true;
};

// The icon button forms and controls use: every property public.
class TQVIconButton : public TQVCustomIconButton {
  Q_OBJECT
 public:
  using TQVCustomIconButton::TQVCustomIconButton;

  using TQVCustomIconButton::DefaultColor;
  using TQVCustomIconButton::SetDefaultColor;
  using TQVCustomIconButton::CharCategory;
  using TQVCustomIconButton::SetCharCategory;
  using TQVCustomIconButton::CharColor;
  using TQVCustomIconButton::SetCharColor;
  using TQVCustomIconButton::ImageIndex;
  using TQVCustomIconButton::SetImageIndex;
  using TQVCustomIconButton::ButtonType;
  using TQVCustomIconButton::SetButtonType;
  using TQVCustomIconButton::IconScaled;
  using TQVCustomIconButton::SetIconScaled;
  using TQVCustomIconButton::Images;
  using TQVCustomIconButton::SetImages;
};
