#pragma once
// Helpers of the benchmark: timing with a median, resident memory, output.
#include <QString>
#include <functional>
#include <vector>

class QKeySequence;
class QWidget;

namespace measure {
// Runs the work `runs` times and answers the median duration in ms.
double MedianMs(int runs, const std::function<void()>& work);
double Median(std::vector<double> values);
// Resident set size of this process in MiB.
double ResidentMb();
void Print(const char* name, double value);
// Sends a key press and its release to a widget, as typing does.
void PressKey(QWidget& widget, const QKeySequence& keys, const QString& text = QString());

// What the event loop went through while some work ran.
struct LoopWatch {
  double durationMs = 0;  // from the start to the end of the work
  double longestGapMs = 0;  // the longest time the loop did not turn
  double peakResidentMb = 0;
};
// Runs the event loop, calls `start` from inside it and keeps the loop
// turning until `running` answers false; a 1 ms timer measures how long
// the loop was kept from turning (by `start`, by work on the window's
// thread, by installing a result) and samples the resident memory.
LoopWatch WatchLoop(const std::function<void()>& start, const std::function<bool()>& running);
}  // namespace measure
