#pragma once
// The input box: a small modal dialog asking for one line of text (a new
// table name, say). OK hands the trimmed text to a callback and refuses an
// empty one; Cancel hands an empty text; Escape or closing the window ends
// it without a call.
#include <QDialog>
#include <QRgb>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class StyleBook;
class TitleBar;

// What the box shows and how.
struct InputBoxParams {
  QString Caption;
  QString Prompt;   // the label left of the input line
  QString Default;  // the input line's first text
  // Scale of the content and of the window; 1 is 600 by 180.
  float FormScale = 1.0f;
  QRgb FormColor = 0xFF077568;  // title bar and window
  // The window's style; none leaves it to the owner's.
  const ::StyleBook* StyleBook = nullptr;  // not owned
  QRgb FontColor = 0xFFFFFFFF;  // title bar text and the input line's border

  explicit InputBoxParams(const QString& caption) { InitValue(caption); }
  // Back to an empty prompt and default text, scale 1 and no style book;
  // the colours stay as they are.
  void InitValue(const QString& caption);
};

// Receives the modal result (InputBoxDialog::mrOK or mrCancel) and the text.
using InputBoxCallBack = std::function<void(int modalResult, const QString& text)>;

class InputBoxDialog : public QDialog {
  Q_OBJECT
 public:
  // Results of exec(), and what the callback receives; 0 (rejected) is the
  // result of Escape or a window closed otherwise.
  enum ModalResult { mrOK = 1, mrCancel = 2 };

  explicit InputBoxDialog(QWidget* owner);

  // The input line's text without leading and trailing blanks and controls.
  QString Entered() const;
  // Scales the content by the factor and sizes the window to 600 by 180
  // times the factor, truncated; a factor of 0 or less counts as 1.
  void SetFormScale(float scale);

  TitleBar* tbTitleBar = nullptr;
  QWidget* layCompContainer = nullptr;
  QLabel* lblPrompt = nullptr;
  QLineEdit* edtValue = nullptr;
  QPushButton* sbtnOK = nullptr;
  QPushButton* sbtnCancel = nullptr;

 private:
  void SetFormSize(int width, int height);
  void sbtnOKClick();
};

// Shows the box over the owner's window (the owner's style book serves when
// the params name none) and returns when it has closed, after calling the
// callback at most once: with (mrOK, the trimmed text) or (mrCancel, "").
void ShowInputBox(QWidget* owner, const InputBoxParams& params, const InputBoxCallBack& callBack);
