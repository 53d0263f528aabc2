/*
 * Shows one table field's definition as a form, checks what was entered and writes it back.
 * ShowFieldEditor sets the order: Load fills the rows, the dialog runs, and Store copies the rows
 * into the caller's definition only after the dialog was accepted. Save accepts only when Refusal
 * finds nothing to object to, so Store reads values that have passed the checks. In between, the
 * widgets themselves hold the state: a change of type or key passes through UpdateRows, which
 * works out from their current contents which rows take input.
 */
#include "dialogs/FieldEditorDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/TextUtils.h"
#include "data/sqltext/SqlScript.h"
#include "dialogs/DialogChrome.h"
#include "kit/KitMessages.h"
#include "kit/chrome/TitleBar.h"
#include "kit/controls/DropDownList.h"
#include "kit/style/StyleLookup.h"
#include "kit/style/StylePatches.h"

namespace {
using namespace DialogChrome::EditorLayout;
constexpr int kSideMargin = 24;
constexpr int kTopMargin = 16;

// The whole name has to match, apart from letter case and surrounding spaces: " integer " counts,
// "INT" and "BIGINT" do not.
bool IsIntegerType(const QString& fieldType) {
  return fieldType.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
}
}  // namespace

FieldDefinesFrame::FieldDefinesFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fraFieldDefines"));
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(kSideMargin, kTopMargin, kSideMargin, kTopMargin);
  rows->setSpacing(0);

  auto edit = [this](const char* name, const QString& prompt) {
    auto* line = new QLineEdit(this);
    line->setObjectName(QLatin1String(name));
    line->setPlaceholderText(prompt);
    StylePatches::AddBorderRectangle(*line, true);
    return line;
  };
  auto check = [this](const char* name) {
    auto* box = new QCheckBox(this);
    box->setObjectName(QLatin1String(name));
    return box;
  };
  edtFieldName = edit("edtFieldName", QStringLiteral("在此输入字段名称:"));
  edtFieldType = edit("edtFieldType", QStringLiteral("点击选择字段类型"));
  // Read-only keeps typing out, so the text comes only from Load or ChooseType; eventFilter turns
  // clicks and keys on the box into opening the list.
  edtFieldType->setReadOnly(true);
  edtFieldType->setCursor(Qt::PointingHandCursor);
  edtFieldSize = edit("edtFieldSize", QStringLiteral("在此输入字段大小 (如果字段类型= 'NVARCHAR')"));
  chkKey = check("chkKey");
  chkAutoInc = check("chkAutoInc");
  chkNotNull = check("chkNotNull");
  chkOnlyValue = check("chkOnlyValue");
  chkCaseSensitivity = check("chkCaseSensitivity");
  edtDefaultValue = edit("edtDefaultValue", QStringLiteral("在此输入默认值"));

  AddRow(rows, QStringLiteral("字段名称:"), edtFieldName, "lblFieldName");
  AddRow(rows, QStringLiteral("字段类型:"), edtFieldType, "lblFieldType");
  AddRow(rows, QStringLiteral("字段大小:"), edtFieldSize, "lblFieldSize");
  AddRow(rows, QStringLiteral("主键字段:"), chkKey, "lblKey");
  AddRow(rows, QStringLiteral("自动递增字段:"), chkAutoInc, "lblAutoInc");
  AddRow(rows, QStringLiteral("非空字段:"), chkNotNull, "lblNotNull");
  AddRow(rows, QStringLiteral("唯一值字段:"), chkOnlyValue, "lblOnlyValue");
  // The mark makes the statement give the column COLLATE NOCASE, so a
  // ticked box gives a column that ignores letter case; the label says so.
  AddRow(rows, QStringLiteral("不区分大小写:"), chkCaseSensitivity, "lblCaseSensitivity");
  AddRow(rows, QStringLiteral("默认值:"), edtDefaultValue, "lblDefaultValue");
  rows->addStretch(1);

  sbtnSave = new QPushButton(QStringLiteral("保存"), this);
  sbtnSave->setObjectName(QStringLiteral("sbtnSave"));
  sbtnSave->setDefault(true);
  sbtnCancel = new QPushButton(QStringLiteral("放弃"), this);
  sbtnCancel->setObjectName(QStringLiteral("sbtnCancel"));
  QHBoxLayout* buttons =
      DialogChrome::ButtonRow(this, sbtnSave, sbtnCancel, QSize(kButtonWidth, kButtonHeight), kButtonGap);
  rows->addLayout(buttons);

  // A pop-up, so that it lies over the rows below the type box and a press
  // anywhere outside it closes it.
  lbFieldType = new DropDownList(this);
  lbFieldType->setObjectName(QStringLiteral("lbFieldType"));
  lbFieldType->setWindowFlags(Qt::Popup);
  lbFieldType->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(lbFieldType, &DropDownList::Chosen, this, &FieldDefinesFrame::ChooseType);
  // Both widgets report to this frame's eventFilter: the box to open the list, the list to choose
  // from it or close it by key.
  lbFieldType->installEventFilter(this);
  edtFieldType->installEventFilter(this);

  // The tick on auto increment goes first: UpdateRows keeps a ticked box enabled, so in the other
  // order it would see a tick that is about to vanish. The call is still needed when auto
  // increment was not ticked, as its own signal stays silent then.
  connect(chkKey, &QCheckBox::toggled, this, [this](bool ticked) {
    if (!ticked) chkAutoInc->setChecked(false);
    UpdateRows();
  });
  // Taking the tick off a field that is not an INTEGER key has to disable the box at once, since
  // only the tick kept it enabled.
  connect(chkAutoInc, &QCheckBox::toggled, this, &FieldDefinesFrame::UpdateRows);
  UpdateRows();
}

