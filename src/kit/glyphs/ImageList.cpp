/*
 * Keeps icons in the order added and renders them by index, signalling Changed after each
 * addition.
 */
#include "kit/glyphs/ImageList.h"

ImageList::ImageList(QObject* parent) : QObject(parent) {}

int ImageList::Add(const QIcon& icon) {
  FIcons.append(icon);
  emit Changed();
  return Count() - 1;
}

QPixmap ImageList::Bitmap(const QSize& size, int index) const {
  if (index < 0 || index >= Count()) return QPixmap();
  return FIcons.at(index).pixmap(size);
}
