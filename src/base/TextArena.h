#pragma once
// Bytes of many texts packed into a few large chunks. A stored text never
// moves, so a position stays valid for the arena's life; a column of a
// million texts is a few hundred allocations, not a million.
#include <QtGlobal>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

class TextArena {
 public:
  // The chunk index in the high 32 bits, the offset in it in the low 32 bits.
  using Position = quint64;
  // Chunks start small and double up to this size; a longer text gets a
  // chunk of its own.
  static constexpr std::size_t kFirstChunkBytes = 4096;
  static constexpr std::size_t kChunkBytes = std::size_t(2) << 20;

  TextArena() = default;
  TextArena(const TextArena& other);
  TextArena(TextArena&&) noexcept = default;
  TextArena& operator=(TextArena&&) noexcept = default;
  TextArena& operator=(const TextArena&) = delete;

  const char* At(Position position) const { return FChunks[position >> 32].bytes + (position & 0xFFFFFFFFu); }
  // Bytes written so far, the ones no longer read included.
  qsizetype StoredBytes() const { return FStoredBytes; }

  // Copies the text after the last stored bytes (in a new chunk when the
  // last one has no room) and answers where it went.
  Position Store(std::string_view text) {
    if (FChunks.empty() || FChunks.back().capacity - FChunks.back().used < text.size()) AddChunk(text.size());
    Chunk& last = FChunks.back();
    const Position position = (static_cast<Position>(FChunks.size() - 1) << 32) | last.used;
    if (!text.empty()) std::memcpy(last.bytes + last.used, text.data(), text.size());
    last.used += text.size();
    FStoredBytes += static_cast<qsizetype>(text.size());
    return position;
  }

  // Gives back the room left in the last chunk; a later text goes to a new one.
  void Squeeze();

 private:
  struct Chunk {
    Chunk() = default;
    explicit Chunk(std::size_t size);
    Chunk(Chunk&& other) noexcept;
    Chunk& operator=(Chunk&& other) noexcept;
    ~Chunk();
    char* bytes = nullptr;
    std::size_t capacity = 0;
    std::size_t used = 0;
  };

  void AddChunk(std::size_t bytes);

  std::vector<Chunk> FChunks;
  qsizetype FStoredBytes = 0;
};