// A row is a label of fixed width and the input filling the rest; the gap
// below it is the row's bottom margin, so that it scales with the rows.
void FieldDefinesFrame::AddRow(QVBoxLayout* rows, const QString& label, QWidget* input, const char* labelName) {
  auto* row = new QWidget(this);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, kRowGap);
  line->setSpacing(0);
  auto* caption = new QLabel(label, row);
  caption->setObjectName(QLatin1String(labelName));
  caption->setFixedSize(kLabelWidth, kRowHeight);
  input->setParent(row);
  input->setFixedHeight(kRowHeight);
  line->addWidget(caption);
  line->addWidget(input, 1);
  rows->addWidget(row);
}

void FieldDefinesFrame::Load(const FieldDefinition& definition, bool nameEditable, const QStringList& takenNames) {
  FTakenNames = takenNames;
  lbFieldType->SetEntries(definition.FieldTypeArray);
  edtFieldName->setText(definition.FieldName);
  edtFieldName->setEnabled(nameEditable);
  edtFieldType->setText(definition.FieldType);
  edtFieldSize->setText(definition.FieldSize);
  // The boxes are set before the rules run, so that a tick the definition
  // brings stays as it is.
  const QSignalBlocker keyBlocker(chkKey);
  chkKey->setChecked(definition.KeyField);
  // A tick on a field that is not an INTEGER key is loaded as it is. UpdateRows leaves such a box
  // enabled, and Refusal holds back saving until the tick is taken off or the type and key fit.
  chkAutoInc->setChecked(definition.AutoIncField);
  chkNotNull->setChecked(definition.NotNull);
  chkOnlyValue->setChecked(definition.OnlyValue);
  chkCaseSensitivity->setChecked(definition.CaseSensitivity);
  edtDefaultValue->setText(definition.DefaultValue);
  UpdateRows();
}

void FieldDefinesFrame::Store(FieldDefinition& definition) const {
  // The enabled state that Load gave the name row decides whether the name is written. The
  // trimming is the one Refusal uses, so the stored name is exactly the one that was compared with
  // the taken names.
  if (edtFieldName->isEnabled()) definition.FieldName = TextUtils::TrimControl(edtFieldName->text());
  definition.FieldType = edtFieldType->text();
  definition.FieldSize = edtFieldSize->text().trimmed();
  definition.KeyField = chkKey->isChecked();
  definition.AutoIncField = chkAutoInc->isChecked();
  definition.NotNull = chkNotNull->isChecked();
  definition.OnlyValue = chkOnlyValue->isChecked();
  definition.CaseSensitivity = chkCaseSensitivity->isChecked();
  // The default value is stored as typed, spaces included, unlike the size, which is trimmed.
  definition.DefaultValue = edtDefaultValue->text();
}

