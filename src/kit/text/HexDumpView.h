#pragma once
// A read-only view of bytes as their hexadecimal dump (Hex::HexDump),
// quick for values of any size: each row is one line of the dump, built from
// the bytes only when it is shown or copied.
#include <QAbstractListModel>
#include <QByteArray>
#include <QListView>

// The lines of the dump of some bytes, one a row.
class HexDumpModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;
  const QByteArray& Bytes() const { return FBytes; }
  void SetBytes(const QByteArray& bytes);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QByteArray FBytes;
};

// Rows of one height in a monospaced font. Rows are selected as in a list
// (click, shift-click, Ctrl+A); copying puts the selected lines, in order and
// joined by "\n", on the clipboard.
class HexDumpView : public QListView {
  Q_OBJECT
 public:
  explicit HexDumpView(QWidget* parent = nullptr);
  // Shows the bytes (shared, not copied); the view goes back to the first line.
  void SetBytes(const QByteArray& bytes);
  // The view's width that shows the dump's longest line whole in the current
  // font, with room kept for the vertical scroll bar; 0 without bytes.
  int WholeLineWidth() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The selected lines in order, joined by "\n"; needs a selection.
  QString SelectedLines() const;
  HexDumpModel* FModel;
};
