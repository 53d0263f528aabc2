/*
 * Shows a modal window with two track bars, one for the content scale and one for the menu and
 * status bar scale, and reports through a callback while they are tracked. ShowScaleDialog sets
 * the bars to the current scales, installs the callback and runs the dialog until it closes. It
 * returns no result, so the callback is the way the caller learns of a change. The bars work in
 * percent and the callback in factors.
 */
#include "dialogs/ScaleDialog.h"

#include <QVBoxLayout>

#include "kit/chrome/TitleBar.h"
#include "kit/controls/TrackBar.h"
#include "kit/style/Scaling.h"

namespace {
TrackBar* ScaleBar(QWidget* parent, const char* name, const QString& prompt, float promptWidth, float value) {
  auto* bar = new TrackBar(parent);
  bar->setObjectName(QLatin1String(name));
  bar->setFixedHeight(46);
  TrackBarExtension& settings = bar->Extension();
  settings.SetMin(70);
  settings.SetMax(200);
  settings.SetValue(value);
  settings.SetFrequency(1);
  settings.SetTracking(true);
  settings.SetDecimalPointDigit(dpdZero);
  settings.SetPromptDirection(pdTopCenter);
  settings.SetPromptText(prompt);
  settings.SetPromptWidth(promptWidth);
  settings.SetPercentVisible(true);
  return bar;
}
}  // namespace

ScaleDialog::ScaleDialog(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmScaleSet"));
  resize(800, 452);
  setMinimumSize(800, 450);
  tbScale = new TitleBar(this);
  tbScale->setObjectName(QStringLiteral("tbScale"));
  tbScale->SetTitleBarHeight(thSmallHeight);
  tbScale->SetCaptionAlignment(caLeft);
  tbScale->SetSizeGripVisible(false);
  // Takes over the colours of the owner's title bar, found by its object name. Without an owner or
  // such a bar the title bar keeps its own colours.
  if (auto* ownerBar = owner ? owner->findChild<TitleBar*>(QStringLiteral("tbTitleBar")) : nullptr) {
    tbScale->SetFormColor(ownerBar->FormColor());
    tbScale->SetFontColor(ownerBar->FontColor());
  }
  tbScale->SetTitleBarEnabled(true);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(tbScale->SizedWidth(), 0, tbScale->SizedWidth(), 0);
  layScale = new QWidget(this);
  layScale->setObjectName(QStringLiteral("layScale"));
  outer->addWidget(layScale);
  auto* layout = new QVBoxLayout(layScale);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(0);
  trabMenuScale = ScaleBar(layScale, "trabMenuScale", QStringLiteral("菜单, 状态条缩放比例"), 200, 100);
  trabScale = ScaleBar(layScale, "trabScale", QStringLiteral("缩放比例"), 130, 125);
  layout->addSpacing(20);
  layout->addWidget(trabMenuScale);
  layout->addSpacing(40);
  layout->addWidget(trabScale);
  layout->addStretch(1);
  connect(trabMenuScale, &TrackBar::OnTracking, this, &ScaleDialog::Report);
  connect(trabScale, &TrackBar::OnTracking, this, &ScaleDialog::Report);
}

// Sends both factors whichever bar moved, content first: bars at 125 and 100 give 1.25 and 1.0.
// With no callback set it does nothing, which keeps the opening values from being reported.
void ScaleDialog::Report() {
  if (FCallBack) FCallBack(trabScale->Extension().Value() / 100.0f, trabMenuScale->Extension().Value() / 100.0f);
}

void ShowScaleDialog(QWidget* owner, const QString& caption, const ScaleCallBack& callBack, float contentScale,
                     float menuBarScale) {
  ScaleDialog dialog(owner);
  dialog.tbScale->SetCaption(caption);
  Scaling::ApplyScale(*dialog.layScale, contentScale);
  // The bars take the current scales before the callback is set: putting
  // one bar's value in must not report the other bar's first value.
  dialog.trabMenuScale->Extension().SetValue(menuBarScale * 100);
  // Replaces the constructor's starting value; a factor of 1.5 puts the bar at 150.
  dialog.trabScale->Extension().SetValue(contentScale * 100);
  dialog.SetCallBack(callBack);
  if (owner)
    dialog.move(owner->geometry().center() - QPoint(dialog.width() / 2, dialog.height() / 2));
  dialog.exec();
}
