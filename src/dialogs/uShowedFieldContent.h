#pragma once
// The field content viewer: a cell's whole text in a read-only, resizable
// window, with a font-size bar whose size is remembered.
#include <QDialog>

class QPlainTextEdit;
class TQVTitleBar;
class TQVTrackBar;
class TdmFMX;

class TfrmShowedFieldContent : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* kFontSizeKey = "SHOWEDFIELDCONTENT_FONTSIZE";
  TfrmShowedFieldContent(QWidget* owner, TdmFMX& dm);

  TQVTitleBar* tbShowFieldContent = nullptr;
  QPlainTextEdit* mmoFieldContent = nullptr;
  TQVTrackBar* trabFieldContentFontSize = nullptr;

 private:
  void trabFieldContentFontSizeTracking();
  TdmFMX& FDm;
};

// Shows the text in the viewer over the owner window; returns when it closes.
void ShowFieldContent(QWidget* owner, TdmFMX& dm, const QString& caption, const QString& text);
