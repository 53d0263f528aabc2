#pragma once
// The visible-columns dialog: a check list of the fields of the records
// query's last statement; OK hands the checked names to a callback.
#include <QDialog>
#include <QStringList>
#include <functional>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class MenuBar;
class TitleBar;
class DataModule;

enum OkCancelModel { ocmOK, ocmCancel };
using VisibleColumnsCallBack = std::function<void(const QStringList& chosen)>;

class VisibleColumnsDialog : public QDialog {
  Q_OBJECT
 public:
  VisibleColumnsDialog(QWidget* owner, DataModule& dm);

  TitleBar* tbTitleBar = nullptr;
  QListWidget* lbFields = nullptr;
  MenuBar* mbSelectAllField = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  void SetCallBack(VisibleColumnsCallBack callBack) { FCallBack = std::move(callBack); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ToggleItem(QListWidgetItem* item);
  DataModule& FDm;
  VisibleColumnsCallBack FCallBack;
  OkCancelModel FOKCancel = ocmOK;
  bool FClosing = false;
};

// Opens the dialog for the records query's last statement with the given
// names checked; returns when it has closed (the records query is closed then).
void ShowVisibleColumnsDialog(QWidget* owner, DataModule& dm, const QString& caption, const QStringList& visibleNames,
                              const VisibleColumnsCallBack& callBack);
// The same for fields the caller already knows (a SQL text's result, which
// must not run again to learn them).
void ShowVisibleColumnsDialog(QWidget* owner, DataModule& dm, const QString& caption, const QStringList& fields,
                              const QStringList& visibleNames, const VisibleColumnsCallBack& callBack);
