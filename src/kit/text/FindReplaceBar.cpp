/*
 * Builds the two rows of the bar and runs the searches they ask for on the editor. The buttons, F3
 * and Enter lead to Find, Replace or ReplaceAll, which get a new EditorSearch from Search, made
 * from the present text and check boxes. ShowFound then moves the editor's cursor to the match,
 * and the next search starts from that cursor, so the bar keeps no search position of its own.
 */
#include "kit/text/FindReplaceBar.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <functional>

#include "kit/text/SqlEditor.h"

namespace {
constexpr int kTextBoxWidth = 260;
}  // namespace

FindReplaceBar::FindReplaceBar(SqlEditor& editor, QWidget* parent) : QWidget(parent), FEditor(editor) {
  setObjectName(QStringLiteral("layFindReplace"));
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);

  QHBoxLayout* findRow = AddRow(*rows);
  edtFindText = new QLineEdit;
  edtFindText->setObjectName(QStringLiteral("edtFindText"));
  edtFindText->setPlaceholderText(QStringLiteral("查找"));
  edtFindText->setFixedWidth(kTextBoxWidth);
  findRow->addWidget(edtFindText);
  QPushButton* previous = AddButton(*findRow, "sbtnFindPrevious", QStringLiteral("上一个"));
  QPushButton* next = AddButton(*findRow, "sbtnFindNext", QStringLiteral("下一个"));
  chkMatchCase = new QCheckBox(QStringLiteral("区分大小写"));
  chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
  findRow->addWidget(chkMatchCase);
  chkWholeWord = new QCheckBox(QStringLiteral("全字匹配"));
  chkWholeWord->setObjectName(QStringLiteral("chkWholeWord"));
  findRow->addWidget(chkWholeWord);
  lblFindTip = new QLabel;
  lblFindTip->setObjectName(QStringLiteral("lblFindTip"));
  findRow->addWidget(lblFindTip, 1);

  QHBoxLayout* replaceRow = AddRow(*rows);
  // The layout's parent is the row widget itself; Open shows or hides the whole row through it.
  FReplaceRow = replaceRow->parentWidget();
  edtReplaceText = new QLineEdit;
  edtReplaceText->setObjectName(QStringLiteral("edtReplaceText"));
  edtReplaceText->setPlaceholderText(QStringLiteral("替换为"));
  edtReplaceText->setFixedWidth(kTextBoxWidth);
  replaceRow->addWidget(edtReplaceText);
  QPushButton* replace = AddButton(*replaceRow, "sbtnReplace", QStringLiteral("替换"));
  QPushButton* replaceAll = AddButton(*replaceRow, "sbtnReplaceAll", QStringLiteral("全部替换"));
  replaceRow->addStretch(1);

  connect(previous, &QPushButton::clicked, this, [this] { Find(true); });
  connect(next, &QPushButton::clicked, this, [this] { Find(false); });
  connect(replace, &QPushButton::clicked, this, &FindReplaceBar::Replace);
  connect(replaceAll, &QPushButton::clicked, this, &FindReplaceBar::ReplaceAll);
  // A shortcut works only while the focus is in its own widget or that widget's children, so the
  // editor and the bar each get a set.
  AddShortcuts(editor);
  AddShortcuts(*this);
  hide();
}

QHBoxLayout* FindReplaceBar::AddRow(QVBoxLayout& rows) {
  auto* row = new QWidget(this);
  row->setFixedHeight(kRowHeight);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(3, 3, 3, 3);
  rows.addWidget(row);
  return layout;
}

QPushButton* FindReplaceBar::AddButton(QHBoxLayout& row, const char* name, const QString& text) {
  auto* button = new QPushButton(text);
  button->setObjectName(QLatin1String(name));
  row.addWidget(button);
  return button;
}

