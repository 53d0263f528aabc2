/*
 * Times the catalogue read on its own, then types into the editor of a running program and times
 * each keystroke until the completion list is repainted. The first keystroke is reported apart
 * from the repeated ones, which go back to the same text before each run. The steps share one
 * editor, so the text left by one is the starting point of the next.
 */
#include "bench/CompletionBench.h"

#include <QApplication>
#include <QKeySequence>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/StructureTree.h"
#include "bench/Measure.h"
#include "bench/QuietPrompts.h"
#include "data/catalogue/NameCatalogue.h"
#include "kit/text/SqlEditor.h"
#include "views/DatabaseNode.h"
#include "views/SqlWorkspace.h"

namespace {
constexpr int kRuns = 5;

// Sends each character with the key code of its upper-case form, since Qt's letter codes are those
// of the capitals: 't' goes out as key T with the text "t".
void Type(QWidget& editor, const QString& text) {
  for (const QChar c : text) measure::PressKey(editor, QKeySequence(QChar(c).toUpper().unicode()), QString(c));
}
}  // namespace

void MeasureCompletion(const QString& thousandTablePath) {
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", home.path().toUtf8());
  ApplicationParts app = StartApplication(std::make_unique<QuietPrompts>());
  MainWindow& window = *app.window;
  window.resize(1400, 900);
  window.show();
  DatabaseNode* database = window.Structure().AddDatabaseToTree(thousandTablePath);
  window.findChild<QTreeWidget*>(QStringLiteral("tvDBStructure"))->setCurrentItem(database);
  auto* pages = window.findChild<QTabWidget*>(QStringLiteral("tbcContent"));
  pages->setCurrentWidget(window.PageOf(QStringLiteral("tbtmSQL")));
  SqlEditor& editor = *window.F_SQLText->mmoSQLText;
  editor.setFocus();
  QCoreApplication::processEvents();

  const double read = measure::MedianMs(kRuns, [&] { NameCatalogue::Read(database->Connection()); });

  // A keystroke up to the paint that shows the list: "ta" lists every
  // table and the keyword TABLE.
  auto* list = static_cast<QListWidget*>(nullptr);
  // Looks the list up after the key and its pending events are handled, and leaves it in `list`
  // for the entry counts below. repaint() paints at once, so the painting falls inside the
  // measured time.
  const auto keyToList = [&](const QKeySequence& key, const QString& text) {
    return measure::MedianMs(1, [&] {
      measure::PressKey(editor, key, text);
      QCoreApplication::processEvents();
      list = window.findChild<QListWidget*>(QStringLiteral("lstSQLCompletion"));
      if (list && list->isVisible())
        list->repaint();
      else
        std::fprintf(stderr, "completion: the list is not shown\n");
    });
  };
  Type(editor, QStringLiteral("SELECT * FROM t"));
  const double first = keyToList(QKeySequence(Qt::Key_A), QStringLiteral("a"));
  const int entries = list ? list->count() : 0;
  std::vector<double> tables, all;
  for (int run = 0; run < kRuns; ++run) {
    measure::PressKey(editor, QKeySequence(Qt::Key_Escape));
    // Takes the "a" away again, so that each run types it after the same "SELECT * FROM t".
    measure::PressKey(editor, QKeySequence(Qt::Key_Backspace));
    tables.push_back(keyToList(QKeySequence(Qt::Key_A), QStringLiteral("a")));
  }
  // Ctrl+Space after "FROM ": every name and word.
  measure::PressKey(editor, QKeySequence(Qt::Key_Escape));
  // Two characters have to go, the "a" and the "t", to leave "SELECT * FROM " with its blank.
  measure::PressKey(editor, QKeySequence(Qt::Key_Backspace));
  measure::PressKey(editor, QKeySequence(Qt::Key_Backspace));
  for (int run = 0; run < kRuns; ++run) {
    measure::PressKey(editor, QKeySequence(Qt::Key_Escape));
    all.push_back(keyToList(QKeySequence(Qt::CTRL | Qt::Key_Space), QString()));
  }
  const int allEntries = list ? list->count() : 0;

  measure::Print("completion_catalogue_read_ms", read);
  measure::Print("completion_first_key_ms", first);
  measure::Print("completion_entries", entries);
  measure::Print("completion_1000_tables_ms", measure::Median(tables));
  measure::Print("completion_all_entries", allEntries);
  measure::Print("completion_all_names_ms", measure::Median(all));
}
