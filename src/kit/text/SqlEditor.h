#pragma once
// The SQL editor: a monospaced plain-text editor with a gold caret two
// pixels wide, SQL colouring, no context menu, and Ctrl+Enter / F5 to run.
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QRegularExpression>

class SqlHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  explicit SqlHighlighter(QTextDocument* document);
  // Colours that read well on a dark or on a light background.
  void SetDarkBackground(bool dark);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  QTextCharFormat FKeyword, FString, FNumber, FComment;
  QRegularExpression FKeywords;
};

class SqlEditor : public QPlainTextEdit {
  Q_OBJECT
 public:
  static constexpr QRgb kCaretColor = 0xFFFFC000;
  explicit SqlEditor(QWidget* parent = nullptr);
  qreal FontSize() const { return font().pointSizeF(); }
  void SetFontSize(qreal size);

 signals:
  void RunRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  SqlHighlighter* FHighlighter;
};