void FindReplaceBar::AddShortcuts(QWidget& scope) {
  const std::pair<QKeySequence, std::function<void()>> commands[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_F), [this] { Open(false); }},
      {QKeySequence(Qt::CTRL | Qt::Key_R), [this] { Open(true); }},
      {QKeySequence(Qt::Key_F3), [this] { Find(false); }},
      {QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { Find(true); }}};
  for (const auto& [keys, command] : commands) {
    auto* shortcut = new QShortcut(keys, &scope);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // With the bar as receiver the connection ends when the bar does, so a shortcut still owned by
    // the editor no longer calls into it.
    connect(shortcut, &QShortcut::activated, this, command);
  }
}

void FindReplaceBar::keyPressEvent(QKeyEvent* event) {
  // The text boxes, buttons and check boxes leave these keys to the bar.
  switch (event->key()) {
    case Qt::Key_Escape:
      Close();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // This holds in the replace box too: Enter there searches and replaces nothing.
      Find(event->modifiers().testFlag(Qt::ShiftModifier));
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void FindReplaceBar::Open(bool replacing) {
  FReplaceRow->setVisible(replacing);
  const QString selected = FEditor.SelectedText();
  // A selection that fails these tests leaves the earlier search text in the box.
  if (!selected.isEmpty() && selected.size() <= kLongestSelectionTaken && !selected.contains(u'\n'))
    edtFindText->setText(selected);
  lblFindTip->clear();
  show();
  edtFindText->setFocus(Qt::ShortcutFocusReason);
  edtFindText->selectAll();
}

void FindReplaceBar::Close() {
  hide();
  FEditor.setFocus(Qt::OtherFocusReason);
}

void FindReplaceBar::Find(bool backward) {
  if (edtFindText->text().isEmpty()) {
    // isVisibleTo() tells whether the row would show along with the bar; isVisible() would be
    // false whenever the bar is hidden, and the replace row would then be lost.
    Open(FReplaceRow->isVisibleTo(this));
    return;
  }
  // Shows the bar without moving the focus, so that after F3 in the editor the user can go on
  // typing there.
  show();
  ShowFound(Search(backward).Find(FEditor.textCursor()), backward);
}

// Only a selection that is a match is replaced: the one the last search
// selected or one the user chose. Either way the next match is selected.
void FindReplaceBar::Replace() {
  QTextCursor cursor = FEditor.textCursor();
  if (Search(false).Selects(cursor)) {
    SqlEditor::InsertInPieces(cursor, edtReplaceText->text());
    // textCursor() gave a copy, so the editor must be handed the edited one before Find reads its
    // cursor again.
    FEditor.setTextCursor(cursor);
  }
  Find(false);
}

void FindReplaceBar::ReplaceAll() {
  // Without this, an empty search text would replace nothing and be reported as not found.
  if (edtFindText->text().isEmpty()) {
    Open(true);
    return;
  }
  const int replaced = Search(false).ReplaceAll(edtReplaceText->text());
  lblFindTip->setText(replaced > 0 ? QStringLiteral(" 已替换 %1 处 ").arg(replaced) : NotFoundTip());
}

// Made anew for each command, since a search holds the text as it was read; one kept across an
// edit would give outdated positions.
EditorSearch FindReplaceBar::Search(bool backward) const {
  QTextDocument::FindFlags flags;
  if (chkMatchCase->isChecked()) flags |= QTextDocument::FindCaseSensitively;
  if (chkWholeWord->isChecked()) flags |= QTextDocument::FindWholeWords;
  if (backward) flags |= QTextDocument::FindBackward;
  return EditorSearch(FEditor, edtFindText->text(), flags);
}

void FindReplaceBar::ShowFound(const EditorSearch::Found& found, bool backward) {
  if (found.match.isNull()) {
    lblFindTip->setText(NotFoundTip());
    return;
  }
  FEditor.setTextCursor(found.match);
  FEditor.ensureCursorVisible();
  // An ordinary hit sets an empty text, which removes the tip of an earlier search.
  lblFindTip->setText(!found.wrapped ? QString()
                      : backward     ? QStringLiteral(" 已从末尾开始查找 ")
                                     : QStringLiteral(" 已从头开始查找 "));
}

// With a single arg() call, a "%1" within the searched text is shown as typed.
QString FindReplaceBar::NotFoundTip() const { return QStringLiteral(" 找不到 \"%1\" ").arg(edtFindText->text()); }
