/*
 * Builds a value bar from two arrow buttons, an inner slider track, a caption label and a value
 * label. The extension holds the settings; its setters store a value, pass it on to the track or
 * caption it concerns and redo the layout where the change shows. Drags and arrow steps go the
 * other way: the track clamps and stores the value, and its signals bring it back into the
 * extension before the bar emits its own. The caption lives in the bar's parent when there is one,
 * so moving, reparenting, showing or hiding the bar must run the layout step too.
 */
#include "kit/controls/TrackBar.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "kit/controls/IconButton.h"
#include "kit/controls/Track.h"
#include "kit/style/StyleLookup.h"

namespace {
constexpr float kNegativeFrequency = 0.1f;
constexpr int kArrowSize = 29;
constexpr int kTrackWidth = 80;
constexpr int kTrackMargin = 3;
constexpr int kMinimumHeight = 16;
constexpr int kPromptStartWidth = 60;
constexpr int kPromptRightMargin = 3;
// Milliseconds between two steps of a held arrow.
constexpr int kRepeatInterval = 100;

// " ##0% ", " ##0.0 " ...: blanks around the value rounded half away from
// zero, at least one integer digit, no grouping, the percent sign as a
// literal character.
QString ValueText(float value, DecimalDigits digits, bool percent) {
  const int decimals = int(digits);
  const double factor = std::pow(10.0, decimals);
  // Rounding comes before formatting: 0.25 with one decimal goes over 2.5 and 3 to 0.3. The
  // percent sign scales nothing, so that value reads " 0.3% ".
  const double rounded = std::round(double(value) * factor) / factor + 0.0;  // + 0.0: no "-0"
  QString text = QStringLiteral(" ") + QString::number(rounded, 'f', decimals);
  if (percent) text += QLatin1Char('%');
  return text + QLatin1Char(' ');
}
}  // namespace

// ---- TrackBarExtension ---------------------------------------------------------

TrackBarExtension::TrackBarExtension(TrackBar& owner) : FOwner(owner) {}

void TrackBarExtension::SetFrequency(float value) {
  if (!std::isfinite(value)) return;
  // Replaced before the comparison, so a second negative value counts as no change. 0 is kept: the
  // track then counts in hundredths and the arrows step by 1.
  if (value < 0) value = kNegativeFrequency;
  if (value == FFrequency) return;
  FFrequency = value;
  FOwner.F_TrackBar->SetFrequency(value);
}

void TrackBarExtension::SetMax(float value) {
  // NaN equals nothing, so without the finite test it would be stored and upset every later clamp.
  if (!std::isfinite(value) || value == FMax) return;
  FMax = value;
  // Min gives way first, so the range is in order again before the track reports anything. With 20
  // to 100 and a value of 50, a Max of 10 makes Min 10, and the track then brings the value down
  // to 10.
  if (FMax < FMin)
    SetMin(FMax);
  else if (FMax < FValue)
    SetValue(FMax);
  FOwner.F_TrackBar->SetMax(FMax);  // the track's clamping reports a lowered value
  // The track sends no signal when the value already fits, yet the new limit can switch an arrow
  // on or off.
  FOwner.Arrange();
}

void TrackBarExtension::SetMin(float value) {
  if (!std::isfinite(value) || value == FMin) return;
  // Min never pushes Max up, unlike SetMax, which pulls Min down: in a range of 0 to 100, a Min of
  // 150 ends as 100 and takes the value there too.
  if (value > FMax) {
    FMin = FMax;
    FValue = FMax;
  } else {
    FMin = value;
  }
  FOwner.F_TrackBar->SetMin(FMin);  // the track's clamping reports a raised value
  FOwner.Arrange();
}

void TrackBarExtension::SetValue(float value) {
  if (!std::isfinite(value)) return;
  value = std::clamp(value, FMin, FMax);
  if (value == FValue) return;
  FValue = value;
  // FValue is already set when the track emits its signals, so receivers of OnTracking and
  // OnChange read the new value. Setting the value from code emits both as well, unless Tracking
  // is off during a drag.
  FOwner.F_TrackBar->SetValue(value);
  FOwner.Arrange();
}

void TrackBarExtension::SetTracking(bool value) {
  if (value == FTracking) return;
  FTracking = value;
  FOwner.F_TrackBar->SetTracking(value);
}

void TrackBarExtension::SetDecimalPointDigit(DecimalDigits value) {
  if (value == FDecimalPointDigit) return;
  FDecimalPointDigit = value;
  FOwner.Arrange();
}

void TrackBarExtension::SetKeepPressed(bool value) { FKeepPressed = value; }

void TrackBarExtension::SetSpace(float value) {
  if (!std::isfinite(value) || value == FSpace) return;
  FSpace = value;
  FOwner.Arrange();
}

void TrackBarExtension::SetPromptDirection(PromptPlacement value) {
  if (value == FPromptDirection) return;
  FPromptDirection = value;
  FOwner.Arrange();
}

