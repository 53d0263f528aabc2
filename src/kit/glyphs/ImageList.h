#pragma once
// A numbered list of pictures that controls show by index (icon buttons,
// menu entries). Each picture is kept as an icon and handed out at the size
// the control asks for.
#include <QIcon>
#include <QObject>
#include <QVector>

class ImageList : public QObject {
  Q_OBJECT
 public:
  explicit ImageList(QObject* parent = nullptr);

  int Count() const { return static_cast<int>(FIcons.size()); }
  // Appends a picture and answers its index.
  int Add(const QIcon& icon);
  // The picture at `index` in `size`; a null pixmap when there is none.
  QPixmap Bitmap(const QSize& size, int index) const;
  // The picture at `index` as an icon; a null icon when there is none.
  QIcon Icon(int index) const { return index >= 0 && index < Count() ? FIcons.at(index) : QIcon(); }

 signals:
  void Changed();

 private:
  QVector<QIcon> FIcons;
};
