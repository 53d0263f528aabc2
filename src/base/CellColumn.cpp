/*
 * Keeps a column of texts as two parallel arrays, a position and a length per row, over chunks of
 * UTF-8 bytes that are only ever added to. Writes go through Store, which appends to the last
 * chunk; reads slice the chunk that the position names. The counts of live and stored bytes tell
 * Set when to rebuild the chunks through Compact. Non-const access to the shared data detaches it,
 * so a column that shares its storage copies it before changing anything.
 */
#include "base/CellColumn.h"

#include "base/BlockArray.h"
#include "base/LargeAllocator.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {
// Marks a null cell in the lengths. Code that sums or slices lengths must test for it first, or it
// would count 4 GiB of text that does not exist.
constexpr quint32 kNullLength = std::numeric_limits<quint32>::max();
// Texts are packed into chunks of this size; a longer text gets a chunk of
// its own. Growing never moves what is stored, so a large column costs its
// text and nothing more.
constexpr std::size_t kFirstChunkBytes = 4096;
constexpr std::size_t kChunkBytes = std::size_t(2) << 20;
}  // namespace

// Cells are (position, length) slices of the chunks, position being the
// chunk index in the high 32 bits and the offset in the low 32 bits.
// Overwriting a cell stores the new text anew and leaves the old bytes
// behind; the chunks are rebuilt once such garbage outweighs the live text.
struct CellColumn::Data : QSharedData {
  // Chunks start small and double up to kChunkBytes, so a column of a few
  // cells stays a few kilobytes.
  struct Chunk {
    Chunk() = default;
    explicit Chunk(std::size_t size) : bytes(LargeAllocator<char>().allocate(size)), capacity(size) {}
    // Clears the source's pointer so that its destructor frees nothing. The bytes keep their
    // address when the vector of chunks grows.
    Chunk(Chunk&& other) noexcept : bytes(other.bytes), capacity(other.capacity), used(other.used) {
      other.bytes = nullptr;
    }
    Chunk& operator=(Chunk&& other) noexcept {
      std::swap(bytes, other.bytes);
      std::swap(capacity, other.capacity);
      std::swap(used, other.used);
      return *this;
    }
    // The capacity must be the size that was allocated, since the allocator chooses the way to
    // free a block by its size.
    ~Chunk() { LargeAllocator<char>().deallocate(bytes, capacity); }
    char* bytes = nullptr;
    std::size_t capacity = 0;
    std::size_t used = 0;
  };
  std::vector<Chunk> chunks;
  BlockArray<quint64> positions;
  BlockArray<quint32> lengths;
  qsizetype liveBytes = 0;
  qsizetype storedBytes = 0;

  Data() = default;
  // Runs when a shared column is about to be written. Chunks keep their index and their offsets,
  // so the copied positions stay valid; bytes left behind by overwritten cells are copied too.
  Data(const Data& other)
      : QSharedData(other), positions(other.positions), lengths(other.lengths),
        liveBytes(other.liveBytes), storedBytes(other.storedBytes) {
    chunks.reserve(other.chunks.size());
    for (const Chunk& chunk : other.chunks) {
      Chunk copy(chunk.capacity);
      copy.used = chunk.used;
      std::memcpy(copy.bytes, chunk.bytes, chunk.used);
      chunks.push_back(std::move(copy));
    }
  }

  // Copies the text into the chunks and answers its position.
  quint64 Store(std::string_view text) {
    // A text never spans two chunks. With 4000 of 4096 bytes used, a text of 200 bytes opens a
    // chunk of 8192 and the last 96 bytes of the old one stay unused.
    if (chunks.empty() || chunks.back().capacity - chunks.back().used < text.size()) {
      const std::size_t next = chunks.empty() ? kFirstChunkBytes : std::min(2 * chunks.back().capacity, kChunkBytes);
      chunks.emplace_back(std::max(next, text.size()));
    }
    Chunk& chunk = chunks.back();
    // Taken before the used count grows: a text stored at offset 10 of the third chunk gets (2 <<
    // 32) | 10.
    const quint64 position = (static_cast<quint64>(chunks.size() - 1) << 32) | chunk.used;
    if (!text.empty()) std::memcpy(chunk.bytes + chunk.used, text.data(), text.size());
    chunk.used += text.size();
    storedBytes += text.size();
    return position;
  }

  std::string_view At(int row) const {
    const quint64 position = positions[row];
    const Chunk& chunk = chunks[position >> 32];
    return std::string_view(chunk.bytes + (position & 0xFFFFFFFFu), lengths[row]);
  }
};

