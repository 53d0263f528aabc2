#include "base/CellColumn.h"

#include "base/BlockArray.h"
#include "base/TextArena.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {
constexpr int kBlockShift = 8;
static_assert(CellColumn::kBlockRows == 1 << kBlockShift);
static_assert(BlockArray<quint32>::kBlockSize % CellColumn::kBlockRows == 0, "a block of rows lies in one block of entries");
// A row's entry: two flags, then where its text ends, counted from the
// start of its run, or for a loose row the index of its loose cell.
constexpr quint32 kNull = quint32(1) << 31;
constexpr quint32 kLoose = quint32(1) << 30;
constexpr quint32 kValueMask = kLoose - 1;
// Marks a block's first run index when the block has more than one run.
constexpr quint32 kSeveralRuns = quint32(1) << 31;
}  // namespace

// The texts of consecutive rows lie one after the other in a run, so a row
// needs only its end; it starts where the row before it in the run ends.
// Every block of rows starts a run, and so does a row whose text does not
// follow the row before it (a new chunk began, rows were removed in
// between), so a block has one run, seldom a few. A cell written later
// (Set, Swap) is "loose": its slice is kept aside, together with its place
// in the run for the row after it. Bytes are never overwritten; rebuilding
// stores every cell anew without the garbage.
struct CellColumn::Data : QSharedData {
  struct Run {
    int row;  // the first one
    TextArena::Position position;
  };
  struct Slice {
    TextArena::Position position = 0;
    quint32 length = 0;
  };
  struct LooseCell {
    Slice slice;
    quint32 runEnd;
  };
  TextArena texts;
  BlockArray<quint32> ends;
  std::vector<Run> runs;
  // Per block, the index of its first run (kSeveralRuns marked).
  std::vector<quint32> blockRuns;
  // Cells no longer loose (made null, cut off) keep their place until a rebuild.
  std::vector<LooseCell> looseCells;
  qsizetype liveBytes = 0;

  int Size() const { return static_cast<int>(ends.size()); }
  bool IsNull(int row) const { return (ends[row] & kNull) != 0; }
  // Where the row with this entry ends in its run.
  quint32 RunEnd(quint32 entry) const {
    return (entry & kLoose) ? looseCells[entry & kValueMask].runEnd : (entry & kValueMask);
  }

  const Run& RunOf(int row) const {
    const quint32 first = blockRuns[static_cast<std::size_t>(row) >> kBlockShift];
    return (first & kSeveralRuns) ? RunAmongSeveral(row) : runs[first];
  }
  const Run& RunAmongSeveral(int row) const;

  // Where the text of a row that is not null is. A row that does not start
  // its run is not first in its block, so the entry before it is in the
  // same block of `ends`.
  Slice SliceOf(int row, const quint32* entry) const {
    if (*entry & kLoose) return looseCells[*entry & kValueMask].slice;
    const Run& run = RunOf(row);
    const quint32 start = run.row == row ? 0 : RunEnd(entry[-1]);
    return Slice{run.position + start, (*entry & kValueMask) - start};
  }
  Slice SliceOf(int row) const { return SliceOf(row, &ends[row]); }

  // The cell's text; empty for a null cell.
  std::string_view At(int row) const {
    const quint32* entry = &ends[row];
    if (*entry & kNull) return {};
    const Slice slice = SliceOf(row, entry);
    if (slice.length == 0) return {};
    return std::string_view(texts.At(slice.position), slice.length);
  }

  // Where the next row's text starts in its run; a new block starts a run.
  quint32 NextStart() {
    const int row = Size();
    if ((row & (kBlockRows - 1)) != 0) return RunEnd(ends[row - 1]);
    blockRuns.push_back(static_cast<quint32>(runs.size()));
    runs.push_back(Run{row, 0});
    return 0;
  }