// The checks run from the top row down and the first failure is the one reported. Moving the focus
// is why the method is not const.
QString FieldDefinesFrame::Refusal() {
  const QString name = TextUtils::TrimControl(edtFieldName->text());
  if (edtFieldName->isEnabled() && name.isEmpty()) {
    edtFieldName->setFocus();
    return QStringLiteral(" 请输入字段名称 ");
  }
  // Both sides are trimmed before the comparison, so "ID" is refused when "id" is taken. A
  // disabled name row skips this check and the one for an empty name: a kept name cannot block
  // saving.
  if (edtFieldName->isEnabled() &&
      std::any_of(FTakenNames.begin(), FTakenNames.end(),
                  [&name](const QString& taken) { return SqlScript::SameName(TextUtils::TrimControl(taken), name); })) {
    edtFieldName->setFocus();
    edtFieldName->selectAll();
    return QStringLiteral(" 字段名称 <%1> 重复 ").arg(name);
  }
  if (edtFieldType->text().trimmed().isEmpty()) {
    edtFieldType->setFocus();
    return QStringLiteral(" 请选择字段类型 ");
  }
  // Only a sized type has its size examined, and an empty answer from SizeText means the text is
  // no valid size. For NVARCHAR "50" and "10,2" pass, while "abc" or nothing is refused.
  if (TableDesign::IsSizedType(edtFieldType->text()) && TableDesign::SizeText(edtFieldSize->text()).isEmpty()) {
    edtFieldSize->setFocus();
    return QStringLiteral(" NVARCHAR 字段的大小应为一个数字或以逗号分开的两个数字 ");
  }
  // ChooseType and the key box already drop a tick that stops applying, so this catches one that
  // came in with the definition. The box can take the focus because a ticked box stays enabled
  // once there is a type.
  if (chkAutoInc->isChecked() && !IsIntegerKey()) {
    chkAutoInc->setFocus();
    return QStringLiteral(" 只有 INTEGER 类型的主键字段才能自动递增 ");
  }
  return QString();
}

bool FieldDefinesFrame::IsIntegerKey() const { return IsIntegerType(edtFieldType->text()) && chkKey->isChecked(); }

// Reads the type, key and auto increment and changes only enabled states, never a value, so it may
// run at any time and repeatedly.
void FieldDefinesFrame::UpdateRows() {
  const bool typed = !edtFieldType->text().trimmed().isEmpty();
  edtFieldSize->setEnabled(typed && TableDesign::IsSizedType(edtFieldType->text()));
  // With INTEGER and no key the box is disabled; ticking the key enables it. With TEXT it is
  // enabled only while a loaded tick remains, and taking that off disables it.
  chkAutoInc->setEnabled(typed && (IsIntegerKey() || chkAutoInc->isChecked()));
  for (QWidget* row : std::initializer_list<QWidget*>{chkKey, chkNotNull, chkOnlyValue, chkCaseSensitivity,
                                                      edtDefaultValue})
    row->setEnabled(typed);
}

// Reached from the list's Chosen signal and from Return or Enter in eventFilter. The list closes
// even when the row is out of range, as with -1 when no entry is current; the values then stay as
// they were.
void FieldDefinesFrame::ChooseType(int row) {
  SetTypeListOpen(false);
  if (row < 0 || row >= lbFieldType->count()) return;
  const QString chosen = lbFieldType->item(row)->text();
  // The new type is set before the tick below is cleared, because clearing it runs UpdateRows
  // through the toggled signal, and that reads the type from this box.
  edtFieldType->setText(chosen);
  // Going from NVARCHAR with size "50" to TEXT empties the size, so a disabled row leaves no old
  // size for Store to pick up.
  if (!TableDesign::IsSizedType(chosen)) edtFieldSize->clear();
  if (!IsIntegerType(chosen)) chkAutoInc->setChecked(false);
  UpdateRows();
}

