#pragma once
// The find and replace bar of a SqlEditor, meant to sit under it and
// hidden until asked for. Ctrl+F shows its find row, Ctrl+R the replace row
// as well, both with the find box focused and filled with the editor's
// selection when that is a short piece of one line. Enter or F3 selects the
// next match in the editor, Shift+Enter or Shift+F3 the one before, going
// round the end of the text; Escape hides the bar and gives the editor its
// focus back. The keys work while the focus is in the editor or the bar.
#include <QWidget>

#include "kit/text/EditorSearch.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SqlEditor;

class FindReplaceBar : public QWidget {
  Q_OBJECT
 public:
  // Each row is as high as the SQL editor's tool bar.
  static constexpr int kRowHeight = 38;
  // The longest selection that Ctrl+F / Ctrl+R take as the text to find.
  static constexpr int kLongestSelectionTaken = 200;

  explicit FindReplaceBar(SqlEditor& editor, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QHBoxLayout* AddRow(QVBoxLayout& rows);
  QPushButton* AddButton(QHBoxLayout& row, const char* name, const QString& text);
  void AddShortcuts(QWidget& scope);
  void Open(bool replacing);
  void Close();
  void Find(bool backward);
  void Replace();
  void ReplaceAll();
  EditorSearch Search(bool backward) const;
  void ShowFound(const EditorSearch::Found& found, bool backward);
  QString NotFoundTip() const;

  SqlEditor& FEditor;
  QLineEdit* edtFindText;
  QLineEdit* edtReplaceText;
  QCheckBox* chkMatchCase;
  QCheckBox* chkWholeWord;
  QLabel* lblFindTip;
  QWidget* FReplaceRow;
};
