#pragma once
// The settings the title bar (QVTitleBar.h) is made of: its enumerations,
// the image indexes of its buttons and the picture behind a window's content.
#include <QFlags>
#include <QObject>
#include <QPixmap>
#include <array>

class TChromeRectangle;

enum TTitleBarHeight { thSmallHeight, thMiddleHeight, thLargeHeight };

enum TTitleBarButton { tbSystemButton = 0x1, tbMinimize = 0x2, tbMaximize = 0x4 };
Q_DECLARE_FLAGS(TTitleBarButtons, TTitleBarButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(TTitleBarButtons)

enum TButtonStyle { bsText, bsBitmap, bsImageIndex };
enum TButtonTextColor { btcWindows, btcCustom };
enum TCaptionAlignment { caLeft, caCenter };
enum TFormState { fsNormal, fsMaximized, fsMinimized };

// The image-list pictures the window buttons show with bsImageIndex, one
// index per button face and mouse situation; -1 shows no picture.
class TButtonImageIndex : public QObject {
  Q_OBJECT
 public:
  enum TSlot {
    MinNormalIndex, MinHighlightIndex, MinDownIndex,
    MaxNormalIndex, MaxHighlightIndex, MaxDownIndex,
    RestoreNormalIndex, RestoreHighlightIndex, RestoreDownIndex,
    CloseNormalIndex, CloseHighlightIndex, CloseDownIndex,
    SlotCount
  };

  explicit TButtonImageIndex(QObject* parent = nullptr);

  int Index(TSlot slot) const { return FIndexes[slot]; }
  void SetIndex(TSlot slot, int index);

 signals:
  // Any index was written with a new value.
  void Changed();

 private:
  std::array<int, SlotCount> FIndexes;
};

// An optional picture behind a window's content, shown in the window's
// bitmap background.
class TBackgroundFill {
 public:
  explicit TBackgroundFill(TChromeRectangle& background);

  // A new picture is copied into the background and shown at BitmapOpacity.
  QPixmap Bitmap() const { return FBitmap; }
  void SetBitmap(const QPixmap& bitmap);
  // Shows or hides the background; a shown one goes behind everything.
  bool BitmapVisible() const { return FBitmapVisible; }
  void SetBitmapVisible(bool visible);
  qreal BitmapOpacity() const { return FBitmapOpacity; }
  void SetBitmapOpacity(qreal opacity);

 private:
  TChromeRectangle& FBackground;
  QPixmap FBitmap;
  bool FBitmapVisible = false;
  qreal FBitmapOpacity = 0.2;
};