  // Appends a row whose text is the `length` bytes at `position`.
  void AddText(TextArena::Position position, quint32 length) {
    quint32 start = NextStart();
    Run& run = runs.back();
    if (length != 0) {
      if (start == 0) {
        run.position = position;  // the run's rows so far are empty
      } else if (position != run.position + start || std::size_t(start) + length > kValueMask) {
        runs.push_back(Run{Size(), position});
        blockRuns.back() |= kSeveralRuns;
        start = 0;
      }
    }
    ends.push_back(start + length);
    liveBytes += length;
  }

  void AddNull() { ends.push_back(NextStart() | kNull); }

  void AddLoose(Slice slice) {
    looseCells.push_back(LooseCell{slice, NextStart()});
    ends.push_back(static_cast<quint32>(looseCells.size() - 1) | kLoose);
    liveBytes += slice.length;
  }

  void Append(std::string_view text) {
    const auto length = static_cast<quint32>(text.size());
    const TextArena::Position position = text.empty() ? 0 : texts.Store(text);
    if (text.size() > kValueMask) AddLoose(Slice{position, length});
    else AddText(position, length);
  }

  // Appends the row of another column whose texts are these ones.
  void AddRowOf(const Data& other, int row) {
    const quint32 entry = other.ends[row];
    const Slice slice = (entry & kNull) ? Slice() : other.SliceOf(row);
    if (entry & kNull) AddNull();
    else if (entry & kLoose) AddLoose(slice);
    else AddText(slice.position, slice.length);
  }

  void PutLoose(int row, Slice slice) {
    quint32& entry = ends[row];
    if (entry & kLoose) {
      Slice& kept = looseCells[entry & kValueMask].slice;
      liveBytes -= kept.length;
      kept = slice;
    } else {
      if (!(entry & kNull)) liveBytes -= SliceOf(row, &entry).length;
      looseCells.push_back(LooseCell{slice, entry & kValueMask});
      entry = static_cast<quint32>(looseCells.size() - 1) | kLoose;
    }
    liveBytes += slice.length;
  }

  void PutNull(int row) {
    quint32& entry = ends[row];
    if (entry & kNull) return;
    liveBytes -= SliceOf(row, &entry).length;
    entry = RunEnd(entry) | kNull;
  }

  void Truncate(int rows) {
    for (int row = rows; row < Size(); ++row)
      if (!IsNull(row)) liveBytes -= SliceOf(row).length;
    ends.resize(static_cast<std::size_t>(rows));
    blockRuns.resize(static_cast<std::size_t>((rows + kBlockRows - 1) >> kBlockShift));
    while (!runs.empty() && runs.back().row >= rows) runs.pop_back();
  }

  // Garbage outweighs the live text, or many cells went loose.
  bool WantsRebuild() const {
    return texts.StoredBytes() > 2 * liveBytes + static_cast<qsizetype>(TextArena::kChunkBytes) ||
           4 * static_cast<qsizetype>(looseCells.size()) > Size() + 4096;
  }

  void Take(Data&& other) {
    texts = std::move(other.texts);
    ends = std::move(other.ends);
    runs = std::move(other.runs);
    blockRuns = std::move(other.blockRuns);
    looseCells = std::move(other.looseCells);
    liveBytes = other.liveBytes;
  }
};

// Kept out of the reading path, which it seldom takes.
Q_NEVER_INLINE const CellColumn::Data::Run& CellColumn::Data::RunAmongSeveral(int row) const {
  const std::size_t block = static_cast<std::size_t>(row) >> kBlockShift;
  const auto begin = runs.begin() + (blockRuns[block] & ~kSeveralRuns);
  const auto end = block + 1 < blockRuns.size() ? runs.begin() + (blockRuns[block + 1] & ~kSeveralRuns) : runs.end();
  return *(std::upper_bound(begin + 1, end, row, [](int r, const Run& run) { return r < run.row; }) - 1);
}

CellColumn::CellColumn() : d(new Data) {}
CellColumn::CellColumn(const CellColumn&) = default;
CellColumn& CellColumn::operator=(const CellColumn&) = default;
CellColumn::~CellColumn() = default;

