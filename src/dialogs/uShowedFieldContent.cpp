/*
 * Shows one value in a modal window, either as text or as a hexadecimal dump, at a font size that
 * is stored in the settings. Both views are built at the start with the bytes view hidden, and
 * ShowBytes swaps them. The two ShowFieldContent overloads differ only in the step that loads the
 * value; ExecViewer does the rest around it. The size bar drives both views through one handler,
 * which also saves each reported size.
 */
#include "dialogs/uShowedFieldContent.h"

#include <QVBoxLayout>
#include <functional>

#include "data/SettingsStore.h"
#include "data/SqlQuery.h"
#include "data/udmFMX.h"
#include "kit/HexDumpView.h"
#include "kit/LongTextView.h"
#include "kit/QVTitleBar.h"
#include "kit/QVTrackBar.h"
#include "kit/QVUtils.h"
#include "kit/StylePatches.h"

namespace {
// Each view keeps its own family (the bytes view a monospaced one).
void SetPointSize(QWidget& view, qreal size) {
  QFont font = view.font();
  font.setPointSizeF(size);
  view.setFont(font);
}

// Opens the viewer over the owner window once `show` has put the value in;
// returns when it closes.
void ExecViewer(QWidget* owner, TdmFMX& dm, const QString& caption, const TFieldContentBorder& border,
                const std::function<void(TfrmShowedFieldContent&)>& show) {
  // The viewer lives on the stack and is gone when exec returns, so `show` has to load the value
  // before that and nothing may keep a pointer to the viewer.
  TfrmShowedFieldContent viewer(owner ? owner->window() : nullptr, dm);
  viewer.SetBorderColor(border.color, border.opacity);
  viewer.tbShowFieldContent->SetCaption(caption);
  show(viewer);
  QVUtils::CentreOnScreen(viewer);
  viewer.exec();
}
}  // namespace

TfrmShowedFieldContent::TfrmShowedFieldContent(QWidget* owner, TdmFMX& dm) : QDialog(owner), FDm(dm) {
  setObjectName(QStringLiteral("frmShowedFieldContent"));
  resize(760, 480);
  // The minimum equals the opening size, so the window can grow but not shrink below it.
  setMinimumSize(760, 480);
  tbShowFieldContent = new TQVTitleBar(this);
  tbShowFieldContent->setObjectName(QStringLiteral("tbShowFieldContent"));
  tbShowFieldContent->SetTitleBarHeight(thSmallHeight);
  tbShowFieldContent->SetCaptionAlignment(caCenter);
  tbShowFieldContent->SetSizeGripVisible(true);
  // The owner's main bar is looked up by name to copy its colours; if there is none, this bar
  // keeps its own.
  if (auto* ownerBar = owner ? owner->window()->findChild<TQVTitleBar*>(QStringLiteral("tbTitleBar")) : nullptr) {
    tbShowFieldContent->SetFormColor(ownerBar->FormColor());
    tbShowFieldContent->SetFontColor(ownerBar->FontColor());
  }
  tbShowFieldContent->SetTitleBarEnabled(true);
  tbShowFieldContent->SetCanAdjustSize(true);

  auto* layout = new QVBoxLayout(this);
  const int side = tbShowFieldContent->SizedWidth();
  layout->setContentsMargins(side + 12, 6, side + 12, 6);
  mmoFieldContent = new TLongTextView(this);
  mmoFieldContent->setObjectName(QStringLiteral("mmoFieldContent"));
  StylePatches::AddBorderRectangle(*mmoFieldContent, true);
  layout->addWidget(mmoFieldContent);
  lvFieldBytes = new THexDumpView(this);
  lvFieldBytes->setObjectName(QStringLiteral("lvFieldBytes"));
  StylePatches::AddBorderRectangle(*lvFieldBytes, true);
  lvFieldBytes->hide();
  layout->addWidget(lvFieldBytes);

  trabFieldContentFontSize = new TQVTrackBar(tbShowFieldContent->StatusBar());
  trabFieldContentFontSize->setObjectName(QStringLiteral("trabFieldContentFontSize"));
  TQVExtention& size = trabFieldContentFontSize->Extention();
  size.SetMin(9);
  size.SetMax(42);
  // This starting value is set before the tracking signal is connected, so it does not overwrite
  // the stored size.
  size.SetValue(10);
  size.SetFrequency(1);
  size.SetTracking(true);
  size.SetDecimaPointlDigit(dpdZero);
  size.SetPromptDirection(pdLeft);
  size.SetPromptText(QStringLiteral("字体大小"));
  size.SetPromptWidth(100);
  size.SetPercentVisible(false);
  QWidget* statusBar = tbShowFieldContent->StatusBar();
  // A widget can hold only one layout, so one that is already on the status bar is reused.
  if (!statusBar->layout()) new QHBoxLayout(statusBar);
  statusBar->layout()->setContentsMargins(110, 0, 0, 0);
  statusBar->layout()->addWidget(trabFieldContentFontSize);
  trabFieldContentFontSize->setFixedWidth(320);

  // The remembered size; a value that is not a number opens at the default.
  double stored = 16;
  // A failed read is not reported: `stored` keeps its 16 and the viewer opens all the same.
  try {
    stored = FDm.Settings().GetOption(QLatin1String(kFontSizeKey), 16);
  } catch (const std::exception&) {
  }
  // QFont needs a point size above zero, so a stored 0 or a negative number gives 16 here, until
  // the bar below reports its own value.
  SetPointSize(*mmoFieldContent, stored > 0 ? stored : 16);
  SetPointSize(*lvFieldBytes, stored > 0 ? stored : 16);
  connect(trabFieldContentFontSize, &TQVTrackBar::OnTracking, this,
          &TfrmShowedFieldContent::trabFieldContentFontSizeTracking);
  // Setting the bar reports the size: one outside 9 to 42 is pulled to the
  // nearest bound, and that bound is stored back.
  size.SetValue(static_cast<float>(stored));
}

