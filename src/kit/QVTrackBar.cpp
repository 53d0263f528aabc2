/*
 * Joins a slider, two arrow buttons, a prompt label and a value text into one control. The setters
 * of TQVExtention store a setting, pass it to the slider where it matters, and call Arrange to
 * renew layout and text. Changes made in the slider come back through its Tracked and Changed
 * signals: TakeTrackValue copies the value, then OnTracking or OnChange goes out. The arrows step
 * the slider rather than the settings, so they take that same path. The prompt normally lives in
 * the bar's parent, so the bar itself must move, show, restyle and delete it.
 */
#include "kit/QVTrackBar.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "kit/QVButtons.h"
#include "kit/QVTrack.h"
#include "kit/QVUtils.h"

namespace {
constexpr float kNegativeFrequency = 0.1f;
constexpr int kArrowSize = 29;
constexpr int kTrackWidth = 80;
constexpr int kTrackMargin = 3;
constexpr int kMinimumHeight = 16;
constexpr int kPromptStartWidth = 60;
constexpr int kPromptRightMargin = 3;
constexpr int kRepeatInterval = 100;

// " ##0% ", " ##0.0 " ...: blanks around the value rounded half away from
// zero, at least one integer digit, no grouping, the percent sign as a
// literal character.
QString ValueText(float value, TDecimaPointlDigit digits, bool percent) {
  const int decimals = int(digits);
  const double factor = std::pow(10.0, decimals);
  // With one decimal, 0.25 is scaled to 2.5, rounded to 3 and shown as " 0.3 ".
  const double rounded = std::round(double(value) * factor) / factor + 0.0;  // + 0.0: no "-0"
  QString text = QStringLiteral(" ") + QString::number(rounded, 'f', decimals);
  if (percent) text += QLatin1Char('%');
  return text + QLatin1Char(' ');
}
}  // namespace

// ---- TQVExtention ---------------------------------------------------------

TQVExtention::TQVExtention(TQVTrackBar& owner) : FOwner(owner) {}

void TQVExtention::SetFrequency(float value) {
  if (!std::isfinite(value)) return;
  // A negative step turns into 0.1. Zero is kept and means that no step is set; Step then moves by
  // 1.
  if (value < 0) value = kNegativeFrequency;
  if (value == FFrequency) return;
  FFrequency = value;
  FOwner.F_TrackBar->SetFrequency(value);
}

void TQVExtention::SetMax(float value) {
  if (!std::isfinite(value) || value == FMax) return;
  // Stored before the nested calls, because SetMin and SetValue limit their argument by FMax. With
  // a range of 0 to 100 and value 80, a maximum of 50 sends SetValue to 50 before the slider's
  // range shrinks. With a range of 10 to 100, a maximum of 5 pulls the minimum down to 5 as well.
  FMax = value;
  if (FMax < FMin)
    SetMin(FMax);
  else if (FMax < FValue)
    SetValue(FMax);
  FOwner.F_TrackBar->SetMax(FMax);  // the track's clamping reports a lowered value
  FOwner.Arrange();
}

void TQVExtention::SetMin(float value) {
  if (!std::isfinite(value) || value == FMin) return;
  // The maximum is never pushed up: in a range of 0 to 100, a minimum of 150 becomes 100 and the
  // value goes there too. The slider is given FMin rather than the argument, because its own
  // SetMin would raise its maximum.
  if (value > FMax) {
    FMin = FMax;
    FValue = FMax;
  } else {
    FMin = value;
  }
  FOwner.F_TrackBar->SetMin(FMin);  // the track's clamping reports a raised value
  FOwner.Arrange();
}

void TQVExtention::SetValue(float value) {
  if (!std::isfinite(value)) return;
  value = std::clamp(value, FMin, FMax);
  if (value == FValue) return;
  // Set before the slider is told, since the slider's signals arrive during the next call. A value
  // set from code is therefore announced through OnTracking, and OnChange, much like one set by
  // the user.
  FValue = value;
  FOwner.F_TrackBar->SetValue(value);
  FOwner.Arrange();
}

void TQVExtention::SetTracking(bool value) {
  if (value == FTracking) return;
  FTracking = value;
  FOwner.F_TrackBar->SetTracking(value);
}

void TQVExtention::SetDecimaPointlDigit(TDecimaPointlDigit value) {
  if (value == FDecimaPointlDigit) return;
  FDecimaPointlDigit = value;
  FOwner.Arrange();
}

