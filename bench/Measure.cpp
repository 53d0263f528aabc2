/*
 * Times work either as a plain call, with MedianMs, or inside a running event loop, with
 * WatchLoop, and supplies the key events, memory reading and output the benchmarks share.
 * WatchLoop checks its end condition on timer ticks, so work that finishes between two ticks is
 * noticed at the later one.
 */
#include "bench/Measure.h"

#include <QElapsedTimer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

namespace measure {

// Takes the middle after sorting, and the upper of the two middles for an even count: {1, 2, 3, 4}
// gives 3. Empty input gives 0.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double MedianMs(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer timer;
    timer.start();
    work();
    times.push_back(timer.nsecsElapsed() / 1e6);
  }
  return Median(times);
}

double ResidentMb() {
  // The VmRSS line is in kB, so dividing by 1024 gives MiB. Where the file cannot be opened, no
  // line is read and the result is 0.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void Print(const char* name, double value) {
  std::printf("%s %.2f\n", name, value);
  std::fflush(stdout);
}

void PressKey(QWidget& widget, const QKeySequence& keys, const QString& text) {
  const QKeyCombination key = keys[0];
  QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text);
  QCoreApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers(), text);
  QCoreApplication::sendEvent(&widget, &release);
}

LoopWatch WatchLoop(const std::function<void()>& start, const std::function<bool()>& running) {
  LoopWatch watch;
  QEventLoop loop;
  QElapsedTimer clock;
  qint64 last = 0;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(1);
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    const qint64 now = clock.nsecsElapsed();
    // A `start` that blocks for 50 ms holds back the tick after it, so `now - last` comes to at
    // least 50 ms there.
    watch.longestGapMs = std::max(watch.longestGapMs, (now - last) / 1e6);
    last = now;
    watch.peakResidentMb = std::max(watch.peakResidentMb, ResidentMb());
    if (!running()) loop.quit();
  });
  QTimer::singleShot(0, &loop, [&] {
    clock.start();
    start();
  });
  tick.start();
  loop.exec();
  watch.durationMs = clock.nsecsElapsed() / 1e6;
  return watch;
}

}  // namespace measure
