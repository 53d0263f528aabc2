#pragma once
// The program's slider: a horizontal track with a step arrow at each end and
// a prompt label showing a caption and the current value (" 100% "). Its
// settings live in one object, Extension().
//
// Parts, found by object name: "F_ArrowLeft", "F_TrackBar", "F_ArrowRight",
// "F_RepeatTimer" in the bar; "F_PromptText" with "F_PercentageText" inside
// it. The prompt label stands above, below or left of the bar; since a child
// cannot paint outside its parent, it lives in the bar's parent (in the bar
// itself while the bar has none) and follows the bar there: PromptLabel().
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QTimer;
class IconButton;
class Track;
class TrackBar;

enum PromptPlacement { pdLeft, pdTopLeft, pdTopCenter, pdTopRight, pdBottomLeft, pdBottomCenter, pdBottomRight };
// Decimals of the value text.
enum DecimalDigits { dpdZero, dpdOne, dpdTwo };

// The settings of one track bar; every write takes effect at once. Values
// that are not numbers (NaN, infinities) are ignored.
class TrackBarExtension {
 public:
  explicit TrackBarExtension(TrackBar& owner);
  TrackBarExtension(const TrackBarExtension&) = delete;
  TrackBarExtension& operator=(const TrackBarExtension&) = delete;

  // Step of the arrows and the track; 0 steps the arrows by 1. A negative
  // step is stored as 0.1.
  float Frequency() const { return FFrequency; }
  void SetFrequency(float value);
  // Lowering Max below Min lowers Min with it; below Value, Value follows.
  float Max() const { return FMax; }
  void SetMax(float value);
  // Raising Min above Max makes Min and Value equal to Max; a raised Min
  // brings Value up with it.
  float Min() const { return FMin; }
  void SetMin(float value);
  // Kept within Min and Max.
  float Value() const { return FValue; }
  void SetValue(float value);
  // The track reports changes while its thumb is dragged.
  bool Tracking() const { return FTracking; }
  void SetTracking(bool value);
  DecimalDigits DecimalPointDigit() const { return FDecimalPointDigit; }
  void SetDecimalPointDigit(DecimalDigits value);
  // Holding an arrow down repeats its step every 100 ms.
  bool KeepPressed() const { return FKeepPressed; }
  void SetKeepPressed(bool value);
  // Distance of a prompt above or below the bar; 0 means the bar's height.
  float Space() const { return FSpace; }
  void SetSpace(float value);
  PromptPlacement PromptDirection() const { return FPromptDirection; }
  void SetPromptDirection(PromptPlacement value);
  QString PromptText() const { return FPromptText; }
  void SetPromptText(const QString& value);
  // The prompt label is 60 wide until this is set.
  float PromptWidth() const { return FPromptWidth; }
  void SetPromptWidth(float value);
  // Shows or hides the caption together with the value text.
  bool PromptVisible() const { return FPromptVisible; }
  void SetPromptVisible(bool value);
  // The value text ends with a percent sign (the value is not multiplied).
  bool PercentVisible() const { return FPercentVisible; }
  void SetPercentVisible(bool value);

 private:
  friend class TrackBar;  // takes the track's value after each report

  TrackBar& FOwner;
  float FFrequency = 0;
  float FMax = 100;
  float FMin = 0;
  float FValue = 0;
  bool FTracking = true;
  DecimalDigits FDecimalPointDigit = dpdZero;
  bool FKeepPressed = false;
  float FSpace = 0;
  PromptPlacement FPromptDirection = pdTopCenter;
  QString FPromptText;
  float FPromptWidth = 120;
  bool FPromptVisible = true;
  bool FPercentVisible = true;
};

class TrackBar : public QWidget {
  Q_OBJECT
 public:
  explicit TrackBar(QWidget* parent = nullptr);
  ~TrackBar() override;

  TrackBarExtension& Extension() { return *FExtension; }
  const TrackBarExtension& Extension() const { return *FExtension; }
  QLabel* PromptLabel() const { return F_PromptText; }

 signals:
  // After every change of the value (dragging, the arrows or the program).
  void OnTracking();
  // After a change while Tracking is on or the thumb is not dragged, and at
  // the end of a drag with Tracking off.
  void OnChange();

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class TrackBarExtension;

  void Arrange();
  void PlacePrompt(int side);
  void UpdateArrows();
  void Step(float direction);
  void ArrowLeftClick();
  void ArrowRightClick();
  void ArrowLeftPressed();
  void ArrowRightPressed();
  void ArrowReleased();
  void RepeatTick();
  void TrackTracked();
  void TrackChanged();
  void TakeTrackValue();

  std::unique_ptr<TrackBarExtension> FExtension;
  IconButton* F_ArrowLeft;
  Track* F_TrackBar;
  IconButton* F_ArrowRight;
  QPointer<QLabel> F_PromptText;
  QLabel* F_PercentageText;
  QTimer* F_RepeatTimer;
  bool FArrowLeftPressing = false;
  bool FArrowRightPressing = false;
};
