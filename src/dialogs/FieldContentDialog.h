#pragma once
// The field content viewer: a cell's whole value in a read-only, resizable
// window (text as it is, bytes as a hexadecimal dump), with a font-size bar
// whose size is remembered.
#include <QColor>
#include <QDialog>

class QByteArray;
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
  // Shows bytes in lvFieldBytes in place of the text view.
  void ShowBytes(const QByteArray& bytes);

  TitleBar* tbShowFieldContent = nullptr;
  LongTextView* mmoFieldContent = nullptr;
  // Hidden unless the value is bytes.
  HexDumpView* lvFieldBytes = nullptr;
  TrackBar* trabFieldContentFontSize = nullptr;

 private:
  void trabFieldContentFontSizeTracking();
  DataModule& FDm;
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
