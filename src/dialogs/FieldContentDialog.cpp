/*
 * Shows one field value as text, as a hex dump or as a picture, and in edit mode lets the user
 * change it or replace it with a file. ExecViewer sets up the dialog, has a callback put the value
 * in through ShowText, ShowBytes or EditValue, and returns what was saved, if anything. FIsBytes
 * tells which form the value has now, and saving, exporting and comparing go by it. In edit mode
 * FOpened keeps the original value and the save button is enabled only while the edited value
 * differs from it. The result goes back to the caller; writing it to the database is not done
 * here.
 */
#include "dialogs/FieldContentDialog.h"

#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "base/ImageSignature.h"
#include "data/DataModule.h"
#include "data/IUiPrompts.h"
#include "data/engine/SqlQuery.h"
#include "data/store/SettingsStore.h"
#include "kit/chrome/TitleBar.h"
#include "kit/chrome/WindowPlacement.h"
#include "kit/controls/TrackBar.h"
#include "kit/style/Scaling.h"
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
// returns when it closes, with the value "保存" answered in edit mode.
std::optional<SqlValue> ExecViewer(QWidget* owner, DataModule& dm, const QString& caption,
                                   const FieldContentBorder& border,
                                   const std::function<void(FieldContentDialog&)>& show) {
  FieldContentDialog viewer(owner ? owner->window() : nullptr, dm);
  viewer.SetBorderColor(border.color, border.opacity);
  viewer.tbShowFieldContent->SetCaption(caption);
  if (owner) viewer.SetContentScale(Scaling::ScaleAt(*owner));
  show(viewer);
  // Comes after `show`, because ShowBytes may have widened the window to fit the dump.
  WindowPlacement::CentreOnScreen(viewer);
  viewer.exec();
  return viewer.SavedValue();
}

// The editor's text as a value holds it. The editor turns every kind of line
// break into a paragraph break, and its plain text also turns no-break spaces
// into blanks; the raw text keeps them, and the breaks become `lineBreak`.
QString EditorText(const QPlainTextEdit& editor, const QString& lineBreak) {
  QString text = editor.document()->toRawText();
  text.replace(QChar::ParagraphSeparator, lineBreak);
  return text;
}

// Two NULLs are equal whatever else they hold, and NULL differs from an empty text. Bytes and text
// with the same content differ as well, so importing a file into a text field counts as a change.
bool SameValue(const SqlValue& a, const SqlValue& b) {
  if (a.isNull || b.isNull) return a.isNull == b.isNull;
  return a.isBlob == b.isBlob && a.bytes == b.bytes;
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
  // Takes the colours of the owner window's title bar if it has one under the name that
  // DialogChrome gives; otherwise the bar keeps its own.
  if (auto* ownerBar = owner ? owner->window()->findChild<TitleBar*>(QStringLiteral("tbTitleBar")) : nullptr) {
    tbShowFieldContent->SetFormColor(ownerBar->FormColor());
    tbShowFieldContent->SetFontColor(ownerBar->FontColor());
  }
  tbShowFieldContent->SetTitleBarEnabled(true);
  tbShowFieldContent->SetCanAdjustSize(true);

  // The title bar must exist first: the views take their side margins from it, and the status bar
  // is a part of it. Both calls must precede ApplyFontSize and the connection below, which use the
  // views and the size bar.
  BuildValueViews();
  BuildStatusBar();

  // The remembered size; a value that is not a number opens at the default.
  double stored = 16;
  // Settings that cannot be read must not keep the value from being shown, so a failure leaves the
  // size at 16.
  try {
    stored = FDm.Settings().GetOption(QLatin1String(kFontSizeKey), 16);
  } catch (const std::exception&) {
  }
  // A font's point size has to be above 0, so a stored zero or negative number is not passed on.
  ApplyFontSize(stored > 0 ? stored : 16);
  connect(trabFieldContentFontSize, &TrackBar::OnTracking, this,
          &FieldContentDialog::trabFieldContentFontSizeTracking);
  // Setting the bar reports the size: one outside 9 to 42 is pulled to the
  // nearest bound, and that bound is stored back.
  trabFieldContentFontSize->Extension().SetValue(static_cast<float>(stored));
}

