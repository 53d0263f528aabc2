#pragma once
// The field content viewer: a cell's whole value in a read-only, resizable
// window (text as it is, bytes as a hexadecimal dump, and a picture value
// also as its image), with a font-size bar whose size is remembered and a
// button that saves the value to a file. In edit mode a text is edited in
// place, bytes are replaced by a file's, and "保存" answers the new value.
#include <QByteArray>
#include <QColor>
#include <QDialog>
#include <QString>
#include <optional>

#include "data/engine/SqlQuery.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabBar;
class HexDumpView;
class LongTextView;
class TitleBar;
class TrackBar;
class DataModule;

class FieldContentDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* kFontSizeKey = "SHOWEDFIELDCONTENT_FONTSIZE";
  FieldContentDialog(QWidget* owner, DataModule& dm);
  // The line around the value, in the colour of the view that opened it.
  void SetBorderColor(const QColor& color, qreal opacity);
  // The content scale of the view that opened the viewer: the value's font
  // is the chosen size times this factor.
  void SetContentScale(qreal scale);
  // Shows the text in mmoFieldContent.
  void ShowText(const QString& text);
  // Shows bytes in lvFieldBytes in place of the text view, widening the
  // viewer to a whole line of the dump; a picture value also gets the page
  // imgFieldImage.
  void ShowBytes(const QByteArray& bytes);
  // Edit mode: a text (a NULL as an empty one) in mmoFieldContentEdit, bytes
  // as their dump; "导入文件…", "导出文件…" and "保存" take the place of
  // "另存为…".
  void EditValue(const SqlValue& value);
  // The value "保存" closed the viewer with; empty until then.
  const std::optional<SqlValue>& SavedValue() const { return FSaved; }

  TitleBar* tbShowFieldContent = nullptr;
  LongTextView* mmoFieldContent = nullptr;
  // The editable text of edit mode; hidden otherwise.
  QPlainTextEdit* mmoFieldContentEdit = nullptr;
  // Pages of a picture value: its dump and its image; hidden otherwise.
  QTabBar* tbFieldBytesPages = nullptr;
  // Hidden unless the value is bytes.
  HexDumpView* lvFieldBytes = nullptr;
  // The image of a picture value, on its own page.
  QScrollArea* sbxFieldImage = nullptr;
  QLabel* imgFieldImage = nullptr;
  TrackBar* trabFieldContentFontSize = nullptr;
  // "另存为…": writes the whole value to a file.
  QPushButton* sbtnSaveFieldContent = nullptr;
  // Edit mode only: "导入文件…" replaces the value with a file's bytes,
  // "导出文件…" writes the value as it now is to a file, "保存" is enabled
  // while the value differs from the one opened.
  QPushButton* sbtnImportFieldContent = nullptr;
  QPushButton* sbtnExportFieldContent = nullptr;
  QPushButton* sbtnApplyFieldContent = nullptr;

 private:
  void BuildValueViews();
  void BuildStatusBar();
  void trabFieldContentFontSizeTracking();
  void sbtnSaveFieldContentClick();
  void sbtnImportFieldContentClick();
  void sbtnExportFieldContentClick();
  void sbtnApplyFieldContentClick();
  // Asks for a file under `title` and writes `data` to it.
  void WriteToFile(const QString& title, const QByteArray& data);
  void ShowPage(int page);
  void ApplyFontSize(qreal size);
  // Adds the image page when the bytes are a picture that decodes.
  void AddImagePage(const QByteArray& bytes);
  // Drops the image page of bytes shown before.
  void RemoveImagePage();
  // The value as edited so far: the one opened while its text is untouched.
  SqlValue EditedValue() const;
  bool TextEdited() const;
  void UpdateApplyEnabled();

  DataModule& FDm;
  qreal FScale = 1;
  // The value shown, as the file "另存为…" writes.
  QString FText;
  QByteArray FBytes;
  bool FIsBytes = false;
  // The picture format of the bytes ("png", ...), empty for other values.
  QByteArray FImageFormat;
  // Edit mode: the value opened, the editor's text as it was loaded (it
  // differs from the value in line breaks), and the value "保存" answered.
  SqlValue FOpened;
  QString FLoadedText;
  int FLoadedCharacters = 0;
  // How the lines of the opened text end: "\r\n" when they did so in the value.
  QString FLineBreak = QStringLiteral("\n");
  std::optional<SqlValue> FSaved;
};

// How the viewer's value is framed: the opening view's border colour.
struct FieldContentBorder {
  QColor color = Qt::white;
  qreal opacity = 1;
};

// Shows the text in the viewer over the owner window; returns when it closes.
void ShowFieldContent(QWidget* owner, DataModule& dm, const QString& caption, const QString& text,
                      const FieldContentBorder& border = {});
// Shows the bytes as a hexadecimal dump (Hex::HexDump) in the viewer,
// each line built only when it is shown.
void ShowFieldContent(QWidget* owner, DataModule& dm, const QString& caption, const QByteArray& blob,
                      const FieldContentBorder& border = {});

// Opens the viewer on a table cell's value for editing: a text in an editable
// multi-line editor, bytes as the dump, with "导入文件…" (replace the value with
// a file's bytes) and "导出文件…" (write the value to a file); "保存" closes the
// viewer and answers the new value; closing it any other way answers nothing.
std::optional<SqlValue> EditFieldContent(QWidget* owner, DataModule& dm, const QString& caption,
                                         const SqlValue& value, const FieldContentBorder& border = {});
