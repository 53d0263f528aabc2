/*
 * Builds and runs the modal window for one index, with the list widget holding both the chosen
 * fields and their order while it is open. ShowIndexEditor is the way in: it constructs the
 * dialog, fills it through Load, runs it, and copies the result back through Store only after
 * acceptance. In between, the move buttons reorder the list entries, and the save button goes
 * through Save, which accepts only when Refusal has nothing to say. Load has to come before the
 * dialog is shown, because the constructor leaves the inputs empty.
 */
#include "dialogs/IndexEditorDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/TextUtils.h"
#include "dialogs/DialogChrome.h"
#include "kit/KitMessages.h"
#include "kit/chrome/TitleBar.h"
#include "kit/style/StylePatches.h"

namespace {
using namespace DialogChrome::EditorLayout;
// Used whole at the sides and halved above and below: 24 left and right, 12 at top and bottom.
constexpr int kMargin = 24;

// The fixed width makes the inputs of all rows start at the same x position.
QLabel* RowLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFixedSize(kLabelWidth, kRowHeight);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}
}  // namespace

IndexEditorDialog::IndexEditorDialog(QWidget* owner, bool modify) : QDialog(owner) {
  setObjectName(modify ? QStringLiteral("frmModifyIndexEditor") : QStringLiteral("frmAddIndexEditor"));
  setWindowTitle(modify ? QStringLiteral("修改索引") : QStringLiteral("新增索引"));
  tbTitleBar = DialogChrome::AddTitleBar(*this);
  DialogChrome::UseEditorColours(*tbTitleBar);
  QVBoxLayout* outer = DialogChrome::ContentLayout(*this, *tbTitleBar);
  layIndexDefines = new QWidget(this);
  layIndexDefines->setObjectName(QStringLiteral("layIndexDefines"));
  outer->addWidget(layIndexDefines);
  auto* rows = new QVBoxLayout(layIndexDefines);
  rows->setContentsMargins(kMargin, kMargin / 2, kMargin, kMargin / 2);
  rows->setSpacing(kRowGap);

  edtIndexName = new QLineEdit(layIndexDefines);
  edtIndexName->setObjectName(QStringLiteral("edtIndexName"));
  edtIndexName->setPlaceholderText(QStringLiteral("在此输入索引名称"));
  edtIndexName->setFixedHeight(kRowHeight);
  StylePatches::AddBorderRectangle(*edtIndexName, true);
  chkUniqueIndex = new QCheckBox(layIndexDefines);
  chkUniqueIndex->setObjectName(QStringLiteral("chkUniqueIndex"));
  chkUniqueIndex->setFixedHeight(kRowHeight);
  lstIndexFields = new QListWidget(layIndexDefines);
  lstIndexFields->setObjectName(QStringLiteral("lstIndexFields"));
  sbtnFieldUp = new QPushButton(QStringLiteral("移上"), layIndexDefines);
  sbtnFieldUp->setObjectName(QStringLiteral("sbtnFieldUp"));
  sbtnFieldDown = new QPushButton(QStringLiteral("移下"), layIndexDefines);
  sbtnFieldDown->setObjectName(QStringLiteral("sbtnFieldDown"));

  // Hands the row back so that the caller can put more to the right of the input. The label is
  // aligned to the top so that it stays level with the first entries when the input is as tall as
  // the list.
  auto addRow = [&](const QString& label, QWidget* input, int stretch = 0) {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(RowLabel(label, layIndexDefines), 0, Qt::AlignTop);
    row->addWidget(input, 1);
    rows->addLayout(row, stretch);
    return row;
  };
  addRow(QStringLiteral("索引名称:"), edtIndexName);
  addRow(QStringLiteral("唯一索引:"), chkUniqueIndex);
  // The one row with a stretch factor, so the list takes the spare height and the other rows keep
  // theirs.
  QHBoxLayout* fieldsRow = addRow(QStringLiteral("索引字段:"), lstIndexFields, 1);
  auto* moves = new QVBoxLayout;
  moves->setContentsMargins(kButtonGap, 0, 0, 0);
  for (QPushButton* button : {sbtnFieldUp, sbtnFieldDown}) {
    button->setFixedSize(kButtonWidth, kButtonHeight);
    // Push buttons in a QDialog are auto-default, so Enter on a focused move button would press
    // it. With that off, Enter goes to the default button, which is the save button.
    button->setAutoDefault(false);
    moves->addWidget(button);
  }
  moves->addStretch(1);
  fieldsRow->addLayout(moves);

  sbtnSave = new QPushButton(QStringLiteral("保存"), layIndexDefines);
  sbtnSave->setObjectName(QStringLiteral("sbtnSave"));
  sbtnSave->setDefault(true);
  sbtnCancel = new QPushButton(QStringLiteral("放弃"), layIndexDefines);
  sbtnCancel->setObjectName(QStringLiteral("sbtnCancel"));
  rows->addLayout(DialogChrome::ButtonRow(layIndexDefines, sbtnSave, sbtnCancel,
                                          QSize(kButtonWidth, kButtonHeight), kButtonGap));
  SetFormScale(1);

  connect(sbtnFieldUp, &QPushButton::clicked, this, [this] { MoveCurrentField(-1); });
  connect(sbtnFieldDown, &QPushButton::clicked, this, [this] { MoveCurrentField(1); });
  connect(sbtnSave, &QPushButton::clicked, this, &IndexEditorDialog::Save);
  connect(sbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Puts the index's own columns first, ticked and in index order, then the remaining fields
// unticked in table order. With fields A, B, C, D and an index on D, B the list reads D, B, A, C.
// A column that is no longer among the fields gets no entry, so a later Store leaves it out.
void IndexEditorDialog::Load(const IndexDefinition& index, const QStringList& fieldNames) {
  edtIndexName->setText(index.Name);
  chkUniqueIndex->setChecked(index.Unique);
  lstIndexFields->clear();
  auto add = [this](const QString& name, bool ticked) {
    // Constructing the item with the list as parent also appends it, so the order of the calls is
    // the order of the rows.
    auto* item = new QListWidgetItem(name, lstIndexFields);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  };
  for (const QString& column : index.Columns)
    if (fieldNames.contains(column)) add(column, true);
  for (const QString& name : fieldNames)
    if (!index.Columns.contains(name)) add(name, false);
  if (lstIndexFields->count() > 0) lstIndexFields->setCurrentRow(0);
}

// Reads the rows from top to bottom, so the position among the ticked rows becomes the position in
// the index. Unticked rows in between do not count.
void IndexEditorDialog::Store(IndexDefinition& index) const {
  index.Name = edtIndexName->text();
  index.Unique = chkUniqueIndex->isChecked();
  index.Columns.clear();
  for (int row = 0; row < lstIndexFields->count(); ++row)
    if (lstIndexFields->item(row)->checkState() == Qt::Checked) index.Columns.append(lstIndexFields->item(row)->text());
}

QString IndexEditorDialog::Refusal() const {
  if (TextUtils::TrimControl(edtIndexName->text()).isEmpty()) return QStringLiteral(" 请输入索引名称 ");
  // A scratch index filled by Store, so the test for fields sees exactly what a save would write.
  IndexDefinition shown;
  Store(shown);
  if (shown.Columns.isEmpty()) return QStringLiteral(" 请至少勾选一个索引字段 ");
  return QString();
}

void IndexEditorDialog::SetFormScale(float scale) {
  DialogChrome::ScaleDialog(*this, *tbTitleBar, *layIndexDefines, QSize(kDesignWidth, kDesignHeight), scale);
}

// Does nothing without a current row or when the step would leave the list, as with the first
// entry moved up.
void IndexEditorDialog::MoveCurrentField(int step) {
  const int row = lstIndexFields->currentRow();
  const int target = row + step;
  if (row < 0 || target < 0 || target >= lstIndexFields->count()) return;
  // Taking the item out closes the gap before it is put back, so the same target serves both
  // directions: A, B, C with A moved down becomes B, C and then B, A, C. The item carries its tick
  // along, and the list owns it again after the insertion.
  QListWidgetItem* item = lstIndexFields->takeItem(row);
  lstIndexFields->insertItem(target, item);
  // Keeps the moved entry current, so repeated clicks carry the same field further.
  lstIndexFields->setCurrentRow(target);
}

void IndexEditorDialog::Save() {
  const QString refusal = Refusal();
  if (!refusal.isEmpty()) {
    KitMessages::Show(refusal);
    return;
  }
  accept();
}

bool ShowIndexEditor(QWidget* owner, const CallBackParams& params, IndexDefinition& index,
                     const QStringList& fieldNames) {
  QWidget* ownerWindow = owner ? owner->window() : nullptr;
  IndexEditorDialog dialog(ownerWindow, !index.Name.isEmpty());
  DialogChrome::ApplyParams(dialog, *dialog.tbTitleBar, ownerWindow, params);
  dialog.Load(index, fieldNames);
  // Comes before the centring, since the scale decides the window's size.
  dialog.SetFormScale(params.Scale);
  DialogChrome::CentreOver(dialog, ownerWindow);
  dialog.edtIndexName->setFocus();
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.Store(index);
  return true;
}
