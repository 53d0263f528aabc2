#pragma once
// The pane of the SQL page's run history: a search box and the runs found,
// newest first (start, database, time taken, rows or changes, how it
// ended, the text on one line). A double click on a run hands its text to
// the view. The list is read again as the search changes and after each
// run while the pane is shown.
#include <QWidget>
#include <functional>

class QLineEdit;
class QLabel;
class RunHistory;
class StringGrid;
class DataModule;
struct HistoryEntry;

class SqlHistoryPane : public QWidget {
  Q_OBJECT
 public:
  SqlHistoryPane(DataModule& dm, RunHistory& history, QWidget* parent);
  // Reads the runs again with the search as it stands.
  void Refresh();
  // Shows the pane (with the search box focused) or hides it.
  void Toggle();

  std::function<void(const QString& text)> UseText;

  QLineEdit* edtHistorySearch = nullptr;
  StringGrid* strgSQLHistory = nullptr;
  QLabel* lblHistoryTip = nullptr;

 private:
  void Fill(const QList<HistoryEntry>& entries);
  void UseRow(int row);

  DataModule& FDm;
  RunHistory& FHistory;
  // The whole text of each row shown, in the grid's order.
  QStringList FTexts;
};
