/*
 * Builds and dresses the parts that several dialogs have in common, as free functions that keep no
 * state of their own. A dialog's constructor makes the title bar first, since the content layout
 * takes its side margins from it, then fills the content and adds the button row. Before the
 * dialog is shown, ApplyParams gives it caption, colour and style, ScaleDialog its size and
 * CentreOver its place; the place depends on the size, so it comes last.
 */
#include "dialogs/DialogChrome.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QStyle>

#include "kit/chrome/TitleBar.h"
#include "kit/chrome/WindowPlacement.h"
#include "kit/style/Scaling.h"
#include "kit/style/StyleBook.h"
#include "kit/style/StyleLookup.h"

namespace DialogChrome {

TitleBar* AddTitleBar(QDialog& dialog) {
  auto* titleBar = new TitleBar(&dialog);
  // FieldContentDialog looks for this object name in its owner's window to take over the bar's
  // colours.
  titleBar->setObjectName(QStringLiteral("tbTitleBar"));
  titleBar->SetTitleBarHeight(thSmallHeight);
  titleBar->SetTitleBarButtons({});
  titleBar->SetCaptionAlignment(caCenter);
  titleBar->SetRadian(6);
  titleBar->SetSizeGripVisible(false);
  titleBar->SetMoveFormEnabled(true);
  titleBar->SetTitleBarEnabled(true);
  return titleBar;
}

void UseEditorColours(TitleBar& titleBar) {
  titleBar.SetFontColor(0xFFFFFFFF);
  titleBar.SetBorderActiveColor(0xFFFFFFFF);
  titleBar.SetBorderDeactiveColor(0xFFA9A9A9);
}

QVBoxLayout* ContentLayout(QDialog& dialog, const TitleBar& titleBar) {
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(titleBar.SizedWidth(), 0, titleBar.SizedWidth(), 0);
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  return layout;
}

void ScaleDialog(QDialog& dialog, TitleBar& titleBar, QWidget& content, QSize designSize, float scale) {
  // Written as a negation so that NaN is caught too. With a bounded scale of 1.25 a design size of
  // 900 by 640 becomes 1125 by 800; fractions are cut off.
  if (!(scale > 0)) scale = 1;
  scale = static_cast<float>(Scaling::Bounded(scale));
  Scaling::ApplyScale(content, scale);
  const int width = static_cast<int>(designSize.width() * scale);
  const int height = static_cast<int>(designSize.height() * scale);
  titleBar.SetFormMinWidth(width);
  titleBar.SetFormMinHeight(height);
  dialog.setMinimumSize(width, height);
  dialog.resize(width, height);
}

QHBoxLayout* ButtonRow(QWidget* parent, QPushButton* first, QPushButton* second, QSize size, int gap) {
  // Made without a parent: the caller hands it to a layout with addLayout, which takes ownership.
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  first->setFixedSize(size);
  second->setFixedSize(size);
  auto* space = new QWidget(parent);
  space->setFixedWidth(gap);
  row->addStretch(1);
  row->addWidget(first);
  row->addWidget(space);
  row->addWidget(second);
  return row;
}

void CentreOver(QDialog& dialog, QWidget* ownerWindow) {
  if (!ownerWindow) {
    WindowPlacement::CentreOnScreen(dialog);
    return;
  }
  // An owner at (100, 100) of 1000 by 700 puts a dialog of 560 by 400 at (320, 250).
  const QRect over = ownerWindow->geometry();
  dialog.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, dialog.size(), over).topLeft());
}

void ApplyParams(QDialog& dialog, TitleBar& titleBar, QWidget* ownerWindow, const CallBackParams& params) {
  titleBar.SetCaption(params.Caption);
  if (params.BackgroundColor != 0) titleBar.SetFormColor(params.BackgroundColor);
  // The cast answers null for an object of another type as well as for none, so both cases fall
  // back to the owner window's book. With no book at all the dialog's style is left alone.
  const StyleBook* book = qobject_cast<const StyleBook*>(params.StyleBook);
  if (!book && ownerWindow) book = StyleLookup::StyleBookOf(ownerWindow);
  if (book) book->ApplyTo(dialog);
}

}  // namespace DialogChrome