// The text view, and for bytes the dump and the image page with the bar
// that switches between them (shown for a picture only).
void FieldContentDialog::BuildValueViews() {
  // All the views sit in one layout one below the other, and hiding decides which of them takes
  // the space. The read-only text view is the one visible at the start, so ShowText has nothing to
  // switch.
  auto* layout = new QVBoxLayout(this);
  const int side = tbShowFieldContent->SizedWidth();
  layout->setContentsMargins(side + 12, 6, side + 12, 6);
  mmoFieldContent = new LongTextView(this);
  mmoFieldContent->setObjectName(QStringLiteral("mmoFieldContent"));
  StylePatches::AddBorderRectangle(*mmoFieldContent, true);
  layout->addWidget(mmoFieldContent);
  mmoFieldContentEdit = new QPlainTextEdit(this);
  mmoFieldContentEdit->setObjectName(QStringLiteral("mmoFieldContentEdit"));
  StylePatches::AddBorderRectangle(*mmoFieldContentEdit, true);
  mmoFieldContentEdit->hide();
  layout->addWidget(mmoFieldContentEdit);
  tbFieldBytesPages = new QTabBar(this);
  tbFieldBytesPages->setObjectName(QStringLiteral("tbFieldBytesPages"));
  tbFieldBytesPages->setDocumentMode(true);
  tbFieldBytesPages->setExpanding(false);
  tbFieldBytesPages->addTab(QStringLiteral("十六进制"));
  tbFieldBytesPages->hide();
  layout->addWidget(tbFieldBytesPages);
  lvFieldBytes = new HexDumpView(this);
  lvFieldBytes->setObjectName(QStringLiteral("lvFieldBytes"));
  StylePatches::AddBorderRectangle(*lvFieldBytes, true);
  lvFieldBytes->hide();
  layout->addWidget(lvFieldBytes);
  sbxFieldImage = new QScrollArea(this);
  sbxFieldImage->setObjectName(QStringLiteral("sbxFieldImage"));
  sbxFieldImage->setAlignment(Qt::AlignCenter);
  imgFieldImage = new QLabel(sbxFieldImage);
  imgFieldImage->setObjectName(QStringLiteral("imgFieldImage"));
  sbxFieldImage->setWidget(imgFieldImage);
  StylePatches::AddBorderRectangle(*sbxFieldImage, true);
  sbxFieldImage->hide();
  layout->addWidget(sbxFieldImage);
  // Connected last on purpose: adding the first tab makes it current and sends the signal, and
  // ShowPage would then use the dump and the picture area before they are made.
  connect(tbFieldBytesPages, &QTabBar::currentChanged, this, &FieldContentDialog::ShowPage);
}

// The font-size bar and the buttons in the title bar's status bar.
void FieldContentDialog::BuildStatusBar() {
  trabFieldContentFontSize = new TrackBar(tbShowFieldContent->StatusBar());
  trabFieldContentFontSize->setObjectName(QStringLiteral("trabFieldContentFontSize"));
  TrackBarExtension& size = trabFieldContentFontSize->Extension();
  size.SetMin(9);
  size.SetMax(42);
  // The tracking handler is connected later in the constructor, so this starting value is not
  // written to the settings.
  size.SetValue(10);
  size.SetFrequency(1);
  size.SetTracking(true);
  size.SetDecimalPointDigit(dpdZero);
  size.SetPromptDirection(pdLeft);
  size.SetPromptText(QStringLiteral("字体大小"));
  size.SetPromptWidth(100);
  size.SetPercentVisible(false);
  QWidget* statusBar = tbShowFieldContent->StatusBar();
  // A widget can hold only one layout, so a new one is made just when the status bar has none.
  if (!statusBar->layout()) new QHBoxLayout(statusBar);
  statusBar->layout()->setContentsMargins(110, 0, 0, 0);
  statusBar->layout()->addWidget(trabFieldContentFontSize);
  trabFieldContentFontSize->setFixedWidth(320);
  statusBar->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding));
  sbtnSaveFieldContent = new QPushButton(QStringLiteral("另存为…"), statusBar);
  sbtnSaveFieldContent->setObjectName(QStringLiteral("sbtnSaveFieldContent"));
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one of
  // them.
  sbtnSaveFieldContent->setAutoDefault(false);
  statusBar->layout()->addWidget(sbtnSaveFieldContent);
  connect(sbtnSaveFieldContent, &QPushButton::clicked, this, &FieldContentDialog::sbtnSaveFieldContentClick);
  // The editing buttons start hidden; EditValue shows them and hides the save-as button in their
  // place.
  const auto addEditButton = [statusBar](const QString& name, const QString& text) {
    auto* button = new QPushButton(text, statusBar);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->hide();
    statusBar->layout()->addWidget(button);
    return button;
  };
  sbtnImportFieldContent = addEditButton(QStringLiteral("sbtnImportFieldContent"), QStringLiteral("导入文件…"));
  sbtnExportFieldContent = addEditButton(QStringLiteral("sbtnExportFieldContent"), QStringLiteral("导出文件…"));
  sbtnApplyFieldContent = addEditButton(QStringLiteral("sbtnApplyFieldContent"), QStringLiteral("保存"));
  connect(sbtnImportFieldContent, &QPushButton::clicked, this, &FieldContentDialog::sbtnImportFieldContentClick);
  connect(sbtnExportFieldContent, &QPushButton::clicked, this, &FieldContentDialog::sbtnExportFieldContentClick);
  connect(sbtnApplyFieldContent, &QPushButton::clicked, this, &FieldContentDialog::sbtnApplyFieldContentClick);
}

