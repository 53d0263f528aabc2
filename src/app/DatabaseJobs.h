#pragma once
// Long work of the main menu's commands on a database (optimise, back up,
// delete a table, export, import), run as the records job: the window
// keeps answering, the prompt line tells what runs, for how long and how
// far it got (and a lock it waits for), and the stop button ends it. The
// end is told as it was: a stop that cut the work says the file did not
// change; work that ran to its end reports itself, a late stop noted.
#include <QString>
#include <functional>
#include <memory>

class QElapsedTimer;
class QPushButton;
class QTimer;
class QTreeWidgetItem;
class DataModule;
class MainWindow;
class SqlConnection;

class DatabaseJobs {
 public:
  struct Target {
    QTreeWidgetItem* databaseNode = nullptr;
    SqlConnection* connection = nullptr;
    QString path;
  };
  // How a job ended: `message` is what to tell the user when it did not run
  // to its end (stopped with nothing changed, or the failure and its error).
  // `stopped` is also true when the stop came after the work had done all
  // it does (the engine's last steps do not heed it): then the message is
  // empty and the work's own report says that the stop came too late.
  struct JobEnd {
    bool stopped = false;
    QString message;
    bool Ok() const { return message.isEmpty(); }
  };
  // How the progress count shows on the prompt line: not at all, as a
  // percentage, as rows, or as the share of `total` done.
  enum class Progress { None, Percent, Rows, OfTotal };

  // stopButton is shown while a job runs and stops it.
  DatabaseJobs(DataModule& dm, MainWindow& window, QPushButton& stopButton);
  ~DatabaseJobs();

  // The database node of the node with its connection and file.
  static Target TargetOf(QTreeWidgetItem* node);
  // The selected database node with its connection and file.
  Target SelectedDatabase() const;
  // The target's database node while the tree still holds it (a job may
  // end after the database was removed); none otherwise.
  QTreeWidgetItem* NodeInTree(const Target& target) const;
  // Runs the work as the records job; `doing` names it on the prompt line.
  // A failure is told as failureText and the error's own text.
  void Run(const Target& target, const QString& doing, Progress progress, const std::function<void()>& work,
           const std::function<void(const JobEnd&)>& done, const QString& failureText, qint64 total = 0);
  // Shows a message of a finished job once the event that ended it is over.
  void ShowAfterJob(const QString& message);
  // Put before the report of work that a stop reached only after its end.
  static QString TooLate();
  static QString StoppedText(const QString& doing);

 private:
  void ShowProgress();

  DataModule& FDm;
  MainWindow& FWindow;
  QPushButton& FStopButton;
  std::unique_ptr<QTimer> FProgressTimer;
  std::unique_ptr<QElapsedTimer> FClock;
  QString FDoing;
  Progress FProgress = Progress::None;
  qint64 FTotal = 0;
  QString FPromptBefore;
};