// Read when an arrow is pressed, so a change takes effect with the next press.
void TQVExtention::SetKeepPressed(bool value) { FKeepPressed = value; }

void TQVExtention::SetSpace(float value) {
  if (!std::isfinite(value) || value == FSpace) return;
  FSpace = value;
  FOwner.Arrange();
}

void TQVExtention::SetPromptDirection(TPromptDirection value) {
  if (value == FPromptDirection) return;
  FPromptDirection = value;
  FOwner.Arrange();
}

void TQVExtention::SetPromptText(const QString& value) {
  if (value == FPromptText) return;
  FPromptText = value;
  FOwner.F_PromptText->setText(value);
  FOwner.Arrange();
}

void TQVExtention::SetPromptWidth(float value) {
  if (!std::isfinite(value) || value == FPromptWidth) return;
  FPromptWidth = value;
  // A negative width gives a label of width 0, while FPromptWidth keeps the number as given.
  FOwner.F_PromptText->resize(std::max(0, qRound(value)), FOwner.F_PromptText->height());
  FOwner.Arrange();
}

void TQVExtention::SetPromptVisible(bool value) {
  if (value == FPromptVisible) return;
  FPromptVisible = value;
  FOwner.Arrange();
}

void TQVExtention::SetPercentVisible(bool value) {
  if (value == FPercentVisible) return;
  FPercentVisible = value;
  FOwner.Arrange();
}

// ---- TQVTrackBar ----------------------------------------------------------

TQVTrackBar::TQVTrackBar(QWidget* parent)
    : QWidget(parent),
      FQVExtention(std::make_unique<TQVExtention>(*this)),
      F_ArrowLeft(new TQVIconButton(this)),
      F_TrackBar(new TQVTrack(this)),
      F_ArrowRight(new TQVIconButton(this)),
      F_PromptText(new QLabel(parent ? parent : this)),
      F_PercentageText(new QLabel(F_PromptText)),
      F_RepeatTimer(new QTimer(this)) {
  F_ArrowLeft->setObjectName(QStringLiteral("F_ArrowLeft"));
  F_TrackBar->setObjectName(QStringLiteral("F_TrackBar"));
  F_ArrowRight->setObjectName(QStringLiteral("F_ArrowRight"));
  F_PromptText->setObjectName(QStringLiteral("F_PromptText"));
  F_PercentageText->setObjectName(QStringLiteral("F_PercentageText"));
  F_RepeatTimer->setObjectName(QStringLiteral("F_RepeatTimer"));

  // The bar colours the glyphs itself when it paints.
  for (TQVIconButton* arrow : {F_ArrowLeft, F_ArrowRight}) arrow->SetDefaultColor(false);
  F_ArrowLeft->SetCharCategory(ccLeftArrow);
  F_ArrowRight->SetCharCategory(ccRightArrow);
  // The labels can lie over the parent or the slider, so they let the mouse through to what is
  // beneath.
  F_PromptText->setAttribute(Qt::WA_TransparentForMouseEvents);
  F_PromptText->resize(kPromptStartWidth, kArrowSize);
  F_PercentageText->setAttribute(Qt::WA_TransparentForMouseEvents);
  F_RepeatTimer->setInterval(kRepeatInterval);

  connect(F_ArrowLeft, &QAbstractButton::clicked, this, &TQVTrackBar::ArrowLeftClick);
  connect(F_ArrowRight, &QAbstractButton::clicked, this, &TQVTrackBar::ArrowRightClick);
  connect(F_ArrowLeft, &QAbstractButton::pressed, this, &TQVTrackBar::ArrowLeftPressed);
  connect(F_ArrowRight, &QAbstractButton::pressed, this, &TQVTrackBar::ArrowRightPressed);
  connect(F_ArrowLeft, &QAbstractButton::released, this, &TQVTrackBar::ArrowReleased);
  connect(F_ArrowRight, &QAbstractButton::released, this, &TQVTrackBar::ArrowReleased);
  connect(F_RepeatTimer, &QTimer::timeout, this, &TQVTrackBar::RepeatTick);
  connect(F_TrackBar, &TQVTrack::Tracked, this, &TQVTrackBar::TrackTracked);
  connect(F_TrackBar, &TQVTrack::Changed, this, &TQVTrackBar::TrackChanged);

  setMinimumHeight(kMinimumHeight);
  // 29 + 3 + 80 + 3 + 29 makes a starting width of 144.
  resize(kArrowSize + kTrackMargin + kTrackWidth + kTrackMargin + kArrowSize, kArrowSize);
  // A widget that is not shown yet gets no resize event, so the first layout is asked for here.
  Arrange();
}

