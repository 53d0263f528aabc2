#pragma once
// The list a drop-down control shows: one item per entry, 29 high (more for
// large fonts), a plain background with a dark grey line. A list shorter
// than its items scrolls, with the wheel and a vertical scroll bar; one that
// shows them all has no scroll bar. The item under the pointer is
// highlighted; a left press on an item chooses it.
#include <QListWidget>
#include <QRgb>

class DropDownList : public QListWidget {
  Q_OBJECT
 public:
  explicit DropDownList(QWidget* parent = nullptr);

  // Replaces the items; each shows its entry trimmed.
  void SetEntries(const QStringList& entries);
  int ItemHeight() const;
  // The height that shows every item.
  int FullHeight() const;
  // The height of as many whole items as `room` holds (at least one, at
  // most all), so that no item is ever cut off at the bottom.
  int HeightWithin(int room) const;
  // The background, and the highlight of the window the list is in.
  void ShowColors(QRgb background);

 signals:
  void Chosen(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void SizeItems();
};
