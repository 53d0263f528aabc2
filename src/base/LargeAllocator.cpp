#include "base/LargeAllocator.h"

#include <algorithm>
#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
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

std::size_t Shrink(void* block, std::size_t bytes, std::size_t keep) {
#ifdef __linux__
  if (block && bytes >= kLargeBytes) {
    // The block stays large, so that Free still hands it back to the system.
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t kept = std::max((keep + page - 1) / page * page, kLargeBytes);
    if (kept < bytes && munmap(static_cast<char*>(block) + kept, bytes - kept) == 0) return kept;
  }
#endif
  (void)block;
  (void)keep;
  return bytes;
}

}  // namespace largealloc
