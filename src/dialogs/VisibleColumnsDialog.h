#pragma once
// The visible-columns dialog: a check list of a grid's fields, the visible
// ones checked; OK hands the checked names to a callback.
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

// Opens the dialog on the fields (a grid's headers, in column order) with
// the visible names checked; returns when it has closed. The fields are
// the grid's own, never learnt by running a statement again.
void ShowVisibleColumnsDialog(QWidget* owner, DataModule& dm, const QString& caption, const QStringList& fields,
                              const QStringList& visibleNames, const VisibleColumnsCallBack& callBack);