// The views change first, so the new size shows even when storing it fails. The number stored is
// the bar's own, without the window's scale.
void FieldContentDialog::trabFieldContentFontSizeTracking() {
  const float size = trabFieldContentFontSize->Extension().Value();
  ApplyFontSize(size);
  FDm.SetError_Str(QStringLiteral("在 TfrmShowedFieldContent.trabFieldContentFontSizeTracking 例程中, "));
  try {
    FDm.Settings().UpdateOption(QLatin1String(kFontSizeKey), QString::number(size));
  } catch (const std::exception& error) {
    FDm.ShowMessage(FDm.Error_Str() + QStringLiteral(" 保存字段内容窗体中 MEMO 的字体大小时发生错误! ") + QChar(13) +
                    QString::fromUtf8(error.what()));
  }
  // Outside the try block, so the settings query is closed after a failure too.
  FDm.SettingsQuery().Close();
}

// Colours the frames of all four views, because ExecViewer calls this before it is known which of
// them the value will use.
void FieldContentDialog::SetBorderColor(const QColor& color, qreal opacity) {
  for (QWidget* view : {static_cast<QWidget*>(mmoFieldContent), static_cast<QWidget*>(mmoFieldContentEdit),
                        static_cast<QWidget*>(lvFieldBytes), static_cast<QWidget*>(sbxFieldImage)}) {
    BorderFrame* frame = StylePatches::AddBorderRectangle(*view, false);
    frame->SetStroke(color);
    frame->SetStrokeOpacity(opacity);
  }
}

// `size` is the unscaled size of the bar: 16 at a scale of 1.5 gives the views a font of 24
// points.
void FieldContentDialog::ApplyFontSize(qreal size) {
  SetPointSize(*mmoFieldContent, size * FScale);
  SetPointSize(*mmoFieldContentEdit, size * FScale);
  SetPointSize(*lvFieldBytes, size * FScale);
}

void FieldContentDialog::SetContentScale(qreal scale) {
  scale = Scaling::Bounded(scale);
  if (scale == FScale) return;
  FScale = scale;
  // Starts again from the bar's value and not from the fonts in use, so repeated changes of scale
  // do not multiply up.
  ApplyFontSize(trabFieldContentFontSize->Extension().Value());
}

void FieldContentDialog::ShowText(const QString& text) {
  FText = text;
  FIsBytes = false;
  mmoFieldContent->SetContent(text);
}

// Runs for a value just opened and again for each imported file, so it first clears away what the
// previous value left: the text views, the picture and its tab. From here on the value counts as
// bytes, even if it was opened as text.
void FieldContentDialog::ShowBytes(const QByteArray& bytes) {
  FBytes = bytes;
  FIsBytes = true;
  mmoFieldContent->hide();
  mmoFieldContentEdit->hide();
  RemoveImagePage();
  lvFieldBytes->SetBytes(bytes);
  lvFieldBytes->show();
  const QMargins margins = layout()->contentsMargins();
  // The window is widened to fit a whole line of the dump but not made narrower. With margins of
  // 20 on both sides, a line of 800 turns a width of 760 into 840, while a line of 600 leaves it
  // at 760.
  resize(std::max(width(), margins.left() + lvFieldBytes->WholeLineWidth() + margins.right()), height());
  AddImagePage(bytes);
}