void TrackBarExtension::SetPromptText(const QString& value) {
  if (value == FPromptText) return;
  FPromptText = value;
  FOwner.F_PromptText->setText(value);
  FOwner.Arrange();
}

void TrackBarExtension::SetPromptWidth(float value) {
  if (!std::isfinite(value) || value == FPromptWidth) return;
  FPromptWidth = value;
  FOwner.F_PromptText->resize(std::max(0, qRound(value)), FOwner.F_PromptText->height());
  FOwner.Arrange();
}

void TrackBarExtension::SetPromptVisible(bool value) {
  if (value == FPromptVisible) return;
  FPromptVisible = value;
  FOwner.Arrange();
}

void TrackBarExtension::SetPercentVisible(bool value) {
  if (value == FPercentVisible) return;
  FPercentVisible = value;
  FOwner.Arrange();
}

// ---- TrackBar ----------------------------------------------------------

TrackBar::TrackBar(QWidget* parent)
    : QWidget(parent),
      FExtension(std::make_unique<TrackBarExtension>(*this)),
      F_ArrowLeft(new IconButton(this)),
      F_TrackBar(new Track(this)),
      F_ArrowRight(new IconButton(this)),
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
  for (IconButton* arrow : {F_ArrowLeft, F_ArrowRight}) arrow->SetDefaultColor(false);
  F_ArrowLeft->SetCharCategory(ccLeftArrow);
  F_ArrowRight->SetCharCategory(ccRightArrow);
  // The caption may lie over the parent's other widgets, so mouse events must pass through it.
  F_PromptText->setAttribute(Qt::WA_TransparentForMouseEvents);
  F_PromptText->resize(kPromptStartWidth, kArrowSize);
  F_PercentageText->setAttribute(Qt::WA_TransparentForMouseEvents);
  F_RepeatTimer->setInterval(kRepeatInterval);

  connect(F_ArrowLeft, &QAbstractButton::clicked, this, &TrackBar::ArrowLeftClick);
  connect(F_ArrowRight, &QAbstractButton::clicked, this, &TrackBar::ArrowRightClick);
  connect(F_ArrowLeft, &QAbstractButton::pressed, this, &TrackBar::ArrowLeftPressed);
  connect(F_ArrowRight, &QAbstractButton::pressed, this, &TrackBar::ArrowRightPressed);
  connect(F_ArrowLeft, &QAbstractButton::released, this, &TrackBar::ArrowReleased);
  connect(F_ArrowRight, &QAbstractButton::released, this, &TrackBar::ArrowReleased);
  connect(F_RepeatTimer, &QTimer::timeout, this, &TrackBar::RepeatTick);
  connect(F_TrackBar, &Track::Tracked, this, &TrackBar::TrackTracked);
  connect(F_TrackBar, &Track::Changed, this, &TrackBar::TrackChanged);

  setMinimumHeight(kMinimumHeight);
  // 29 + 3 + 80 + 3 + 29 gives 144 by 29 pixels.
  resize(kArrowSize + kTrackMargin + kTrackWidth + kTrackMargin + kArrowSize, kArrowSize);
  // Qt holds back the resize event of a widget that is not shown yet, so the first layout is done
  // by hand.
  Arrange();
}

// The prompt label may live in the parent; it goes with the bar.
TrackBar::~TrackBar() { delete F_PromptText; }

// The layout step: square arrows at both ends, the track between them, the
// prompt label where its direction puts it, the value text.
void TrackBar::Arrange() {
  if (!F_PromptText) return;
  const int side = height();
  const bool promptShown = FExtension->FPromptVisible;
  const int left = FExtension->FPromptDirection == pdLeft && promptShown
                       ? F_PromptText->width() + kPromptRightMargin
                       : 0;
  F_ArrowLeft->setGeometry(left, 0, side, side);
  F_ArrowRight->setGeometry(width() - side, 0, side, side);
  const int trackLeft = left + side + kTrackMargin;
  // With a width of 144, a height of 29 and a shown left prompt 60 wide, the track starts at 63 +
  // 29 + 3 = 95 and is 144 - 29 - 3 - 95 = 17 wide. A bar too narrow for it gets width 0.
  F_TrackBar->setGeometry(trackLeft, 0, std::max(0, width() - side - kTrackMargin - trackLeft), side);
  UpdateArrows();
  PlacePrompt(side);
  // A widget that was never shown also counts as hidden; only an explicit hide may hide the
  // caption, which as a sibling would otherwise stay on screen.
  const bool barHidden = isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide);
  F_PromptText->setVisible(promptShown && !barHidden);
  F_PromptText->raise();
}

