#pragma once
// The visible-columns dialog: a check list of the fields of the records
// query's last statement; OK hands the checked names to a callback.
#include <QDialog>
#include <QStringList>
#include <functional>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class TQVMenuBar;
class TQVTitleBar;
class TdmFMX;

enum TOkCancelModel { ocmOK, ocmCancel };
using TShowedColumnsCallBack = std::function<void(const QStringList& chosen)>;

class TfrmShowedColumns : public QDialog {
  Q_OBJECT
 public:
  TfrmShowedColumns(QWidget* owner, TdmFMX& dm);

  TQVTitleBar* tbTitleBar = nullptr;
  QListWidget* lbFields = nullptr;
  TQVMenuBar* mbSelectAllField = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  void SetCallBack(TShowedColumnsCallBack callBack) { FCallBack = std::move(callBack); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ToggleItem(QListWidgetItem* item);
  TdmFMX& FDm;
  TShowedColumnsCallBack FCallBack;
  TOkCancelModel FOKCancel = ocmOK;
  bool FClosing = false;
};

// Opens the dialog for the records query's last statement with the given
// names checked; returns when it has closed (the records query is closed then).
void ShowVisibleColumnsDialog(QWidget* owner, TdmFMX& dm, const QString& caption, const QStringList& visibleNames,
                              const TShowedColumnsCallBack& callBack);
