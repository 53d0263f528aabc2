/*
 * Takes small blocks from the heap and, on Linux, large ones from anonymous mappings; Free tells
 * them apart by size alone, so it needs the size given to Allocate.
 */
#include "base/LargeAllocator.h"

#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace largealloc {

void* Allocate(std::size_t bytes) {
#ifdef __linux__
  if (bytes >= kLargeBytes) {
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    // Only advice: its result is ignored, and the block is usable either way.
    madvise(block, bytes, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    madvise(block, bytes, MADV_POPULATE_WRITE);  // older kernels refuse; pages then come on first touch
#endif
    return block;
  }
#endif
  return ::operator new(bytes);
}

void Free(void* block, std::size_t bytes) {
  if (!block) return;
#ifdef __linux__
  if (bytes >= kLargeBytes) {
    munmap(block, bytes);
    return;
  }
#endif
  ::operator delete(block);
}

}  // namespace largealloc
