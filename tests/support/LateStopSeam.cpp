/*
 * Hooks into the end of a job's work, counts the jobs that get there and holds the chosen one in a
 * polling loop until it is released.
 */
#include "support/LateStopSeam.h"

#include <chrono>
#include <thread>

#include "data/engine/SqlConnection.h"
#include "data/engine/SqlJob.h"

LateStopSeam::LateStopSeam(int heldJob) {
  // The flags are captured as shared pointers, so a worker still in the loop can read them after
  // the seam is gone.
  SqlJob::SetAfterWork([reached = FReached, released = FReleased, heldJob,
                        ended = std::make_shared<int>(0)](SqlConnection& connection) {
    if (++*ended != heldJob) return;
    *reached = true;
    // The wait counts rounds of at least 1 ms from the start of the hold. An interrupted
    // connection is let go after 5000 of them, while one that is not interrupted waits for the
    // release.
    for (int waited = 0; !*released && !(connection.Interrupted() && waited > 5000); ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
}

LateStopSeam::~LateStopSeam() {
  // Released before the hook is removed, so a job still held can finish.
  Release();
  SqlJob::SetAfterWork(nullptr);
}