void FieldDefinesFrame::SetTypeListOpen(bool open) {
  if (!open || lbFieldType->count() == 0) {
    lbFieldType->hide();
    return;
  }
  // The shown type starts highlighted, the first one when there is none.
  const QList<QListWidgetItem*> shown = lbFieldType->findItems(edtFieldType->text().trimmed(), Qt::MatchFixedString);
  // MatchFixedString ignores letter case, so a definition's "integer" finds the entry "INTEGER". A
  // type that is not offered highlights the first entry but does not change the box.
  lbFieldType->setCurrentRow(shown.isEmpty() ? 0 : lbFieldType->row(shown.first()));
  lbFieldType->setFont(edtFieldType->font());
  lbFieldType->ShowColors(StyleLookup::BackgroundColorOf(StyleLookup::StyleBookOf(window())));
  // A pop-up is a window of its own, so its position must be in screen coordinates rather than
  // those of the frame.
  const QPoint below = edtFieldType->mapToGlobal(QPoint(0, edtFieldType->height()));
  lbFieldType->setGeometry(QRect(below, QSize(edtFieldType->width(), lbFieldType->FullHeight())));
  lbFieldType->show();
}

bool FieldDefinesFrame::eventFilter(QObject* watched, QEvent* event) {
  // Returning true keeps an event from the watched widget. Return and other keys on the type box
  // fall through to the normal handling, so Return can still reach the default button.
  if (watched == edtFieldType && edtFieldType->isEnabled()) {
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      SetTypeListOpen(true);
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Space || key == Qt::Key_Down) {
        SetTypeListOpen(true);
        return true;
      }
    }
  } else if (watched == lbFieldType && event->type() == QEvent::KeyPress) {
    // Up and Down are left to the list itself; only the keys that end the choice are taken here.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ChooseType(lbFieldType->currentRow());
      return true;
    }
    if (key == Qt::Key_Escape) {
      SetTypeListOpen(false);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

FieldEditorDialog::FieldEditorDialog(QWidget* owner, FieldEditType mode) : QDialog(owner) {
  const bool modify = mode == FieldEditType::etEdit;
  setObjectName(modify ? QStringLiteral("frmModifyFieldEditor") : QStringLiteral("frmAddFieldEditor"));
  setWindowTitle(modify ? QStringLiteral("修改字段") : QStringLiteral("新增字段"));
  tbTitleBar = DialogChrome::AddTitleBar(*this);
  DialogChrome::UseEditorColours(*tbTitleBar);
  QVBoxLayout* outer = DialogChrome::ContentLayout(*this, *tbTitleBar);
  fraFieldDefines = new FieldDefinesFrame(this);
  outer->addWidget(fraFieldDefines);
  // Needs the title bar and the frame, so it follows their creation. ShowFieldEditor calls it
  // again with the scale of its parameters.
  SetFormScale(1);

  connect(fraFieldDefines->sbtnSave, &QPushButton::clicked, this, &FieldEditorDialog::Save);
  connect(fraFieldDefines->sbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FieldEditorDialog::SetFormScale(float scale) {
  DialogChrome::ScaleDialog(*this, *tbTitleBar, *fraFieldDefines, QSize(kDesignWidth, kDesignHeight), scale);
}

void FieldEditorDialog::Save() {
  const QString refusal = fraFieldDefines->Refusal();
  if (!refusal.isEmpty()) {
    KitMessages::Show(refusal);
    return;
  }
  accept();
}

bool ShowFieldEditor(QWidget* owner, const CallBackParams& params, FieldDefinition& definition,
                     const QStringList& takenNames, bool renaming) {
  QWidget* ownerWindow = owner ? owner->window() : nullptr;
  FieldEditorDialog dialog(ownerWindow, definition.EditType);
  DialogChrome::ApplyParams(dialog, *dialog.tbTitleBar, ownerWindow, params);
  // The name takes input when a field is added, or when an existing one is modified with
  // `renaming` set; etEdit alone locks it.
  dialog.fraFieldDefines->Load(definition, renaming || definition.EditType != FieldEditType::etEdit, takenNames);
  dialog.SetFormScale(params.Scale);
  DialogChrome::CentreOver(dialog, ownerWindow);
  // Modifying starts on the type row, which always takes input, whereas the name row may be
  // disabled and unable to hold the focus.
  QWidget* first = definition.EditType == FieldEditType::etEdit ? static_cast<QWidget*>(dialog.fraFieldDefines->edtFieldType)
                                                                 : dialog.fraFieldDefines->edtFieldName;
  first->setFocus();
  // Leaving before Store is what keeps the caller's definition unchanged on a cancel.
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.fraFieldDefines->Store(definition);
  return true;
}
