#include "dialogs/InputBoxDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/TextUtils.h"
#include "dialogs/DialogChrome.h"
#include "kit/KitMessages.h"
#include "kit/chrome/TitleBar.h"
#include "kit/style/Scaling.h"
#include "kit/style/StyleBook.h"
#include "kit/style/StylePatches.h"

namespace {
constexpr int kDesignWidth = 600;
constexpr int kDesignHeight = 180;
constexpr int kContentMargin = 24;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 46;
constexpr int kButtonGap = 9;
}  // namespace

void InputBoxParams::InitValue(const QString& caption) {
  Caption = caption;
  Prompt.clear();
  Default.clear();
  FormScale = 1.0f;
  StyleBook = nullptr;
}

InputBoxDialog::InputBoxDialog(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmInpuBox"));
  tbTitleBar = DialogChrome::AddTitleBar(*this);
  SetFormSize(kDesignWidth, kDesignHeight);

  // At the smallest scales the title bar, which does not scale, leaves the
  // content a few pixels less height than it asks for, and the buttons
  // reach a little into the bottom margin.
  QVBoxLayout* outer = DialogChrome::ContentLayout(*this, *tbTitleBar);
  layCompContainer = new QWidget(this);
  layCompContainer->setObjectName(QStringLiteral("layCompContainer"));
  outer->addWidget(layCompContainer);
  auto* content = new QVBoxLayout(layCompContainer);
  content->setContentsMargins(kContentMargin, kContentMargin, kContentMargin, kContentMargin);
  content->setSpacing(0);

  auto* entry = new QHBoxLayout;
  lblPrompt = new QLabel(QStringLiteral("字段名称:"), layCompContainer);
  lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
  edtValue = new QLineEdit(layCompContainer);
  edtValue->setObjectName(QStringLiteral("edtValue"));
  StylePatches::AddBorderRectangle(*edtValue, true);
  entry->addWidget(lblPrompt);
  entry->addWidget(edtValue, 1);
  content->addLayout(entry);
  content->addStretch(1);

  sbtnOK = new QPushButton(QStringLiteral("确定"), layCompContainer);
  sbtnOK->setObjectName(QStringLiteral("sbtnOK"));
  sbtnOK->setDefault(true);
  sbtnCancel = new QPushButton(QStringLiteral("放弃"), layCompContainer);
  sbtnCancel->setObjectName(QStringLiteral("sbtnCancel"));
  QHBoxLayout* buttons = DialogChrome::ButtonRow(layCompContainer, sbtnOK, sbtnCancel,
                                                 QSize(kButtonWidth, kButtonHeight), kButtonGap);
  content->addLayout(buttons);

  connect(sbtnOK, &QPushButton::clicked, this, &InputBoxDialog::sbtnOKClick);
  connect(sbtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

QString InputBoxDialog::Entered() const { return TextUtils::TrimControl(edtValue->text()); }

void InputBoxDialog::SetFormScale(float scale) {
  // A factor no window can be drawn at leaves the design size.
  if (!(scale > 0)) scale = 1;
  scale = static_cast<float>(Scaling::Bounded(scale));
  Scaling::ApplyScale(*layCompContainer, scale);
  SetFormSize(static_cast<int>(kDesignWidth * scale), static_cast<int>(kDesignHeight * scale));
}

// The title bar keeps the window from becoming smaller than the size it is
// given here.
void InputBoxDialog::SetFormSize(int width, int height) {
  tbTitleBar->SetFormMinWidth(width);
  tbTitleBar->SetFormMinHeight(height);
  resize(width, height);
}

void InputBoxDialog::sbtnOKClick() {
  if (Entered().isEmpty()) {
    KitMessages::Show(QStringLiteral(" 请输入新的数据表的名称 "));
    edtValue->setFocus();
    return;
  }
  done(mrOK);
}

void ShowInputBox(QWidget* owner, const InputBoxParams& params, const InputBoxCallBack& callBack) {
  QWidget* ownerWindow = owner ? owner->window() : nullptr;
  InputBoxDialog dialog(ownerWindow);
  dialog.tbTitleBar->SetCaption(params.Caption);
  dialog.tbTitleBar->SetFormColor(params.FormColor);
  dialog.tbTitleBar->SetFontColor(params.FontColor);
  dialog.lblPrompt->setText(params.Prompt);
  dialog.edtValue->setText(params.Default);
  StylePatches::AddBorderRectangle(*dialog.edtValue, false)->SetStroke(QColor::fromRgba(params.FontColor));
  if (params.StyleBook) params.StyleBook->ApplyTo(dialog);
  dialog.SetFormScale(params.FormScale);
  DialogChrome::CentreOver(dialog, ownerWindow);
  dialog.edtValue->setFocus();
  // The callback runs once the box is gone, so that whatever the caller
  // shows next does not appear over it.
  const int result = dialog.exec();
  if (!callBack) return;
  if (result == InputBoxDialog::mrOK) callBack(InputBoxDialog::mrOK, dialog.Entered());
  else if (result == InputBoxDialog::mrCancel) callBack(InputBoxDialog::mrCancel, QString());
}
