#pragma once
// The inner track of the track bar: the standard slider look and dragging,
// over a value of its own that is a float between Min and Max. The slider's
// integer positions count steps of Frequency from Min (hundredths when
// Frequency is 0), so dragging, keys and the wheel move by Frequency.
#include <QSlider>

class Track : public QSlider {
  Q_OBJECT
 public:
  explicit Track(QWidget* parent = nullptr);

  float Min() const { return FMin; }
  // Raises Max when needed; the value follows into the range.
  void SetMin(float value);
  float Max() const { return FMax; }
  // Lowers Min when needed; the value follows into the range.
  void SetMax(float value);
  float Value() const { return FValue; }
  // Clamped to Min and Max.
  void SetValue(float value);
  float Frequency() const { return FFrequency; }
  // 0 or more.
  void SetFrequency(float value);
  bool Tracking() const { return FTracking; }
  void SetTracking(bool value);

 signals:
  // Every change of the value, whatever caused it.
  void Tracked();
  // A change while Tracking is on or the thumb is not being dragged; with
  // Tracking off, once at the end of a drag that changed the value.
  void Changed();

 private:
  double Unit() const;
  float ValueAt(int position) const;
  int PositionOf(float value) const;
  void ShowModel();
  void Store(float value);
  void PositionMoved(int position);
  void DragStarted();
  void DragEnded();

  float FMin = 0;
  float FMax = 100;
  float FValue = 0;
  float FFrequency = 0;
  bool FTracking = true;
  bool FShowing = false;   // the slider is being set from the model
  float FValueAtPress = 0;
};