// The prompt label may live in the parent; it goes with the bar.
TQVTrackBar::~TQVTrackBar() { delete F_PromptText; }

// The layout step: square arrows at both ends, the track between them, the
// prompt label where its direction puts it, the value text.
void TQVTrackBar::Arrange() {
  if (!F_PromptText) return;
  const int side = height();
  const bool promptShown = FQVExtention->FPromptVisible;
  // Only a visible prompt on the left takes room inside the bar. In a bar of 300 by 29 with a
  // prompt 60 wide, the left arrow starts at 63, the track at 95 with a width of 173, and the
  // right arrow at 271.
  const int left = FQVExtention->FPromptDirection == pdLeft && promptShown
                       ? F_PromptText->width() + kPromptRightMargin
                       : 0;
  F_ArrowLeft->setGeometry(left, 0, side, side);
  F_ArrowRight->setGeometry(width() - side, 0, side, side);
  const int trackLeft = left + side + kTrackMargin;
  F_TrackBar->setGeometry(trackLeft, 0, std::max(0, width() - side - kTrackMargin - trackLeft), side);
  UpdateArrows();
  PlacePrompt(side);
  // isHidden() is also true for a bar that has never been shown. Only an explicit hide counts
  // here, so that the prompt is ready to appear together with a new bar.
  const bool barHidden = isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide);
  F_PromptText->setVisible(promptShown && !barHidden);
  F_PromptText->raise();
}

void TQVTrackBar::PlacePrompt(int side) {
  const TQVExtention& ext = *FQVExtention;
  F_PromptText->resize(F_PromptText->width(), side);
  const int promptWidth = F_PromptText->width();
  // A Space of 0 stands for the bar's own height, which places the label directly above or below
  // it. For a bar of 144 by 29 and a prompt 60 wide, pdTopCenter gives (42, -29).
  const int gap = ext.FSpace == 0 ? side : qRound(ext.FSpace);
  QPoint at;
  Qt::Alignment vertical = Qt::AlignBottom;
  Qt::Alignment dock = Qt::AlignLeft;
  switch (ext.FPromptDirection) {
    case pdLeft: vertical = Qt::AlignVCenter; dock = Qt::AlignRight; break;
    case pdTopLeft: at = {0, -gap}; break;
    case pdTopCenter: at = {(width() - promptWidth) / 2, -gap}; dock = Qt::AlignHCenter; break;
    case pdTopRight: at = {width() - promptWidth, -gap}; dock = Qt::AlignRight; break;
    case pdBottomLeft: at = {0, gap}; vertical = Qt::AlignTop; break;
    case pdBottomCenter: at = {(width() - promptWidth) / 2, gap}; vertical = Qt::AlignTop; dock = Qt::AlignHCenter; break;
    case pdBottomRight: at = {width() - promptWidth, gap}; vertical = Qt::AlignTop; dock = Qt::AlignRight; break;
  }
  const bool hasCaption = !ext.FPromptText.trimmed().isEmpty();
  // With a caption on the left of the label, the value goes to the right end, whatever the
  // direction asked for.
  if (hasCaption) dock = Qt::AlignRight;

  F_PercentageText->setText(ValueText(ext.FValue, ext.FDecimaPointlDigit, ext.FPercentVisible));
  F_PercentageText->setAlignment(Qt::AlignHCenter | vertical);
  // Measured after the text is set, as the width depends on it. In a label 60 wide, a value 34
  // wide starts at 26 when docked right and at 13 when centred.
  const int valueWidth = F_PercentageText->sizeHint().width();
  const int valueX = dock == Qt::AlignLeft ? 0
                     : dock == Qt::AlignRight ? promptWidth - valueWidth
                                              : (promptWidth - valueWidth) / 2;
  F_PercentageText->setGeometry(valueX, 0, valueWidth, side);
  F_PercentageText->raise();

  // The caption stops where the value text begins.
  F_PromptText->setAlignment(Qt::AlignLeft | vertical);
  F_PromptText->setContentsMargins(0, 0, hasCaption ? valueWidth : 0, 0);
  // The offset counts from the bar's corner. Inside the parent, the bar's own position has to be
  // added.
  F_PromptText->move(F_PromptText->parentWidget() == this ? at : pos() + at);
}

