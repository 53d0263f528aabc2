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

  // Gives back the room the last block keeps for more elements.
  void shrink_to_fit() {
    if (!FBlocks.empty()) FBlocks.back().shrink_to_fit();
  }

  void pop_back() {
    FBlocks.back().pop_back();
    if (FBlocks.back().empty()) FBlocks.pop_back();
    --FSize;
  }

 private:
  std::vector<std::vector<T, LargeAllocator<T>>> FBlocks;
  std::size_t FSize = 0;
};
