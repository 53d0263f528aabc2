#include "dialogs/FieldContentDialog.h"

#include <QVBoxLayout>
#include <functional>

#include "data/DataModule.h"
#include "data/store/SettingsStore.h"
#include "data/engine/SqlQuery.h"
#include "kit/chrome/TitleBar.h"
#include "kit/chrome/WindowPlacement.h"
#include "kit/controls/TrackBar.h"
#include "kit/style/StylePatches.h"
#include "kit/text/HexDumpView.h"
#include "kit/text/LongTextView.h"

namespace {
// Each view keeps its own family (the bytes view a monospaced one).
void SetPointSize(QWidget& view, qreal size) {
  QFont font = view.font();
  font.setPointSizeF(size);
  view.setFont(font);
}

// Opens the viewer over the owner window once `show` has put the value in;
// returns when it closes.
void ExecViewer(QWidget* owner, DataModule& dm, const QString& caption, const FieldContentBorder& border,
                const std::function<void(FieldContentDialog&)>& show) {
  FieldContentDialog viewer(owner ? owner->window() : nullptr, dm);
  viewer.SetBorderColor(border.color, border.opacity);
  viewer.tbShowFieldContent->SetCaption(caption);
  show(viewer);
  WindowPlacement::CentreOnScreen(viewer);
  viewer.exec();
}
}  // namespace

FieldContentDialog::FieldContentDialog(QWidget* owner, DataModule& dm) : QDialog(owner), FDm(dm) {
  setObjectName(QStringLiteral("frmShowedFieldContent"));
  resize(760, 480);
  setMinimumSize(760, 480);
  tbShowFieldContent = new TitleBar(this);
  tbShowFieldContent->setObjectName(QStringLiteral("tbShowFieldContent"));
  tbShowFieldContent->SetTitleBarHeight(thSmallHeight);
  tbShowFieldContent->SetCaptionAlignment(caCenter);
  tbShowFieldContent->SetSizeGripVisible(true);
  if (auto* ownerBar = owner ? owner->window()->findChild<TitleBar*>(QStringLiteral("tbTitleBar")) : nullptr) {
    tbShowFieldContent->SetFormColor(ownerBar->FormColor());
    tbShowFieldContent->SetFontColor(ownerBar->FontColor());
  }
  tbShowFieldContent->SetTitleBarEnabled(true);
  tbShowFieldContent->SetCanAdjustSize(true);

  auto* layout = new QVBoxLayout(this);
  const int side = tbShowFieldContent->SizedWidth();
  layout->setContentsMargins(side + 12, 6, side + 12, 6);
  mmoFieldContent = new LongTextView(this);
  mmoFieldContent->setObjectName(QStringLiteral("mmoFieldContent"));
  StylePatches::AddBorderRectangle(*mmoFieldContent, true);
  layout->addWidget(mmoFieldContent);
  lvFieldBytes = new HexDumpView(this);
  lvFieldBytes->setObjectName(QStringLiteral("lvFieldBytes"));
  StylePatches::AddBorderRectangle(*lvFieldBytes, true);
  lvFieldBytes->hide();
  layout->addWidget(lvFieldBytes);

  trabFieldContentFontSize = new TrackBar(tbShowFieldContent->StatusBar());
  trabFieldContentFontSize->setObjectName(QStringLiteral("trabFieldContentFontSize"));
  TrackBarExtension& size = trabFieldContentFontSize->Extension();
  size.SetMin(9);
  size.SetMax(42);
  size.SetValue(10);
  size.SetFrequency(1);
  size.SetTracking(true);
  size.SetDecimalPointDigit(dpdZero);
  size.SetPromptDirection(pdLeft);
  size.SetPromptText(QStringLiteral("字体大小"));
  size.SetPromptWidth(100);
  size.SetPercentVisible(false);
  QWidget* statusBar = tbShowFieldContent->StatusBar();
  if (!statusBar->layout()) new QHBoxLayout(statusBar);
  statusBar->layout()->setContentsMargins(110, 0, 0, 0);
  statusBar->layout()->addWidget(trabFieldContentFontSize);
  trabFieldContentFontSize->setFixedWidth(320);

  // The remembered size; a value that is not a number opens at the default.
  double stored = 16;
  try {
    stored = FDm.Settings().GetOption(QLatin1String(kFontSizeKey), 16);
  } catch (const std::exception&) {
  }
  SetPointSize(*mmoFieldContent, stored > 0 ? stored : 16);
  SetPointSize(*lvFieldBytes, stored > 0 ? stored : 16);
  connect(trabFieldContentFontSize, &TrackBar::OnTracking, this,
          &FieldContentDialog::trabFieldContentFontSizeTracking);
  // Setting the bar reports the size: one outside 9 to 42 is pulled to the
  // nearest bound, and that bound is stored back.
  size.SetValue(static_cast<float>(stored));
}

void FieldContentDialog::trabFieldContentFontSizeTracking() {
  const float size = trabFieldContentFontSize->Extension().Value();
  SetPointSize(*mmoFieldContent, size);
  SetPointSize(*lvFieldBytes, size);
  FDm.SetError_Str(QStringLiteral("在 TfrmShowedFieldContent.trabFieldContentFontSizeTracking 例程中, "));
  try {
    FDm.Settings().UpdateOption(QLatin1String(kFontSizeKey), QString::number(size));
  } catch (const std::exception& error) {
    FDm.ShowMessage(FDm.Error_Str() + QStringLiteral(" 保存字段内容窗体中 MEMO 的字体大小时发生错误! ") + QChar(13) +
                    QString::fromUtf8(error.what()));
  }
  FDm.SettingsQuery().Close();
}

void FieldContentDialog::SetBorderColor(const QColor& color, qreal opacity) {
  for (QWidget* view : {static_cast<QWidget*>(mmoFieldContent), static_cast<QWidget*>(lvFieldBytes)}) {
    BorderFrame* frame = StylePatches::AddBorderRectangle(*view, false);
    frame->SetStroke(color);
    frame->SetStrokeOpacity(opacity);
  }
}

void FieldContentDialog::ShowBytes(const QByteArray& bytes) {
  mmoFieldContent->hide();
  lvFieldBytes->SetBytes(bytes);
  lvFieldBytes->show();
}

void ShowFieldContent(QWidget* owner, DataModule& dm, const QString& caption, const QString& text,
                      const FieldContentBorder& border) {
  ExecViewer(owner, dm, caption, border,
             [&text](FieldContentDialog& viewer) { viewer.mmoFieldContent->SetContent(text); });
}

void ShowFieldContent(QWidget* owner, DataModule& dm, const QString& caption, const QByteArray& blob,
                      const FieldContentBorder& border) {
  ExecViewer(owner, dm, caption, border, [&blob](FieldContentDialog& viewer) { viewer.ShowBytes(blob); });
}
