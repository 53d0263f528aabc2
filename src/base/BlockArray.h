#pragma once
// A growable array kept in blocks of 65 536 elements. Growing adds a block
// and never moves what is stored, so an array of millions of elements is
// built without the copies (and freshly mapped pages) of repeated doubling.
// The first block grows as a vector does, so a short array stays small.
#include <cstddef>
#include <vector>

#include "base/LargeAllocator.h"

template <typename T>
class BlockArray {
 public:
  static constexpr std::size_t kBlockShift = 16;
  static constexpr std::size_t kBlockSize = std::size_t(1) << kBlockShift;

  std::size_t size() const { return FSize; }

  T& operator[](std::size_t i) { return FBlocks[i >> kBlockShift][i & (kBlockSize - 1)]; }
  const T& operator[](std::size_t i) const { return FBlocks[i >> kBlockShift][i & (kBlockSize - 1)]; }

  void push_back(const T& value) {
    if ((FSize >> kBlockShift) == FBlocks.size()) {
      FBlocks.emplace_back();
      if (FBlocks.size() > 1) FBlocks.back().reserve(kBlockSize);
    }
    FBlocks.back().push_back(value);
    ++FSize;
  }

  void resize(std::size_t size, const T& value = T()) {
    while (FSize > size) pop_back();
    while (FSize < size) push_back(value);
  }

  void pop_back() {
    FBlocks.back().pop_back();
    if (FBlocks.back().empty()) FBlocks.pop_back();
    --FSize;
  }

  // Removes element i; the ones after it move down by one.
  void erase(std::size_t i) {
    for (std::size_t j = i; j + 1 < FSize; ++j) (*this)[j] = (*this)[j + 1];
    pop_back();
  }

  // Removes the elements at the ascending positions `rows` in one pass.
  template <typename Positions>
  void erase_all(const Positions& rows) {
    if (rows.empty()) return;
    std::size_t to = static_cast<std::size_t>(rows.front());
    std::size_t next = 0;
    for (std::size_t from = to; from < FSize; ++from) {
      if (next < rows.size() && static_cast<std::size_t>(rows[next]) == from) {
        ++next;
        continue;
      }
      (*this)[to++] = (*this)[from];
    }
    while (FSize > to) pop_back();
  }

 private:
  std::vector<std::vector<T, LargeAllocator<T>>> FBlocks;
  std::size_t FSize = 0;
};
