/*
 * Stores the image indexes of the window buttons, announcing each change, and hands the picture,
 * visibility and opacity of a window's background to its ChromeRectangle.
 */
#include "kit/chrome/TitleBarTypes.h"

#include "kit/chrome/ChromeRectangle.h"

TitleButtonImages::TitleButtonImages(QObject* parent) : QObject(parent) { FIndexes.fill(-1); }

void TitleButtonImages::SetIndex(Slot slot, int index) {
  if (index == FIndexes[slot]) return;
  FIndexes[slot] = index;
  emit Changed();
}

TitleBackgroundFill::TitleBackgroundFill(ChromeRectangle& background) : FBackground(background) {}

void TitleBackgroundFill::SetBitmap(const QPixmap& bitmap) {
  if (bitmap.cacheKey() == FBitmap.cacheKey()) return;
  FBitmap = bitmap;
  FBackground.SetPicture(FBitmap);
  // Needed here because the starting opacity of 0.2 has not reached the background yet, and
  // SetBitmapOpacity(0.2) would return early as unchanged.
  FBackground.SetOpacity(FBitmapOpacity);
}

void TitleBackgroundFill::SetBitmapVisible(bool visible) {
  if (visible == FBitmapVisible) return;
  FBitmapVisible = visible;
  FBackground.setVisible(visible);
  if (visible) FBackground.lower();
}

void TitleBackgroundFill::SetBitmapOpacity(qreal opacity) {
  if (opacity == FBitmapOpacity) return;
  FBitmapOpacity = opacity;
  FBackground.SetOpacity(opacity);
}
