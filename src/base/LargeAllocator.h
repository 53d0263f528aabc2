#pragma once
// A standard allocator for the big buffers of grid columns. Blocks of 256 KiB
// and more come straight from the system, asking for huge pages and mapping
// all their pages in one call: filling a million-row grid would otherwise
// spend most of its time taking one page fault per 4 KiB.
#include <cstddef>
#include <new>

namespace largealloc {
constexpr std::size_t kLargeBytes = std::size_t(256) << 10;
void* Allocate(std::size_t bytes);
void Free(void* block, std::size_t bytes);
// Gives back the pages of a block past its first `keep` bytes, where the
// system allows; answers the block's size from now on (for Free).
std::size_t Shrink(void* block, std::size_t bytes, std::size_t keep);
}  // namespace largealloc

template <typename T>
struct LargeAllocator {
  using value_type = T;
  LargeAllocator() = default;
  template <typename U>
  LargeAllocator(const LargeAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(largealloc::Allocate(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) { largealloc::Free(block, n * sizeof(T)); }
  template <typename U>
  bool operator==(const LargeAllocator<U>&) const { return true; }
  template <typename U>
  bool operator!=(const LargeAllocator<U>&) const { return false; }
};
