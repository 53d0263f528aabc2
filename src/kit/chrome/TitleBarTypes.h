#pragma once
// The settings the title bar (TitleBar.h) is made of: its enumerations,
// the image indexes of its buttons and the picture behind a window's content.
#include <QFlags>
#include <QObject>
#include <QPixmap>
#include <array>

class ChromeRectangle;

enum TitleBarSize { thSmallHeight, thMiddleHeight, thLargeHeight };

enum TitleBarButton { tbSystemButton = 0x1, tbMinimize = 0x2, tbMaximize = 0x4 };
Q_DECLARE_FLAGS(TitleButtonSet, TitleBarButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(TitleButtonSet)

enum TitleButtonStyle { bsText, bsBitmap, bsImageIndex };
enum ButtonTextColorMode { btcWindows, btcCustom };
enum CaptionAlign { caLeft, caCenter };
enum WindowFormState { fsNormal, fsMaximized, fsMinimized };

// The image-list pictures the window buttons show with bsImageIndex, one
// index per button face and mouse situation; -1 shows no picture.
class TitleButtonImages : public QObject {
  Q_OBJECT
 public:
  enum Slot {
    MinNormalIndex, MinHighlightIndex, MinDownIndex,
    MaxNormalIndex, MaxHighlightIndex, MaxDownIndex,
    RestoreNormalIndex, RestoreHighlightIndex, RestoreDownIndex,
    CloseNormalIndex, CloseHighlightIndex, CloseDownIndex,
    SlotCount
  };

  explicit TitleButtonImages(QObject* parent = nullptr);

  int Index(Slot slot) const { return FIndexes[slot]; }
  void SetIndex(Slot slot, int index);

 signals:
  // Any index was written with a new value.
  void Changed();

 private:
  std::array<int, SlotCount> FIndexes;
};

// An optional picture behind a window's content, shown in the window's
// bitmap background.
class TitleBackgroundFill {
 public:
  explicit TitleBackgroundFill(ChromeRectangle& background);

  // A new picture is copied into the background and shown at BitmapOpacity.
  QPixmap Bitmap() const { return FBitmap; }
  void SetBitmap(const QPixmap& bitmap);
  // Shows or hides the background; a shown one goes behind everything.
  bool BitmapVisible() const { return FBitmapVisible; }
  void SetBitmapVisible(bool visible);
  qreal BitmapOpacity() const { return FBitmapOpacity; }
  void SetBitmapOpacity(qreal opacity);

 private:
  ChromeRectangle& FBackground;
  QPixmap FBitmap;
  bool FBitmapVisible = false;
  qreal FBitmapOpacity = 0.2;
};
