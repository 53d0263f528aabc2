#include "kit/controls/Track.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kFineUnit = 0.01;  // the finest value text shows two decimals
constexpr double kMaxPositions = 1e6;
constexpr int kPageSteps = 10;
}  // namespace

Track::Track(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QSlider::valueChanged, this, &Track::PositionMoved);
  connect(this, &QSlider::sliderPressed, this, &Track::DragStarted);
  connect(this, &QSlider::sliderReleased, this, &Track::DragEnded);
  ShowModel();
}

void Track::SetMin(float value) {
  if (value == FMin) return;
  FMin = value;
  FMax = std::max(FMax, FMin);
  ShowModel();
  Store(FValue);
}

void Track::SetMax(float value) {
  if (value == FMax) return;
  FMax = value;
  FMin = std::min(FMin, FMax);
  ShowModel();
  Store(FValue);
}

void Track::SetValue(float value) {
  Store(value);
  ShowModel();
}

void Track::SetFrequency(float value) {
  if (value == FFrequency) return;
  FFrequency = value;
  ShowModel();
}

void Track::SetTracking(bool value) { FTracking = value; }

// Value of one slider position: Frequency, or hundredths without one, made
// coarser when the range would need more than a million positions.
double Track::Unit() const {
  const double base = FFrequency > 0 ? FFrequency : kFineUnit;
  return std::max(base, (double(FMax) - FMin) / kMaxPositions);
}

// The last position stands for Max, also when the range is not a whole
// number of steps.
float Track::ValueAt(int position) const {
  if (position >= maximum()) return FMax;
  return float(FMin + position * Unit());
}

int Track::PositionOf(float value) const {
  const double position = std::round((double(value) - FMin) / Unit());
  return int(std::clamp(position, 0.0, double(maximum())));
}

void Track::ShowModel() {
  FShowing = true;
  const double unit = Unit();
  setRange(0, int(std::ceil((double(FMax) - FMin) / unit)));
  const int step = std::max(1, int(std::lround((FFrequency > 0 ? FFrequency : 1.0) / unit)));
  setSingleStep(step);
  setPageStep(step * kPageSteps);
  setValue(PositionOf(FValue));
  FShowing = false;
}

void Track::Store(float value) {
  value = std::clamp(value, FMin, FMax);
  if (value == FValue) return;
  FValue = value;
  emit Tracked();
  if (FTracking || !isSliderDown()) emit Changed();
}

void Track::PositionMoved(int position) {
  if (!FShowing) Store(ValueAt(position));
}

void Track::DragStarted() { FValueAtPress = FValue; }

void Track::DragEnded() {
  if (!FTracking && FValue != FValueAtPress) emit Changed();
}