void TrackBar::PlacePrompt(int side) {
  const TrackBarExtension& ext = *FExtension;
  F_PromptText->resize(F_PromptText->width(), side);
  const int promptWidth = F_PromptText->width();
  // A Space of 0 stands for one bar height and puts the caption flush against the bar. At height
  // 29, a Space of 35 leaves 6 pixels between them.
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
  // With a caption text the value always goes to the right end, whatever the direction chose,
  // because the text starts at the left.
  if (hasCaption) dock = Qt::AlignRight;

  F_PercentageText->setText(ValueText(ext.FValue, ext.FDecimalPointDigit, ext.FPercentVisible));
  F_PercentageText->setAlignment(Qt::AlignHCenter | vertical);
  const int valueWidth = F_PercentageText->sizeHint().width();
  // For a prompt 60 wide and a value text 24 wide, x is 0, 36 or 18 for left, right or centre.
  const int valueX = dock == Qt::AlignLeft ? 0
                     : dock == Qt::AlignRight ? promptWidth - valueWidth
                                              : (promptWidth - valueWidth) / 2;
  F_PercentageText->setGeometry(valueX, 0, valueWidth, side);
  F_PercentageText->raise();

  // The caption stops where the value text begins.
  F_PromptText->setAlignment(Qt::AlignLeft | vertical);
  F_PromptText->setContentsMargins(0, 0, hasCaption ? valueWidth : 0, 0);
  // The offset is relative to the bar: it serves as it is while the label is the bar's child, but
  // needs the bar's position added in the parent's coordinates.
  F_PromptText->move(F_PromptText->parentWidget() == this ? at : pos() + at);
}

void TrackBar::UpdateArrows() {
  F_ArrowLeft->setEnabled(F_TrackBar->Value() > F_TrackBar->Min());
  F_ArrowRight->setEnabled(F_TrackBar->Value() < F_TrackBar->Max());
}

void TrackBar::Step(float direction) {
  const float frequency = FExtension->FFrequency;
  // The track is set directly and clamps the step: from 99.5 with Max 100 and Frequency 0, a right
  // step ends at 100. Its Tracked signal then updates the extension and the value text.
  F_TrackBar->SetValue(F_TrackBar->Value() + direction * (frequency == 0 ? 1 : frequency));
  UpdateArrows();
}

void TrackBar::ArrowLeftClick() { Step(-1); }

void TrackBar::ArrowRightClick() { Step(1); }

void TrackBar::ArrowLeftPressed() {
  if (!FExtension->FKeepPressed) return;
  FArrowLeftPressing = true;
  // The first repeat comes one interval after the press. The click on release still makes its own
  // step, so a short press steps once.
  F_RepeatTimer->start();
}

void TrackBar::ArrowRightPressed() {
  if (!FExtension->FKeepPressed) return;
  FArrowRightPressing = true;
  F_RepeatTimer->start();
}

// Also when the pointer leaves the pressed arrow or the arrow is disabled.
void TrackBar::ArrowReleased() {
  FArrowLeftPressing = false;
  FArrowRightPressing = false;
  F_RepeatTimer->stop();
}

// Repeats the held arrow's step while the pointer is still on that arrow.
void TrackBar::RepeatTick() {
  IconButton* held = FArrowLeftPressing ? F_ArrowLeft : FArrowRightPressing ? F_ArrowRight : nullptr;
  // Both checks end the repeat by themselves, so the timer does not depend on a released signal
  // alone.
  if (!held || QApplication::widgetAt(QCursor::pos()) != held) {
    F_RepeatTimer->stop();
    return;
  }
  Step(held == F_ArrowLeft ? -1 : 1);
}

void TrackBar::TakeTrackValue() {
  // std::clamp needs Min no greater than Max, which the range setters restore before the track can
  // signal.
  FExtension->FValue = std::clamp(F_TrackBar->Value(), FExtension->FMin, FExtension->FMax);
  Arrange();
}

void TrackBar::TrackTracked() {
  // The value is taken over before the signal goes out, so a receiver finds the extension and the
  // labels up to date.
  TakeTrackValue();
  emit OnTracking();
}

void TrackBar::TrackChanged() {
  TakeTrackValue();
  emit OnChange();
}

bool TrackBar::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::ParentChange:
      // Qt hides a widget when its parent changes, so the layout that follows also has to show the
      // caption again.
      if (F_PromptText) F_PromptText->setParent(parentWidget() ? parentWidget() : this);
      Arrange();
      break;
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
void TrackBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (!F_PromptText) return;
  if (event->type() == QEvent::FontChange) {
    F_PromptText->setFont(font());
    // The value text's width depends on the font, so its place and the caption's margin have to be
    // worked out anew; a palette change moves nothing.
    Arrange();
  } else if (event->type() == QEvent::PaletteChange) {
    F_PromptText->setPalette(palette());
  }
}

void TrackBar::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // A caption in the parent does not move along with the bar by itself.
  Arrange();
}

void TrackBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Arrange();
}

void TrackBar::paintEvent(QPaintEvent*) {
  // Nothing is drawn here. The colour is looked up at each paint, so another style book on the
  // form takes effect with the next one.
  const QRgb glyph = StyleLookup::ButtonTextColorOf(StyleLookup::StyleBookOf(StyleLookup::OwnerFormOf(this)));
  F_ArrowLeft->SetCharColor(glyph);
  F_ArrowRight->SetCharColor(glyph);
}
