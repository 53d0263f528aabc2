#include "app/DatabaseJobs.h"

#include <QElapsedTimer>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlJob.h"
#include "kit/controls/TreeView.h"
#include "views/DatabaseNode.h"
#include "views/TreeNodes.h"

DatabaseJobs::DatabaseJobs(DataModule& dm, MainWindow& window, QPushButton& stopButton)
    : FDm(dm),
      FWindow(window),
      FStopButton(stopButton),
      FProgressTimer(std::make_unique<QTimer>()),
      FClock(std::make_unique<QElapsedTimer>()) {
  FProgressTimer->setInterval(200);
  QObject::connect(FProgressTimer.get(), &QTimer::timeout, [this] { ShowProgress(); });
  // The stop does not wait for the worker: the window goes on painting
  // until the work has ended and tells what it did.
  QObject::connect(&FStopButton, &QPushButton::clicked, [this] {
    FDm.RecordsJob().RequestStop();
    ShowProgress();
  });
  FStopButton.hide();
}

DatabaseJobs::~DatabaseJobs() = default;

QString DatabaseJobs::TooLate() { return QStringLiteral(" 停止得太晚, 工作已经完成: "); }

QString DatabaseJobs::StoppedText(const QString& doing) {
  return QStringLiteral(" 已停止") + doing + QStringLiteral(", 数据库文件没有任何改变 ");
}

DatabaseJobs::Target DatabaseJobs::TargetOf(QTreeWidgetItem* node) {
  Target target;
  target.databaseNode = TreeNodes::DatabaseNodeOf(node);
  target.connection = DatabaseNode::ConnectionOf(target.databaseNode);
  if (target.connection) target.path = target.connection->Database();
  return target;
}

DatabaseJobs::Target DatabaseJobs::SelectedDatabase() const { return TargetOf(FWindow.tvDBStructure->currentItem()); }

QTreeWidgetItem* DatabaseJobs::NodeInTree(const Target& target) const {
  QTreeWidget& tree = *FWindow.tvDBStructure;
  for (int i = 0; i < tree.topLevelItemCount(); ++i)
    if (tree.topLevelItem(i) == target.databaseNode) return target.databaseNode;
  return nullptr;
}

// Anything that stops the records job (the stop button, a click in the
// tree, closing the window) ends the work; the work makes sure that a stop
// leaves the file as it was, or `done` tells what it did.
void DatabaseJobs::Run(const Target& target, const QString& doing, Progress progress,
                       const std::function<void()>& work, const std::function<void(const JobEnd&)>& done,
                       const QString& failureText, qint64 total) {
  SqlJob& job = FDm.RecordsJob();
  job.Stop();
  FDoing = doing + QStringLiteral(" <") + target.path + QStringLiteral(">");
  FProgress = progress;
  FTotal = total;
  FPromptBefore = FWindow.lblDBInformation->text();
  FClock->start();
  FProgressTimer->start();
  FStopButton.show();
  ShowProgress();
  job.Start(*target.connection, work, [this, doing, done, failureText](std::exception_ptr failure, bool stopped) {
    FProgressTimer->stop();
    FStopButton.hide();
    FWindow.lblDBInformation->setText(FPromptBefore);
    JobEnd end;
    end.stopped = stopped;
    // A stop counts only when it cut the work; work that ran to its end
    // reports what it did.
    if (stopped && failure) {
      end.message = StoppedText(doing);
    } else if (failure) {
      try {
        std::rethrow_exception(failure);
      } catch (const std::exception& error) {
        end.message = failureText + QString::fromUtf8(error.what());
      }
    }
    done(end);
  });
}

// The job may end inside another command (a click in the tree stops it):
// its message waits until that command is done.
void DatabaseJobs::ShowAfterJob(const QString& message) {
  QTimer::singleShot(0, &FWindow, [this, message] { FDm.ShowMessage(message); });
}

void DatabaseJobs::ShowProgress() {
  SqlJob& job = FDm.RecordsJob();
  if (job.Stopping()) {
    FWindow.lblDBInformation->setText(QStringLiteral(" 正在停止… "));
    return;
  }
  QString text = QStringLiteral(" %1, 已用时 %2 秒").arg(FDoing).arg(FClock->elapsed() / 1000);
  if (FProgress == Progress::Percent) text += QStringLiteral(", 已完成 %1%").arg(job.Progress());
  if (FProgress == Progress::Rows) text += QStringLiteral(", 已处理 %1 条记录").arg(job.Progress());
  if (FProgress == Progress::OfTotal && FTotal > 0)
    text += QStringLiteral(", 已完成 %1%").arg(std::min<qint64>(100, job.Progress() * 100 / FTotal));
  if (job.Connection() && job.Connection()->WaitingForLock()) text += QStringLiteral(", 数据库被其它程序锁定, 正在等待");
  FWindow.lblDBInformation->setText(text + QLatin1Char(' '));
}