int CellColumn::Size() const { return d->Size(); }

void CellColumn::Resize(int rows) {
  rows = std::max(rows, 0);
  if (rows == Size()) return;
  Data& data = *d;
  if (rows == 0) data.Take(Data());
  else if (rows < data.Size()) data.Truncate(rows);
  while (data.Size() < rows) data.Append({});
}

void CellColumn::Append(std::string_view utf8) { d->Append(utf8); }

void CellColumn::AppendNull() { d->AddNull(); }

void CellColumn::Squeeze() {
  Data& data = *d;
  data.texts.Squeeze();
  data.ends.shrink_to_fit();
  data.runs.shrink_to_fit();
  data.blockRuns.shrink_to_fit();
  data.looseCells.shrink_to_fit();
}

void CellColumn::Set(int row, std::string_view utf8) {
  // Writing a cell's own text again changes nothing, and leaves a shared
  // column shared.
  if (row < 0 || row >= Size() || (!IsNull(row) && Utf8(row) == utf8)) return;
  Data& data = *d;
  const TextArena::Position position = utf8.empty() ? 0 : data.texts.Store(utf8);
  data.PutLoose(row, Data::Slice{position, static_cast<quint32>(utf8.size())});
  if (data.WantsRebuild()) Rebuild();
}

void CellColumn::Set(int row, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  Set(row, std::string_view(utf8.constData(), utf8.size()));
}

void CellColumn::SetNull(int row) {
  if (row < 0 || row >= Size()) return;
  d->PutNull(row);
}

void CellColumn::Swap(int rowA, int rowB) {
  if (rowA < 0 || rowB < 0 || rowA >= Size() || rowB >= Size() || rowA == rowB) return;
  Data& data = *d;
  const bool nullA = data.IsNull(rowA);
  const bool nullB = data.IsNull(rowB);
  const Data::Slice sliceA = nullA ? Data::Slice() : data.SliceOf(rowA);
  const Data::Slice sliceB = nullB ? Data::Slice() : data.SliceOf(rowB);
  if (nullB) data.PutNull(rowA);
  else data.PutLoose(rowA, sliceB);
  if (nullA) data.PutNull(rowB);
  else data.PutLoose(rowB, sliceA);
  if (data.WantsRebuild()) Rebuild();
}

void CellColumn::Remove(int row) {
  if (row < 0 || row >= Size()) return;
  if (row == Size() - 1) Resize(row);
  else RemoveRows({row});
}

void CellColumn::RemoveRows(const std::vector<int>& rows) {
  const int size = Size();
  if (std::none_of(rows.begin(), rows.end(), [size](int row) { return row >= 0 && row < size; })) return;
  Data& data = *d;
  // The kept rows over the same texts; the removed ones leave garbage.
  Data kept;
  std::size_t next = 0;
  for (int row = 0; row < size; ++row) {
    while (next < rows.size() && rows[next] < row) ++next;
    if (next == rows.size() || rows[next] != row) kept.AddRowOf(data, row);
  }
  kept.texts = std::move(data.texts);
  data.Take(std::move(kept));
  if (data.WantsRebuild()) Rebuild();
}

std::string_view CellColumn::Utf8(int row) const {
  if (row < 0 || row >= Size()) return {};
  return d->At(row);
}

QString CellColumn::Text(int row) const {
  const std::string_view utf8 = Utf8(row);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

bool CellColumn::IsNull(int row) const { return row >= 0 && row < Size() && d->IsNull(row); }

qsizetype CellColumn::TextBytes() const { return d->liveBytes; }

void CellColumn::Rebuild() {
  Data& data = *d;
  Data packed;
  for (int row = 0; row < data.Size(); ++row) {
    if (data.IsNull(row)) packed.AddNull();
    else packed.Append(data.At(row));
  }
  data.Take(std::move(packed));
}