// Applies the bar's value to both views, including the hidden one, and then saves it. A failed
// save shows a message but leaves the new size on screen. With tracking on, dragging the bar can
// save many times in a row.
void TfrmShowedFieldContent::trabFieldContentFontSizeTracking() {
  const float size = trabFieldContentFontSize->Extention().Value();
  SetPointSize(*mmoFieldContent, size);
  SetPointSize(*lvFieldBytes, size);
  // The prefix has to be in place before the try block, since the handler builds its message from
  // Error_Str.
  FDm.SetError_Str(QStringLiteral("在 TfrmShowedFieldContent.trabFieldContentFontSizeTracking 例程中, "));
  try {
    FDm.Settings().UpdateOption(QLatin1String(kFontSizeKey), QString::number(size));
  } catch (const std::exception& error) {
    FDm.ShowMessage(FDm.Error_Str() + QStringLiteral(" 保存字段内容窗体中 MEMO 的字体大小时发生错误! ") + QChar(13) +
                    QString::fromUtf8(error.what()));
  }
  // Placed after the try block so that the settings query is closed whether the save succeeded or
  // failed.
  FDm.SettingsQuery().Close();
}

// Colours the frames of both views, so the call works before it is known which of them will be
// shown.
void TfrmShowedFieldContent::SetBorderColor(const QColor& color, qreal opacity) {
  for (QWidget* view : {static_cast<QWidget*>(mmoFieldContent), static_cast<QWidget*>(lvFieldBytes)}) {
    TBorderFrame* frame = StylePatches::AddBorderRectangle(*view, false);
    frame->SetStroke(color);
    frame->SetStrokeOpacity(opacity);
  }
}

// Switches from the text view to the bytes view. Nothing switches back, as each viewer shows a
// single value.
void TfrmShowedFieldContent::ShowBytes(const QByteArray& bytes) {
  mmoFieldContent->hide();
  lvFieldBytes->SetBytes(bytes);
  lvFieldBytes->show();
}

void ShowFieldContent(QWidget* owner, TdmFMX& dm, const QString& caption, const QString& text,
                      const TFieldContentBorder& border) {
  // Capturing by reference is enough, because ExecViewer calls the function before it returns.
  ExecViewer(owner, dm, caption, border,
             [&text](TfrmShowedFieldContent& viewer) { viewer.mmoFieldContent->SetContent(text); });
}

void ShowFieldContent(QWidget* owner, TdmFMX& dm, const QString& caption, const QByteArray& blob,
                      const TFieldContentBorder& border) {
  ExecViewer(owner, dm, caption, border, [&blob](TfrmShowedFieldContent& viewer) { viewer.ShowBytes(blob); });
}
