#pragma once
// Compact storage for one column of texts: the UTF-8 texts of consecutive
// rows lie one after the other in large chunks, so a cell costs its text
// and four bytes, and a column of a million cells is a few hundred
// allocations, not a million. Copies are cheap and share the storage until
// one of them writes.
#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>
#include <string_view>
#include <vector>

class CellColumn {
 public:
  // Rows are found in blocks of this many, each block starting a run of
  // texts of its own.
  static constexpr int kBlockRows = 256;

  CellColumn();
  CellColumn(const CellColumn&);
  CellColumn& operator=(const CellColumn&);
  ~CellColumn();

  int Size() const;
  // Grows with empty cells or drops cells from the end.
  void Resize(int rows);

  // Appends one cell; a null cell reads back as an empty text.
  void Append(std::string_view utf8);
  void AppendNull();
  // Gives back the room kept for more cells, once the column is complete
  // (a later append still works).
  void Squeeze();

  void Set(int row, std::string_view utf8);
  void Set(int row, const QString& text);
  // The cell reads back as NULL (an empty text that IsNull tells apart).
  void SetNull(int row);
  void Swap(int rowA, int rowB);
  void Remove(int row);
  // Removes the cells of the ascending rows in one pass.
  void RemoveRows(const std::vector<int>& rows);

  std::string_view Utf8(int row) const;
  QString Text(int row) const;
  bool IsNull(int row) const;
  // Bytes of text held by live cells.
  qsizetype TextBytes() const;

 private:
  struct Data;
  // Stores every cell anew, leaving the bytes of overwritten and removed
  // cells behind.
  void Rebuild();
  QSharedDataPointer<Data> d;
};
