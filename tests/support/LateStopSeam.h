#pragma once
// A seam in the jobs for tests of a late stop.
#include <atomic>
#include <memory>

// Holds the heldJob-th job that starts after it (from 1), once its work
// has ended, until the test releases it: a stop then comes after all the
// work did. A job whose stop waits for its worker cannot be released by
// the test; it goes on by itself a while after its stop.
class LateStopSeam {
 public:
  explicit LateStopSeam(int heldJob = 1);
  ~LateStopSeam();
  bool Reached() const { return *FReached; }
  void Release() { *FReleased = true; }

 private:
  std::shared_ptr<std::atomic<bool>> FReached = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<bool>> FReleased = std::make_shared<std::atomic<bool>>(false);
};