// The picture page appears only when the signature is recognised and the data can also be decoded.
// Otherwise the dump stands alone and FImageFormat stays empty, so WriteToFile offers no picture
// type.
void FieldContentDialog::AddImagePage(const QByteArray& bytes) {
  const QByteArray format = ImageSignature::FormatOf(bytes);
  if (format.isEmpty()) return;
  QImage image;
  if (!image.loadFromData(bytes, format.constData())) return;
  FImageFormat = format;
  imgFieldImage->setPixmap(QPixmap::fromImage(image));
  // A scroll area does not resize its widget by default, so the label has to take the picture's
  // size itself.
  imgFieldImage->adjustSize();
  tbFieldBytesPages->addTab(QStringLiteral("图片"));
  tbFieldBytesPages->show();
}

void FieldContentDialog::RemoveImagePage() {
  // Going back to the first tab while the picture is open sends the signal that makes ShowPage
  // hide it. This is done before the tab is removed.
  tbFieldBytesPages->setCurrentIndex(0);
  while (tbFieldBytesPages->count() > 1) tbFieldBytesPages->removeTab(1);
  tbFieldBytesPages->hide();
  imgFieldImage->clear();
  FImageFormat.clear();
}

// Page 0 is the dump and page 1 the picture, in the order in which the tabs are added.
void FieldContentDialog::ShowPage(int page) {
  lvFieldBytes->setVisible(page == 0);
  sbxFieldImage->setVisible(page == 1);
}

void FieldContentDialog::EditValue(const SqlValue& value) {
  FOpened = value;
  sbtnSaveFieldContent->hide();
  for (QPushButton* button : {sbtnImportFieldContent, sbtnExportFieldContent, sbtnApplyFieldContent}) button->show();
  // A NULL goes to the text editor even when it is marked as bytes. It can be left as it is, typed
  // over or replaced by a file.
  if (value.isBlob && !value.isNull) {
    ShowBytes(value.bytes);
  } else {
    FIsBytes = false;
    mmoFieldContent->hide();
    const QString text = QString::fromUtf8(value.bytes);
    // One CRLF anywhere selects CRLF for the whole text: once edited, "a\r\nb\nc" is read back
    // with CRLF at both breaks. An unedited text is not affected, since EditedValue then returns
    // the original.
    if (text.contains(QLatin1String("\r\n"))) FLineBreak = QStringLiteral("\r\n");
    mmoFieldContentEdit->setPlainText(text);
    mmoFieldContentEdit->show();
    mmoFieldContentEdit->setFocus();
    // Read back from the editor instead of taken from `text`, because the editor changes line
    // breaks; a comparison with the source could report an edit nobody made.
    FLoadedText = EditorText(*mmoFieldContentEdit, FLineBreak);
    FLoadedCharacters = mmoFieldContentEdit->document()->characterCount();
    // Connected after the text and both comparison values are set, so that loading is not taken
    // for an edit.
    connect(mmoFieldContentEdit, &QPlainTextEdit::textChanged, this, &FieldContentDialog::UpdateApplyEnabled);
  }
  UpdateApplyEnabled();
}

// Compares with the loaded state and not with a modified flag, so typing a letter and deleting it
// again counts as unedited. Changing "abc" to "abd" keeps the count, and the comparison of the
// texts finds it.
bool FieldContentDialog::TextEdited() const {
  // Most edits change the length, which is known without building the text.
  return mmoFieldContentEdit->document()->characterCount() != FLoadedCharacters ||
         EditorText(*mmoFieldContentEdit, FLineBreak) != FLoadedText;
}

SqlValue FieldContentDialog::EditedValue() const {
  if (FIsBytes) return {false, true, FBytes};
  // Returning the original keeps a NULL a NULL, and keeps bytes that are not valid UTF-8 from
  // being altered by decoding and encoding. Clearing what was typed into a NULL gives the NULL
  // back too.
  if (!TextEdited()) return FOpened;
  return {false, false, EditorText(*mmoFieldContentEdit, FLineBreak).toUtf8()};
}

