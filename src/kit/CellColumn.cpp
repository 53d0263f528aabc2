/*
 * Stores a column of UTF-8 texts in one shared byte buffer instead of one string per row. Two
 * parallel arrays hold each row's start and length, so swapping or removing rows moves no text.
 * Only Set checks for garbage and compacts; what Remove and a shrinking Resize leave behind waits
 * for a later Set. A view from Utf8 points into the buffer and must not be kept across a change to
 * the column.
 */
#include "kit/CellColumn.h"

#include <limits>
#include <vector>

namespace {
// This length marks a null cell, which keeps it apart from an empty text of length 0; it must
// never be counted in liveBytes.
constexpr quint32 kNullLength = std::numeric_limits<quint32>::max();
}

// Cells are (start, length) slices of `bytes`. Overwriting a cell appends
// the new text and leaves the old bytes behind; the buffer is compacted
// once such garbage outweighs the live text.
struct CellColumn::Data : QSharedData {
  std::vector<char> bytes;
  std::vector<quint64> starts;
  std::vector<quint32> lengths;
  qsizetype liveBytes = 0;
};

CellColumn::CellColumn() : d(new Data) {}
CellColumn::CellColumn(const CellColumn&) = default;
CellColumn& CellColumn::operator=(const CellColumn&) = default;
CellColumn::~CellColumn() = default;

int CellColumn::Size() const { return static_cast<int>(d->lengths.size()); }

// Dropped rows are taken out of liveBytes while their lengths can still be read. Added rows are
// empty texts, not nulls.
void CellColumn::Resize(int rows) {
  if (rows == Size()) return;
  Data& data = *d;
  for (int row = rows; row < Size(); ++row)
    if (data.lengths[row] != kNullLength) data.liveBytes -= data.lengths[row];
  data.starts.resize(rows, 0);
  data.lengths.resize(rows, 0);
}

void CellColumn::Reserve(int rows, qsizetype bytes) {
  d->starts.reserve(rows);
  d->lengths.reserve(rows);
  d->bytes.reserve(bytes);
}

void CellColumn::Append(std::string_view utf8) {
  Data& data = *d;
  data.starts.push_back(data.bytes.size());
  data.lengths.push_back(static_cast<quint32>(utf8.size()));
  data.bytes.insert(data.bytes.end(), utf8.begin(), utf8.end());
  data.liveBytes += utf8.size();
}

void CellColumn::AppendNull() {
  d->starts.push_back(d->bytes.size());
  d->lengths.push_back(kNullLength);
}

void CellColumn::Set(int row, std::string_view utf8) {
  if (row < 0 || row >= Size()) return;
  Data& data = *d;
  if (data.lengths[row] != kNullLength) data.liveBytes -= data.lengths[row];
  data.starts[row] = data.bytes.size();
  data.lengths[row] = static_cast<quint32>(utf8.size());
  data.bytes.insert(data.bytes.end(), utf8.begin(), utf8.end());
  data.liveBytes += utf8.size();
  // With 1000 live bytes the buffer is compacted once it exceeds 6096. The fixed 4096 keeps small
  // columns from being compacted on nearly every edit.
  if (static_cast<qsizetype>(data.bytes.size()) > 2 * data.liveBytes + 4096) Compact();
}

void CellColumn::Set(int row, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  Set(row, std::string_view(utf8.constData(), utf8.size()));
}

void CellColumn::Swap(int rowA, int rowB) {
  if (rowA < 0 || rowB < 0 || rowA >= Size() || rowB >= Size()) return;
  std::swap(d->starts[rowA], d->starts[rowB]);
  std::swap(d->lengths[rowA], d->lengths[rowB]);
}

void CellColumn::Remove(int row) {
  if (row < 0 || row >= Size()) return;
  Data& data = *d;
  if (data.lengths[row] != kNullLength) data.liveBytes -= data.lengths[row];
  data.starts.erase(data.starts.begin() + row);
  data.lengths.erase(data.lengths.begin() + row);
}

// A null cell and a row out of range both give an empty view; IsNull tells a null from an empty
// text.
std::string_view CellColumn::Utf8(int row) const {
  if (row < 0 || row >= Size() || d->lengths[row] == kNullLength) return {};
  return std::string_view(d->bytes.data() + d->starts[row], d->lengths[row]);
}

QString CellColumn::Text(int row) const {
  const std::string_view utf8 = Utf8(row);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

bool CellColumn::IsNull(int row) const {
  return row >= 0 && row < Size() && d->lengths[row] == kNullLength;
}

qsizetype CellColumn::TextBytes() const { return d->liveBytes; }

// Copies the live slices in row order into a new buffer. The old start must be read before it is
// overwritten: slices at 10 and 0 with lengths 3 and 4 move to 0 and 3.
void CellColumn::Compact() {
  Data& data = *d;
  std::vector<char> bytes;
  bytes.reserve(data.liveBytes);
  for (size_t row = 0; row < data.lengths.size(); ++row) {
    const quint64 start = data.starts[row];
    data.starts[row] = bytes.size();
    if (data.lengths[row] == kNullLength) continue;
    bytes.insert(bytes.end(), data.bytes.begin() + start, data.bytes.begin() + start + data.lengths[row]);
  }
  data.bytes.swap(bytes);
}
