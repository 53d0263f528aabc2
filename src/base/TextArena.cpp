/*
 * Manages the memory behind the arena's chunks. A chunk's capacity must match its block's real
 * size, because freeing chooses its method by that number.
 */
#include "base/TextArena.h"

#include <algorithm>
#include <utility>

#include "base/LargeAllocator.h"

TextArena::Chunk::Chunk(std::size_t size) : bytes(LargeAllocator<char>().allocate(size)), capacity(size) {}

TextArena::Chunk::Chunk(Chunk&& other) noexcept : bytes(other.bytes), capacity(other.capacity), used(other.used) {
  // A null block makes the moved-from chunk's destructor free nothing.
  other.bytes = nullptr;
}

TextArena::Chunk& TextArena::Chunk::operator=(Chunk&& other) noexcept {
  std::swap(bytes, other.bytes);
  std::swap(capacity, other.capacity);
  std::swap(used, other.used);
  return *this;
}

TextArena::Chunk::~Chunk() { LargeAllocator<char>().deallocate(bytes, capacity); }

// Chunk order and offsets are kept, so positions taken from the source also work in the copy.
TextArena::TextArena(const TextArena& other) : FStoredBytes(other.FStoredBytes) {
  FChunks.reserve(other.FChunks.size());
  for (const Chunk& chunk : other.FChunks) {
    Chunk copy(chunk.capacity);
    copy.used = chunk.used;
    std::memcpy(copy.bytes, chunk.bytes, chunk.used);
    FChunks.push_back(std::move(copy));
  }
}

void TextArena::AddChunk(std::size_t bytes) {
  // Capacities run 4096, 8192 and so on up to 2 MiB; after a 3 MiB text's own chunk, the next is 2
  // MiB again.
  const std::size_t next = FChunks.empty() ? kFirstChunkBytes : std::min(2 * FChunks.back().capacity, kChunkBytes);
  FChunks.emplace_back(std::max(next, bytes));
}

void TextArena::Squeeze() {
  if (FChunks.empty()) return;
  Chunk& last = FChunks.back();
  last.capacity = largealloc::Shrink(last.bytes, last.capacity, last.used);
}
