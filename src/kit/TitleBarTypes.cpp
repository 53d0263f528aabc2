/*
 * Stores the button image indexes and the settings of the background picture, and passes on only
 * real changes: the indexes through a signal, the picture settings straight to the bound
 * rectangle.
 */
#include "kit/TitleBarTypes.h"

#include "kit/ChromeRectangle.h"

TButtonImageIndex::TButtonImageIndex(QObject* parent) : QObject(parent) { FIndexes.fill(-1); }

void TButtonImageIndex::SetIndex(TSlot slot, int index) {
  if (index == FIndexes[slot]) return;
  FIndexes[slot] = index;
  emit Changed();
}

TBackgroundFill::TBackgroundFill(TChromeRectangle& background) : FBackground(background) {}

void TBackgroundFill::SetBitmap(const QPixmap& bitmap) {
  // Copies of one pixmap share a cacheKey, so setting the same picture again does nothing.
  if (bitmap.cacheKey() == FBitmap.cacheKey()) return;
  FBitmap = bitmap;
  FBackground.SetPicture(FBitmap);
  FBackground.SetOpacity(FBitmapOpacity);
}

void TBackgroundFill::SetBitmapVisible(bool visible) {
  if (visible == FBitmapVisible) return;
  FBitmapVisible = visible;
  FBackground.setVisible(visible);
  if (visible) FBackground.lower();
}

void TBackgroundFill::SetBitmapOpacity(qreal opacity) {
  if (opacity == FBitmapOpacity) return;
  FBitmapOpacity = opacity;
  FBackground.SetOpacity(opacity);
}
