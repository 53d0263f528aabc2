/*
 * Keeps icons in the order they were added; an index out of range gives a null pixmap.
 */
#include "kit/ImageList.h"

TImageList::TImageList(QObject* parent) : QObject(parent) {}

int TImageList::Add(const QIcon& icon) {
  FIcons.append(icon);
  emit Changed();
  return Count() - 1;
}

QPixmap TImageList::Bitmap(const QSize& size, int index) const {
  if (index < 0 || index >= Count()) return QPixmap();
  return FIcons.at(index).pixmap(size);
}
