#pragma once
// The preview of a table change (frmAlterPreview): every statement that
// will run and what the change touches (rows copied, indexes, triggers and
// views made again, tables that reference the table). "执行" runs it,
// "返回" goes back to the design.
#include <QDialog>

#include "data/Records.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TitleBar;
struct AlterPlan;

class AlterPreviewDialog : public QDialog {
  Q_OBJECT
 public:
  AlterPreviewDialog(QWidget* owner, const AlterPlan& plan);
  void SetFormScale(float scale);

  TitleBar* tbTitleBar = nullptr;
  QWidget* layAlterPreview = nullptr;
  QLabel* lblAlterKind = nullptr;
  QPlainTextEdit* mmoAlterStatements = nullptr;
  QPlainTextEdit* mmoAlterTouches = nullptr;
  QPushButton* sbtnAlterRun = nullptr;
  QPushButton* sbtnAlterBack = nullptr;
};

// Shows the preview over the owner's window; true when "执行" was chosen.
bool ConfirmAlter(QWidget* owner, const CallBackParams& params, const AlterPlan& plan);
