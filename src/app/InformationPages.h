#pragma once
// Fills the two information pages for the tree's selection: the report of
// "数据库参数" (FillOtherParams) and the text of "架构" (FillSchemaText). A
// selection marks both stale; each is built when its page is in front.
#include <QStringList>

class QPlainTextEdit;
class QTreeWidgetItem;
class DataModule;
class FillWhenShown;
class MainWindow;
class SqlConnection;

class InformationPages {
 public:
  InformationPages(DataModule& dm, MainWindow& window);

  // The selection changed: both pages are emptied; the page in front is
  // filled now, the other when it comes to the front.
  void SelectionChanged();

  // Each answers false when long work holds the database's connection; the
  // page is then filled when that work has ended.
  bool FillOtherParams();
  bool FillSchemaText();

 private:
  struct Selection {
    QTreeWidgetItem* node = nullptr;
    int level = 0;
    SqlConnection* connection = nullptr;
  };
  enum class Readiness { Empty, Waiting, Ready };
  // Empties the page's text and reads the selection: Empty when the page
  // stays so (no database, a table's child node), Waiting when long work
  // holds the connection, else Ready with the routine label set.
  Readiness Begin(QPlainTextEdit& memo, const QString& label, Selection& selection);
  // The exact names of the table, view and procedure nodes below the node,
  // depth first in tree order.
  static void AddTableNamesBelow(QTreeWidgetItem* node, QStringList& names);
  // One message for the fill's failures, in the program's common form.
  void ReportFailures(const QString& label, const QStringList& failures) const;

  DataModule& FDm;
  MainWindow& FWindow;
  FillWhenShown* FOtherParams;
  FillWhenShown* FSchema;
};
