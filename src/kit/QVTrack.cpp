#include "kit/QVTrack.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kFineUnit = 0.01;  // the finest value text shows two decimals
constexpr double kMaxPositions = 1e6;
constexpr int kPageSteps = 10;
}  // namespace

TQVTrack::TQVTrack(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QSlider::valueChanged, this, &TQVTrack::PositionMoved);
  connect(this, &QSlider::sliderPressed, this, &TQVTrack::DragStarted);
  connect(this, &QSlider::sliderReleased, this, &TQVTrack::DragEnded);
  ShowModel();
}

void TQVTrack::SetMin(float value) {
  if (value == FMin) return;
  FMin = value;
  FMax = std::max(FMax, FMin);
  ShowModel();
  Store(FValue);
}

void TQVTrack::SetMax(float value) {
  if (value == FMax) return;
  FMax = value;
  FMin = std::min(FMin, FMax);
  ShowModel();
  Store(FValue);
}

void TQVTrack::SetValue(float value) {
  Store(value);
  ShowModel();
}

void TQVTrack::SetFrequency(float value) {
  if (value == FFrequency) return;
  FFrequency = value;
  ShowModel();
}

void TQVTrack::SetTracking(bool value) { FTracking = value; }

// Value of one slider position: Frequency, or hundredths without one, made
// coarser when the range would need more than a million positions.
double TQVTrack::Unit() const {
  const double base = FFrequency > 0 ? FFrequency : kFineUnit;
  return std::max(base, (double(FMax) - FMin) / kMaxPositions);
}

// The last position stands for Max, also when the range is not a whole
// number of steps.
float TQVTrack::ValueAt(int position) const {
  if (position >= maximum()) return FMax;
  return float(FMin + position * Unit());
}

int TQVTrack::PositionOf(float value) const {
  const double position = std::round((double(value) - FMin) / Unit());
  return int(std::clamp(position, 0.0, double(maximum())));
}

void TQVTrack::ShowModel() {
  FShowing = true;
  const double unit = Unit();
  setRange(0, int(std::ceil((double(FMax) - FMin) / unit)));
  const int step = std::max(1, int(std::lround((FFrequency > 0 ? FFrequency : 1.0) / unit)));
  setSingleStep(step);
  setPageStep(step * kPageSteps);
  setValue(PositionOf(FValue));
  FShowing = false;
}

void TQVTrack::Store(float value) {
  value = std::clamp(value, FMin, FMax);
  if (value == FValue) return;
  FValue = value;
  emit Tracked();
  if (FTracking || !isSliderDown()) emit Changed();
}

void TQVTrack::PositionMoved(int position) {
  if (!FShowing) Store(ValueAt(position));
}

void TQVTrack::DragStarted() { FValueAtPress = FValue; }

void TQVTrack::DragEnded() {
  if (!FTracking && FValue != FValueAtPress) emit Changed();
}
