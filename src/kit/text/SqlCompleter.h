#pragma once
// Completion in the SQL editor. After a key that types into the editor,
// the provider is asked what to offer at the caret, and the list shows it
// under the caret while typing goes on in the editor: Up and Down (Page Up
// and Page Down) choose, Enter or Tab inserts the chosen entry in place of
// what it completes, Escape closes the list, and so do moving the caret
// away, leaving the editor or an answer with no entries. Ctrl+Space asks
// at any place.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QKeyEvent;
class CompletionList;
class SqlEditor;

// Positions count in SqlEditor::Text().
struct CompletionOffer {
  int Start = 0;
  int End = 0;
  QStringList Entries;
};
// Why the provider is asked: a key typed, a key while the list is open,
// or Ctrl+Space.
enum class CompletionAsk { Typing, ListOpen, Shortcut };
using CompletionProvider = std::function<CompletionOffer(const QString& text, int position, CompletionAsk why)>;

class SqlCompleter : public QObject {
  Q_OBJECT
 public:
  // Owned by the editor.
  explicit SqlCompleter(SqlEditor& editor);
  ~SqlCompleter() override;
  void SetProvider(CompletionProvider provider) { FProvider = std::move(provider); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The keys of Ctrl+Space and of an open list; true when taken.
  bool TakesKey(const QKeyEvent& key) const;
  void KeyPressed(const QKeyEvent& key);
  // Lets the editor have the event, then asks again when it typed or
  // changed text under an open list, or closes the list when the caret
  // only moved.
  void Forward(QEvent* event, bool typed);
  void Ask(bool shortcut);
  void Insert(const QString& entry);
  void Hide();
  bool Open() const;
  CompletionList& List();
  // Between document positions and positions in SqlEditor::Text(), which
  // leaves out the breaks between the pieces of a long line.
  int TextPosition(int documentPosition) const;
  int DocumentPosition(int textPosition) const;

  SqlEditor& FEditor;
  CompletionProvider FProvider;
  QPointer<CompletionList> FList;
  CompletionOffer FShown;
  bool FForwarding = false;
};
