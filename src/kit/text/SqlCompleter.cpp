/*
 * Runs the completion list from an event filter on the editor. A key press either steers the list
 * or goes to Forward, which lets the editor handle it and then calls Ask, Hide or neither,
 * depending on what changed. Ask keeps the provider's offer in FShown, and Insert replaces the
 * range kept there. Offers count positions in SqlEditor::Text() and cursors count them in the
 * document, so both directions are converted. FForwarding is set while the editor handles a
 * passed-on event, and the filter and both signal handlers then stand aside.
 */
#include "kit/text/SqlCompleter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

#include "kit/text/CompletionList.h"
#include "kit/text/SqlEditor.h"

namespace {
bool IsAskKey(const QKeyEvent& key) {
  return key.key() == Qt::Key_Space && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// A key that types its text (a shortcut's text, Ctrl+V's say, is none).
bool Typed(const QKeyEvent& key) {
  const QString text = key.text();
  // Enter, Tab and Backspace carry control characters as their text, so isPrint() keeps them from
  // opening a list.
  return !(key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && !text.isEmpty() &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}
}  // namespace

SqlCompleter::SqlCompleter(SqlEditor& editor) : QObject(&editor), FEditor(editor) {
  editor.installEventFilter(this);
  // Moves that no key of the editor's made (a click, text set, a scroll)
  // leave the list's place.
  connect(&editor, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    // A typed character moves the caret too. Without the flag the list would close before Forward
    // could ask again, and Ask would take each key for the first one.
    if (!FForwarding) Hide();
  });
  connect(editor.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (!FForwarding) Hide();
  });
}

// The list is a child of the window, not of the editor, so it has to be deleted here. The QPointer
// is null if the window has already destroyed it.
SqlCompleter::~SqlCompleter() { delete FList; }

CompletionList& SqlCompleter::List() {
  QWidget* window = FEditor.window();
  if (!FList) {
    FList = new CompletionList(window);
    FList->setObjectName(QStringLiteral("lstSQLCompletion"));
    connect(FList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Insert(item->text()); });
  } else if (FList->parentWidget() != window) {
    // The editor may have moved to another window since the last ask.
    FList->setParent(window);
  }
  FList->setFont(FEditor.font());
  return *FList;
}

bool SqlCompleter::Open() const { return FList && FList->isVisible(); }

void SqlCompleter::Hide() {
  if (Open()) FList->hide();
}

bool SqlCompleter::TakesKey(const QKeyEvent& key) const {
  if (IsAskKey(key)) return true;
  if (!Open()) return false;
  // The keypad's Enter and arrows carry KeypadModifier and count like the others. With Shift or
  // Ctrl held, a key goes to the editor instead.
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Escape:
      return modifiers == Qt::NoModifier;
    default:
      return false;
  }
}

bool SqlCompleter::eventFilter(QObject* watched, QEvent* event) {
  // Forward sends its event through this same filter; the flag lets it reach the editor instead of
  // being forwarded again without end.
  if (watched != &FEditor || FForwarding) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // The window's shortcuts leave these keys to the editor.
      if (TakesKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
      }
      break;
    case QEvent::KeyPress: {
      const auto& key = *static_cast<QKeyEvent*>(event);
      if (TakesKey(key)) {
        KeyPressed(key);
      } else {
        Forward(event, Typed(key));
      }
      // Either the list used the key or Forward has already delivered it, so passing it on would
      // make the editor handle it twice.
      return true;
    }
    case QEvent::InputMethod:
      // Only committed text counts as typed, not a composition still in progress.
      Forward(event, !static_cast<QInputMethodEvent*>(event)->commitString().isEmpty());
      return true;
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::Resize:
      Hide();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

// Runs only for keys that TakesKey accepted, so every case but Ctrl+Space has an open list and a
// valid FList.
void SqlCompleter::KeyPressed(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Space:
      Ask(true);
      break;
    case Qt::Key_Up:
      FList->Step(-1);
      break;
    case Qt::Key_Down:
      FList->Step(1);
      break;
    case Qt::Key_PageUp:
      FList->Step(-CompletionList::kShownRows);
      break;
    case Qt::Key_PageDown:
      FList->Step(CompletionList::kShownRows);
      break;
    case Qt::Key_Escape:
      Hide();
      break;
    default:  // Enter, Tab
      Insert(FList->Current());
      break;
  }
}

void SqlCompleter::Forward(QEvent* event, bool typed) {
  // The editor takes the key first, so that the list is asked for with
  // the text the key made.
  const int revision = FEditor.document()->revision();
  const int position = FEditor.textCursor().position();
  const bool wasOpen = Open();
  FForwarding = true;
  QCoreApplication::sendEvent(&FEditor, event);
  FForwarding = false;
  if (FEditor.document()->revision() != revision) {
    // Backspace types nothing, yet it narrows or widens an open list; with the list closed it does
    // not ask.
    if (typed || wasOpen) Ask(false);
  } else if (FEditor.textCursor().position() != position) {
    Hide();
  }
}

void SqlCompleter::Ask(bool shortcut) {
  if (!FProvider) return;
  const QString text = FEditor.Text();
  const int position = TextPosition(FEditor.textCursor().position());
  const CompletionAsk why =
      shortcut ? CompletionAsk::Shortcut : Open() ? CompletionAsk::ListOpen : CompletionAsk::Typing;
  CompletionOffer offer = FProvider(text, position, why);
  // Typing that left the name the list was for (a blank, a ".") offers
  // what the new place offers by itself.
  if (why == CompletionAsk::ListOpen && offer.Start != FShown.Start)
    offer = FProvider(text, position, CompletionAsk::Typing);
  if (offer.Entries.isEmpty()) {
    Hide();
    return;
  }
  // Kept for Insert, and for comparing Start at the next ask while the list is still open.
  FShown = offer;
  CompletionList& list = List();
  const QRect caret = FEditor.cursorRect();
  list.ShowEntries(offer.Entries,
                   QRect(FEditor.viewport()->mapTo(list.parentWidget(), caret.topLeft()), caret.size()));
}

void SqlCompleter::Insert(const QString& entry) {
  if (entry.isEmpty()) return;
  QTextCursor cursor = FEditor.textCursor();
  cursor.setPosition(DocumentPosition(FShown.Start));
  cursor.setPosition(DocumentPosition(FShown.End), QTextCursor::KeepAnchor);
  cursor.insertText(entry);
  FEditor.setTextCursor(cursor);
  Hide();
}

// Each join takes one document position but no character of the text. With pieces of 4096 and 904
// characters the second block starts at 4097, so document position 4100 is text position 4099.
int SqlCompleter::TextPosition(int documentPosition) const {
  int joins = 0;
  for (QTextBlock block = FEditor.document()->firstBlock(); block.isValid() && block.position() <= documentPosition;
       block = block.next())
    if (SqlEditor::ContinuesLine(block)) ++joins;
  return documentPosition - joins;
}

// The inverse of TextPosition. A position exactly at a join could be either side of it; the first
// block that reaches it wins, so 4096 in that example stays at the end of the first piece.
int SqlCompleter::DocumentPosition(int textPosition) const {
  int joins = 0;
  for (QTextBlock block = FEditor.document()->firstBlock(); block.isValid(); block = block.next()) {
    if (SqlEditor::ContinuesLine(block)) ++joins;
    if (textPosition + joins < block.position() + block.length()) return textPosition + joins;
  }
  return textPosition + joins;
}
