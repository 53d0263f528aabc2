#pragma once
// Helpers of the benchmark: timing with a median, resident memory, output.
#include <functional>
#include <vector>

namespace measure {
// Runs the work `runs` times and answers the median duration in ms.
double MedianMs(int runs, const std::function<void()>& work);
double Median(std::vector<double> values);
// Resident set size of this process in MiB.
double ResidentMb();
void Print(const char* name, double value);
}  // namespace measure
