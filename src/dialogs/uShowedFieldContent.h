#pragma once
// The field content viewer: a cell's whole value in a read-only, resizable
// window (text as it is, bytes as a hexadecimal dump), with a font-size bar
// whose size is remembered.
#include <QDialog>

class QByteArray;
class TLongTextView;
class TQVTitleBar;
class TQVTrackBar;
class TdmFMX;

class TfrmShowedFieldContent : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* kFontSizeKey = "SHOWEDFIELDCONTENT_FONTSIZE";
  TfrmShowedFieldContent(QWidget* owner, TdmFMX& dm);

  TQVTitleBar* tbShowFieldContent = nullptr;
  TLongTextView* mmoFieldContent = nullptr;
  TQVTrackBar* trabFieldContentFontSize = nullptr;

 private:
  void trabFieldContentFontSizeTracking();
  TdmFMX& FDm;
};

// Shows the text in the viewer over the owner window; returns when it closes.
void ShowFieldContent(QWidget* owner, TdmFMX& dm, const QString& caption, const QString& text);
// Shows the bytes as a hexadecimal dump (QVUtils::HexDump) in the viewer.
void ShowFieldContent(QWidget* owner, TdmFMX& dm, const QString& caption, const QByteArray& blob);