void FieldContentDialog::UpdateApplyEnabled() {
  sbtnApplyFieldContent->setEnabled(!SameValue(EditedValue(), FOpened));
}

void FieldContentDialog::sbtnImportFieldContentClick() {
  const QString path =
      FDm.Prompts().OpenFileName(QStringLiteral("导入文件"), QString(), QStringLiteral("所有文件 (*)"));
  if (path.isEmpty()) return;
  QFile file(path);
  QByteArray bytes;
  if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  // Checked once for both steps: the error is set when opening fails as well as when reading
  // breaks off. Either way the value on screen is left as it was.
  if (file.error() != QFileDevice::NoError) {
    FDm.ShowMessage(QStringLiteral(" 从文件 ") + path + QStringLiteral(" 导入字段内容时发生错误! ") + QChar(13) +
                    file.errorString());
    return;
  }
  ShowBytes(bytes);
  // ShowBytes does not touch the text editor, so no textChanged signal would update the save
  // button.
  UpdateApplyEnabled();
}

// Exports the value as it stands in the editor, including changes not saved yet.
void FieldContentDialog::sbtnExportFieldContentClick() {
  WriteToFile(QStringLiteral("导出文件"), EditedValue().bytes);
}

void FieldContentDialog::sbtnApplyFieldContentClick() {
  const SqlValue value = EditedValue();
  if (SameValue(value, FOpened)) return;
  // ExecViewer hands this on as the result. Closing the dialog in another way leaves it unset,
  // which the caller sees as no change.
  FSaved = value;
  accept();
}

void FieldContentDialog::sbtnSaveFieldContentClick() {
  WriteToFile(QStringLiteral("另存为"), FIsBytes ? FBytes : FText.toUtf8());
}

// `data` is written as it is; FIsBytes and FImageFormat only choose the file types offered. A
// decoded picture of format "jpeg" is offered as *.jpg, others under their format name.
void FieldContentDialog::WriteToFile(const QString& title, const QByteArray& data) {
  QString filter = QStringLiteral("所有文件 (*)");
  if (!FIsBytes) filter.prepend(QStringLiteral("文本文件 (*.txt);;"));
  else if (!FImageFormat.isEmpty())
    filter.prepend(QStringLiteral("图片 (*.%1);;").arg(FImageFormat == "jpeg" ? QStringLiteral("jpg")
                                                                              : QString::fromLatin1(FImageFormat)));
  const QString path = FDm.Prompts().SaveFileName(title, QString(), filter);
  if (path.isEmpty()) return;
  // QSaveFile writes to a temporary file and replaces the target on commit, so a failed or short
  // write leaves an existing file unchanged. Empty data passes the check, as 0 bytes written equal
  // its size, and gives an empty file.
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit()) return;
  FDm.ShowMessage(QStringLiteral(" 保存字段内容到文件 ") + path + QStringLiteral(" 时发生错误! ") + QChar(13) +
                  file.errorString());
}

// The callback may hold `text` by reference, since ExecViewer returns only after the dialog has
// closed. The result is dropped, because the save button stays hidden in this mode.
void ShowFieldContent(QWidget* owner, DataModule& dm, const QString& caption, const QString& text,
                      const FieldContentBorder& border) {
  ExecViewer(owner, dm, caption, border,
             [&text](FieldContentDialog& viewer) { viewer.ShowText(text); });
}

void ShowFieldContent(QWidget* owner, DataModule& dm, const QString& caption, const QByteArray& blob,
                      const FieldContentBorder& border) {
  ExecViewer(owner, dm, caption, border, [&blob](FieldContentDialog& viewer) { viewer.ShowBytes(blob); });
}

// Answers nothing unless a changed value was saved, so a result always differs from `value`.
std::optional<SqlValue> EditFieldContent(QWidget* owner, DataModule& dm, const QString& caption,
                                         const SqlValue& value, const FieldContentBorder& border) {
  return ExecViewer(owner, dm, caption, border, [&value](FieldContentDialog& viewer) { viewer.EditValue(value); });
}
