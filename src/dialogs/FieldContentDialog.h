#pragma once
// The field content viewer: a cell's whole value in a read-only, resizable
// window (text as it is, bytes as a hexadecimal dump, and a picture value
// also as its image), with a font-size bar whose size is remembered and a
// button that saves the value to a file.
#include <QByteArray>
#include <QColor>
#include <QDialog>
#include <QString>

class QLabel;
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

  TitleBar* tbShowFieldContent = nullptr;
  LongTextView* mmoFieldContent = nullptr;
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

 private:
  void BuildValueViews();
  void BuildStatusBar();
  void trabFieldContentFontSizeTracking();
  void sbtnSaveFieldContentClick();
  void ShowPage(int page);
  void ApplyFontSize(qreal size);
  // Adds the image page when the bytes are a picture that decodes.
  void AddImagePage(const QByteArray& bytes);

  DataModule& FDm;
  qreal FScale = 1;
  // The value shown, as the file "另存为…" writes.
  QString FText;
  QByteArray FBytes;
  bool FIsBytes = false;
  // The picture format of the bytes ("png", ...), empty for other values.
  QByteArray FImageFormat;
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
