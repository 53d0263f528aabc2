/*
 * Lets the user pick which of a grid's fields stay visible, and hands the picked names to a
 * callback. ShowVisibleColumnsDialog fills the list, checks the fields already visible and runs
 * the dialog modally. Clicks in the list go through eventFilter to ToggleItem, and the buttons
 * record a choice in FOKCancel before they close the window. The result is gathered in closeEvent,
 * so the callback runs while the dialog is still closing, before exec returns.
 */
#include "dialogs/VisibleColumnsDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/TextUtils.h"
#include "data/DataModule.h"
#include "kit/chrome/TitleBar.h"
#include "kit/chrome/WindowPlacement.h"
#include "kit/menu/Menus.h"

VisibleColumnsDialog::VisibleColumnsDialog(QWidget* owner, DataModule& dm) : QDialog(owner), FDm(dm) {
  setObjectName(QStringLiteral("frmShowedColumns"));
  setFixedSize(250, 500);
  tbTitleBar = new TitleBar(this);
  tbTitleBar->setObjectName(QStringLiteral("tbTitleBar"));
  tbTitleBar->SetTitleBarHeight(thSmallHeight);
  tbTitleBar->SetCaptionAlignment(caCenter);
  tbTitleBar->SetTitleBarButtons({});
  // Take over the colours of the owner window's title bar; without an owner, or when it has no bar
  // of that name, the new bar keeps its own.
  if (auto* ownerBar = owner ? owner->window()->findChild<TitleBar*>(QStringLiteral("tbTitleBar")) : nullptr) {
    tbTitleBar->SetFormColor(ownerBar->FormColor());
    tbTitleBar->SetFontColor(ownerBar->FontColor());
  }
  tbTitleBar->SetTitleBarEnabled(true);
  tbTitleBar->SetCanAdjustSize(false);

  auto* layout = new QVBoxLayout(this);
  const int side = tbTitleBar->SizedWidth();
  layout->setContentsMargins(side + 12, 12, side + 12, 12);
  lbFields = new QListWidget(this);
  lbFields->setObjectName(QStringLiteral("lbFields"));
  lbFields->setFocusPolicy(Qt::NoFocus);
  // Mouse events of an item view arrive at its viewport, so a filter on the list itself would not
  // see the clicks.
  lbFields->viewport()->installEventFilter(this);
  layout->addWidget(lbFields, 1);
  auto* buttons = new QHBoxLayout;
  btnOK = new QPushButton(QStringLiteral("确定 "), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnCancel = new QPushButton(QStringLiteral("放弃"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  for (QPushButton* button : {btnOK, btnCancel}) button->setFixedSize(107, 33);
  buttons->addWidget(btnOK);
  buttons->addStretch(1);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);

  // The pop-up is a child of the list, so its position is given in the list's coordinates.
  mbSelectAllField = new MenuBar(lbFields);
  mbSelectAllField->setObjectName(QStringLiteral("mbSelectAllField"));
  mbSelectAllField->SetMenuBarStyle(msPopUpBar);
  mbSelectAllField->SetDefaultMenubarColor(true);
  auto* selectAll = new MenuButton(mbSelectAllField);
  selectAll->setObjectName(QStringLiteral("mBtnSelectAllField"));
  selectAll->SetButtonText(QStringLiteral("选中全部字段"));
  connect(selectAll, &MenuButton::OnClick, this, [this] {
    for (int row = 0; row < lbFields->count(); ++row) lbFields->item(row)->setCheckState(Qt::Checked);
  });
  // FOKCancel must be set before close(), because close() runs closeEvent at once and that reads
  // it.
  connect(btnOK, &QPushButton::clicked, this, [this] {
    FOKCancel = ocmOK;
    close();
  });
  connect(btnCancel, &QPushButton::clicked, this, [this] {
    FOKCancel = ocmCancel;
    close();
  });
}

// A click anywhere on an item toggles its mark; the last checked item stays.
bool VisibleColumnsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbFields->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() == Qt::RightButton) {
      // The press is relative to the viewport, which sits inside the list's frame; adding the
      // viewport's position turns it into list coordinates.
      const QPointF at = press->position() + lbFields->viewport()->pos();
      mbSelectAllField->PopUp(at.x(), at.y());
      return true;
    }
    if (QListWidgetItem* item = lbFields->itemAt(press->position().toPoint())) ToggleItem(item);
    // The press is consumed even on empty space, so the list's own press handling does not run as
    // well.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Flips first and then looks for any checked row. With A alone checked, a click on A unchecks it,
// the loop finds nothing, and A is checked again with a message; with A and B checked, the loop
// returns at B.
void VisibleColumnsDialog::ToggleItem(QListWidgetItem* item) {
  item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  for (int row = 0; row < lbFields->count(); ++row)
    if (lbFields->item(row)->checkState() == Qt::Checked) return;
  item->setCheckState(Qt::Checked);
  FDm.ShowMessage(QStringLiteral(" 必须保留一个可视的字段用于显示内容 "));
}

void VisibleColumnsDialog::closeEvent(QCloseEvent* event) {
  if (!FClosing && FOKCancel == ocmOK && FCallBack) {
    // Set before the callback runs, so that a second close, even one started from inside the
    // callback, does not report again.
    FClosing = true;
    QStringList chosen;
    for (int row = 0; row < lbFields->count(); ++row)
      if (lbFields->item(row)->checkState() == Qt::Checked) chosen.append(lbFields->item(row)->text());
    FCallBack(chosen);
  }
  QDialog::closeEvent(event);
}

void ShowVisibleColumnsDialog(QWidget* owner, DataModule& dm, const QString& caption, const QStringList& fields,
                              const QStringList& visibleNames, const VisibleColumnsCallBack& callBack) {
  VisibleColumnsDialog dialog(owner ? owner->window() : nullptr, dm);
  dialog.tbTitleBar->SetCaption(caption);
  QStringList visible;
  // Both sides are trimmed and lower-cased before comparing, so "Id" matches "ID". The item keeps
  // the field's original text, and that is what the callback receives.
  for (const QString& name : visibleNames) visible.append(TextUtils::TrimControl(name).toLower());
  for (const QString& field : fields) {
    auto* item = new QListWidgetItem(field, dialog.lbFields);
    item->setSizeHint(QSize(0, 29));
    // Leaving out the user-checkable flag keeps Qt from toggling the box itself; ToggleItem is
    // then the one path for a click and can hold on to the last mark.
    item->setFlags(Qt::ItemIsEnabled);
    item->setCheckState(visible.contains(TextUtils::TrimControl(field).toLower()) ? Qt::Checked : Qt::Unchecked);
  }
  dialog.SetCallBack(callBack);
  WindowPlacement::CentreOnScreen(dialog);
  dialog.exec();
}