CellColumn::CellColumn() : d(new Data) {}
CellColumn::CellColumn(const CellColumn&) = default;
CellColumn& CellColumn::operator=(const CellColumn&) = default;
CellColumn::~CellColumn() = default;

int CellColumn::Size() const { return static_cast<int>(d->lengths.size()); }

void CellColumn::Resize(int rows) {
  if (rows == Size()) return;
  Data& data = *d;
  // The dropped cells leave the live count while their lengths can still be read; their bytes stay
  // in the chunks.
  for (int row = rows; row < Size(); ++row)
    if (data.lengths[row] != kNullLength) data.liveBytes -= data.lengths[row];
  // Added rows get length 0, which makes them empty but not null.
  data.positions.resize(rows, 0);
  data.lengths.resize(rows, 0);
}

void CellColumn::Append(std::string_view utf8) {
  Data& data = *d;
  data.positions.push_back(data.Store(utf8));
  data.lengths.push_back(static_cast<quint32>(utf8.size()));
  data.liveBytes += utf8.size();
}

// Position 0 is a filler: Utf8 answers for a null cell before it looks at the position.
void CellColumn::AppendNull() {
  d->positions.push_back(0);
  d->lengths.push_back(kNullLength);
}

void CellColumn::Set(int row, std::string_view utf8) {
  if (row < 0 || row >= Size()) return;
  Data& data = *d;
  if (data.lengths[row] != kNullLength) data.liveBytes -= data.lengths[row];
  data.positions[row] = data.Store(utf8);
  data.lengths[row] = static_cast<quint32>(utf8.size());
  data.liveBytes += utf8.size();
  // With 3 MiB of live text the chunks are rebuilt once more than 8 MiB is stored. The constant
  // part keeps small columns from being repacked again and again. Nulling or removing cells only
  // lowers the live count, which this test then sees at the next Set.
  if (data.storedBytes > 2 * data.liveBytes + static_cast<qsizetype>(kChunkBytes)) Compact();
}

void CellColumn::Set(int row, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  Set(row, std::string_view(utf8.constData(), utf8.size()));
}

void CellColumn::SetNull(int row) {
  if (row < 0 || row >= Size()) return;
  Data& data = *d;
  if (data.lengths[row] != kNullLength) data.liveBytes -= data.lengths[row];
  data.positions[row] = 0;
  data.lengths[row] = kNullLength;
}

// Exchanges only the slices; no text moves and neither byte count changes.
void CellColumn::Swap(int rowA, int rowB) {
  if (rowA < 0 || rowB < 0 || rowA >= Size() || rowB >= Size()) return;
  std::swap(d->positions[rowA], d->positions[rowB]);
  std::swap(d->lengths[rowA], d->lengths[rowB]);
}

void CellColumn::Remove(int row) {
  if (row < 0 || row >= Size()) return;
  Data& data = *d;
  if (data.lengths[row] != kNullLength) data.liveBytes -= data.lengths[row];
  data.positions.erase(row);
  data.lengths.erase(row);
}

// The lengths are subtracted before erase_all shifts the rows. The rows must ascend without
// repeats, as a repeated row would be subtracted twice. Removing 1 and 3 from five cells leaves
// the former 0, 2 and 4.
void CellColumn::RemoveRows(const std::vector<int>& rows) {
  if (rows.empty()) return;
  Data& data = *d;
  for (const int row : rows)
    if (row >= 0 && row < Size() && data.lengths[row] != kNullLength) data.liveBytes -= data.lengths[row];
  data.positions.erase_all(rows);
  data.lengths.erase_all(rows);
}

// The view points into the chunks, so it must not be kept across a Set, which may compact them.
std::string_view CellColumn::Utf8(int row) const {
  if (row < 0 || row >= Size() || d->lengths[row] == kNullLength || d->lengths[row] == 0) return {};
  return d->At(row);
}

QString CellColumn::Text(int row) const {
  const std::string_view utf8 = Utf8(row);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

bool CellColumn::IsNull(int row) const {
  return row >= 0 && row < Size() && d->lengths[row] == kNullLength;
}

qsizetype CellColumn::TextBytes() const { return d->liveBytes; }

// Packs into a separate Data because the old chunks are still being read. Null and empty cells
// keep their outdated positions, which Utf8 never follows. The live count stays as it is, and the
// old chunks are freed with the local object after the swap.
void CellColumn::Compact() {
  Data& data = *d;
  Data packed;
  for (size_t row = 0; row < data.lengths.size(); ++row) {
    if (data.lengths[row] == kNullLength || data.lengths[row] == 0) continue;
    data.positions[row] = packed.Store(data.At(static_cast<int>(row)));
  }
  data.chunks.swap(packed.chunks);
  data.storedBytes = packed.storedBytes;
}
