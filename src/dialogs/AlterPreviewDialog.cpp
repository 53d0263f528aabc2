/*
 * Shows the SQL of a planned table change in a modal window and answers whether the user agreed to
 * run it; nothing is executed here. ConfirmAlter builds the dialog from the plan, dresses and
 * scales it through DialogChrome, centres it and turns the result of exec into a bool. The
 * constructor copies the plan's texts into read-only boxes and keeps no reference to the plan.
 * Scaling has to come before centring, because centring uses the window's current size.
 */
#include "dialogs/AlterPreviewDialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/alter/AlterPlan.h"
#include "dialogs/DialogChrome.h"
#include "kit/chrome/TitleBar.h"

namespace {
using namespace DialogChrome::EditorLayout;
constexpr int kMargin = 24;
constexpr QSize kDesignSize(900, 640);

// Wrapping is off, so a line on screen is a line of the text and a long statement scrolls
// sideways. The box belongs to `parent`.
QPlainTextEdit* ReadOnlyText(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QPlainTextEdit(text, parent);
  box->setObjectName(QLatin1String(name));
  box->setReadOnly(true);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  return box;
}
}  // namespace

AlterPreviewDialog::AlterPreviewDialog(QWidget* owner, const AlterPlan& plan) : QDialog(owner) {
  setObjectName(QStringLiteral("frmAlterPreview"));
  setWindowTitle(QStringLiteral("修改数据表"));
  tbTitleBar = DialogChrome::AddTitleBar(*this);
  DialogChrome::UseEditorColours(*tbTitleBar);
  QVBoxLayout* outer = DialogChrome::ContentLayout(*this, *tbTitleBar);
  layAlterPreview = new QWidget(this);
  layAlterPreview->setObjectName(QStringLiteral("layAlterPreview"));
  outer->addWidget(layAlterPreview);
  auto* rows = new QVBoxLayout(layAlterPreview);
  rows->setContentsMargins(kMargin, kMargin / 2, kMargin, kMargin / 2);
  rows->setSpacing(kRowGap / 2);
  lblAlterKind = new QLabel(plan.rebuild ? QStringLiteral("将重建数据表: 在一个事务中复制全部记录, 检查后提交, 出错时数据库不变")
                                         : QStringLiteral("将用 ALTER TABLE 语句在一个事务中修改数据表"),
                            layAlterPreview);
  lblAlterKind->setObjectName(QStringLiteral("lblAlterKind"));
  rows->addWidget(lblAlterKind);
  rows->addWidget(new QLabel(QStringLiteral("将执行的语句:"), layAlterPreview));
  QStringList statements;
  // Ends each statement with a semicolon whether or not the plan wrote one: "DROP TABLE t ;" loses
  // the semicolon, then the blank before it, and becomes "DROP TABLE t;". The loop works on
  // copies, so the plan stays as it is.
  for (QString statement : plan.statements) {
    statement = statement.trimmed();
    if (statement.endsWith(QLatin1Char(';'))) statement.chop(1);
    statements.append(statement.trimmed() + QLatin1Char(';'));
  }
  mmoAlterStatements = ReadOnlyText(layAlterPreview, "mmoAlterStatements", statements.join(QStringLiteral("\n\n")));
  rows->addWidget(mmoAlterStatements, 3);
  rows->addWidget(new QLabel(QStringLiteral("涉及的对象:"), layAlterPreview));
  mmoAlterTouches = ReadOnlyText(layAlterPreview, "mmoAlterTouches", plan.touches.join(QLatin1Char('\n')));
  rows->addWidget(mmoAlterTouches, 1);
  sbtnAlterRun = new QPushButton(QStringLiteral("执行"), layAlterPreview);
  sbtnAlterRun->setObjectName(QStringLiteral("sbtnAlterRun"));
  sbtnAlterRun->setDefault(true);
  sbtnAlterBack = new QPushButton(QStringLiteral("返回"), layAlterPreview);
  sbtnAlterBack->setObjectName(QStringLiteral("sbtnAlterBack"));
  rows->addLayout(DialogChrome::ButtonRow(layAlterPreview, sbtnAlterRun, sbtnAlterBack,
                                          QSize(kButtonWidth, kButtonHeight), kButtonGap));
  // ScaleDialog takes the title bar and the content widget by reference, so both must exist by
  // now.
  SetFormScale(1);
  connect(sbtnAlterRun, &QPushButton::clicked, this, &QDialog::accept);
  connect(sbtnAlterBack, &QPushButton::clicked, this, &QDialog::reject);
}

void AlterPreviewDialog::SetFormScale(float scale) {
  DialogChrome::ScaleDialog(*this, *tbTitleBar, *layAlterPreview, kDesignSize, scale);
}

bool ConfirmAlter(QWidget* owner, const CallBackParams& params, const AlterPlan& plan) {
  QWidget* ownerWindow = owner ? owner->window() : nullptr;
  AlterPreviewDialog dialog(ownerWindow, plan);
  DialogChrome::ApplyParams(dialog, *dialog.tbTitleBar, ownerWindow, params);
  dialog.SetFormScale(params.Scale);
  DialogChrome::CentreOver(dialog, ownerWindow);
  // Esc ends in reject just as the back button does, so it counts as a no.
  return dialog.exec() == QDialog::Accepted;
}