void TQVTrackBar::UpdateArrows() {
  // An arrow is disabled once the value has reached its end of the range.
  F_ArrowLeft->setEnabled(F_TrackBar->Value() > F_TrackBar->Min());
  F_ArrowRight->setEnabled(F_TrackBar->Value() < F_TrackBar->Max());
}

void TQVTrackBar::Step(float direction) {
  const float frequency = FQVExtention->FFrequency;
  // The slider limits the result: from 9.5 a step of 1 with a maximum of 10 ends at 10.
  F_TrackBar->SetValue(F_TrackBar->Value() + direction * (frequency == 0 ? 1 : frequency));
  UpdateArrows();
}

void TQVTrackBar::ArrowLeftClick() { Step(-1); }

void TQVTrackBar::ArrowRightClick() { Step(1); }

void TQVTrackBar::ArrowLeftPressed() {
  // Without KeepPressed the timer stays off and an arrow steps only on its click. With it, a press
  // shorter than one interval still gives just that one step.
  if (!FQVExtention->FKeepPressed) return;
  FArrowLeftPressing = true;
  F_RepeatTimer->start();
}

void TQVTrackBar::ArrowRightPressed() {
  if (!FQVExtention->FKeepPressed) return;
  FArrowRightPressing = true;
  F_RepeatTimer->start();
}

// Also when the pointer leaves the pressed arrow or the arrow is disabled.
void TQVTrackBar::ArrowReleased() {
  FArrowLeftPressing = false;
  FArrowRightPressing = false;
  F_RepeatTimer->stop();
}

// Repeats the held arrow's step while the pointer is still on that arrow.
void TQVTrackBar::RepeatTick() {
  TQVIconButton* held = FArrowLeftPressing ? F_ArrowLeft : FArrowRightPressing ? F_ArrowRight : nullptr;
  // Checks the real pointer position on each tick, so the value stops running once another widget
  // lies under the pointer.
  if (!held || QApplication::widgetAt(QCursor::pos()) != held) {
    F_RepeatTimer->stop();
    return;
  }
  Step(held == F_ArrowLeft ? -1 : 1);
}

void TQVTrackBar::TakeTrackValue() {
  // The settings' limits change before the slider's, so the slider's range can be wider for a
  // moment; the clamp keeps FValue inside FMin and FMax.
  FQVExtention->FValue = std::clamp(F_TrackBar->Value(), FQVExtention->FMin, FQVExtention->FMax);
  Arrange();
}

void TQVTrackBar::TrackTracked() {
  // Value and layout are renewed before the signal, so receivers already read the new state.
  TakeTrackValue();
  emit OnTracking();
}

void TQVTrackBar::TrackChanged() {
  TakeTrackValue();
  emit OnChange();
}

bool TQVTrackBar::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::ParentChange:
      // The prompt moves to the new parent with the bar. Changing a widget's parent hides it, and
      // Arrange makes it visible again.
      if (F_PromptText) F_PromptText->setParent(parentWidget() ? parentWidget() : this);
      Arrange();
      break;
    // A prompt in the parent does not follow the bar's visibility by itself, so Arrange brings it
    // into line.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
      Arrange();
      break;
    default:
      break;
  }
  return handled;
}

// The labels take the bar's font and colours; they need not be its children.
void TQVTrackBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (!F_PromptText) return;
  if (event->type() == QEvent::FontChange) {
    F_PromptText->setFont(font());
    Arrange();
  } else if (event->type() == QEvent::PaletteChange) {
    F_PromptText->setPalette(palette());
  }
}

void TQVTrackBar::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // The prompt's place is in the parent's coordinates, so it must be worked out again whenever the
  // bar moves.
  Arrange();
}

void TQVTrackBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Arrange();
}

// Draws nothing itself. The glyph colour is looked up at each paint, so a changed style shows with
// the next repaint.
void TQVTrackBar::paintEvent(QPaintEvent*) {
  const QRgb glyph = QVUtils::ButtonTextColorOf(QVUtils::StyleBookOf(QVUtils::OwnerFormOf(this)));
  F_ArrowLeft->SetCharColor(glyph);
  F_ArrowRight->SetCharColor(glyph);
}
