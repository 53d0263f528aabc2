#pragma once
// The program started as main() starts it, with the prompts recorder in
// place of the dialogs, for tests that drive the real main window; and
// small helpers on database files that such tests share.
#include <QByteArray>
#include <QList>
#include <QStringList>

#include "app/Application.h"

class PromptsRecorder;
class QTreeWidget;
class QTreeWidgetItem;
class DataModule;
class MainWindow;

class AppFixture {
 public:
  ~AppFixture();
  // Starts the program; a running one ends first (window, then data module).
  void Start();
  // Starts with answers ready for the questions start-up asks.
  void Start(const QList<bool>& answers);
  // Starts as main() does with files and a server name from outside.
  void StartFromOutside(const StartRequest& request);
  void Stop();
  // Ends a running program, forgets every stored setting, starts the
  // program again and shows its window.
  void RestartClean();
  // Registers a database through the open command.
  void OpenDatabase(const QString& path);

  MainWindow& Window() const;
  DataModule& Dm() const;
  PromptsRecorder& Prompts() const { return *FPrompts; }
  QTreeWidget& Tree() const;
  // Chooses a menu entry as the user does: shows the window, clicks the
  // main button that opens the entry's drop-down, checks that the entry is
  // enabled and clicks it.
  void ChooseMenuEntry(const char* mainButton, const char* entry);
  // The node of the table with this exact catalogue name in the tables
  // group of the first database; none when there is none.
  QTreeWidgetItem* TableNode(const QString& exactName) const;
  // Selects a node with a mouse click on it (its parents expanded).
  void ClickNode(QTreeWidgetItem* node) const;
  // Brings the "数据表" page to the front, as a click on its tab does.
  void ShowTablePage() const;
  // Waits until the records view has read and shown its records.
  void WaitForRecords() const;

 private:
  ApplicationParts FParts;
  PromptsRecorder* FPrompts = nullptr;
};

// Chooses a menu entry of the window with the mouse (see AppFixture).
void ChooseMenuEntry(MainWindow& window, const char* mainButton, const char* entry);
// The texts of a node and everything below it, indented two blanks a level.
QStringList Outline(QTreeWidgetItem* node, int depth = 0);
// A file's bytes (empty when it cannot be read).
QByteArray FileBytes(const QString& path);
// Writes the bytes as the whole file (a failure fails the test).
void WriteFile(const QString& path, const QByteArray& bytes);
// Runs statements on a database file through a connection of the test's own.
void ExecOn(const QString& path, const QString& sql);
// The first column of a query's rows, run on a database file.
QStringList RowsOf(const QString& path, const QString& sql);
// Every field of every row, joined by "|" (NULL for a null value).
QStringList RecordsOf(const QString& path, const QString& sql);
