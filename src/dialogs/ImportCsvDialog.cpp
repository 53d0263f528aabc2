/*
 * Asks how a CSV file is to be brought into an existing table or a new one and answers the choices
 * as an ImportPlan; no data is written here. ChooseImportPlan loads the detected format, runs the
 * dialog and takes the plan once it is accepted. A change of encoding, delimiter or header leads
 * to Reread, which reads the preview again, resets the per-column choices and refills both grids.
 * Column types of a new table arrive later, from FScan through ShowTypes, while an existing table
 * uses FMapping. FNames, FTypes and FMapping are all indexed by the file's column, which is also
 * the row in the column grid.
 */
#include "dialogs/ImportCsvDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <iterator>

#include "data/sqltext/SqlScript.h"
#include "dialogs/ColumnTypeScan.h"
#include "dialogs/DialogChrome.h"
#include "kit/chrome/TitleBar.h"
#include "kit/grid/StringGrid.h"

namespace {
using namespace DialogChrome::EditorLayout;
constexpr int kMargin = 24;
constexpr QSize kDesignSize(960, 760);
constexpr int kColumnsHeight = 170;

// The position matters: Load and Format take index 1 for GB18030 and treat the other as UTF-8.
const char* const kEncodings[] = {"UTF-8", "GB18030 (GBK)"};
// The entries fill the delimiter box in this order, and Format uses the box's index to look the
// character up here again.
const struct {
  char delimiter;
  const char* text;
} kDelimiters[] = {{',', "逗号 ( , )"}, {';', "分号 ( ; )"}, {'\t', "制表符 (Tab)"}, {'|', "竖线 ( | )"}};
// Indexed by the numeric value of ColumnType, and the type box's index is cast back to it, so the
// order must follow that enum. A swap would show and store the wrong type without any error.
const char* const kTypes[] = {"INTEGER", "REAL", "TEXT"};
const QString kSkipped = QStringLiteral("(不导入)");
const QString kDetecting = QStringLiteral("检测中…");

QLabel* RowLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFixedHeight(kRowHeight);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

QString TypeText(ColumnType type) { return QString::fromLatin1(kTypes[static_cast<int>(type)]); }
}  // namespace

// Only builds and connects the widgets; the file is not read until Load. For a new table
// `nameProblem` is called with the typed name and answers an empty text when there is nothing to
// object to.
ImportCsvDialog::ImportCsvDialog(QWidget* owner, const QString& path, const QString& table,
                                 const QStringList& tableColumns, NameProblem nameProblem)
    : QDialog(owner),
      FPath(path),
      FTableColumns(tableColumns),
      FNameProblem(std::move(nameProblem)),
      FScan(new ColumnTypeScan(this)) {
  setObjectName(QStringLiteral("frmImportCsv"));
  setWindowTitle(QStringLiteral("导入 CSV"));
  tbTitleBar = DialogChrome::AddTitleBar(*this);
  DialogChrome::UseEditorColours(*tbTitleBar);
  QVBoxLayout* outer = DialogChrome::ContentLayout(*this, *tbTitleBar);
  layImportOptions = new QWidget(this);
  layImportOptions->setObjectName(QStringLiteral("layImportOptions"));
  outer->addWidget(layImportOptions);
  auto* rows = new QVBoxLayout(layImportOptions);
  rows->setContentsMargins(kMargin, kMargin / 2, kMargin, kMargin / 2);
  rows->setSpacing(kRowGap / 2);

  lblImportFile = new QLabel(QStringLiteral("文件: ") + path, layImportOptions);
  lblImportFile->setObjectName(QStringLiteral("lblImportFile"));
  lblImportFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
  rows->addWidget(lblImportFile);

  cbxImportEncoding = new QComboBox(layImportOptions);
  cbxImportEncoding->setObjectName(QStringLiteral("cbxImportEncoding"));
  for (const char* encoding : kEncodings) cbxImportEncoding->addItem(QString::fromUtf8(encoding));
  cbxImportDelimiter = new QComboBox(layImportOptions);
  cbxImportDelimiter->setObjectName(QStringLiteral("cbxImportDelimiter"));
  for (const auto& delimiter : kDelimiters) cbxImportDelimiter->addItem(QString::fromUtf8(delimiter.text));
  chkImportHeader = new QCheckBox(QStringLiteral("第一行是字段名"), layImportOptions);
  chkImportHeader->setObjectName(QStringLiteral("chkImportHeader"));
  edtImportTableName = new QLineEdit(table, layImportOptions);
  edtImportTableName->setObjectName(QStringLiteral("edtImportTableName"));
  edtImportTableName->setReadOnly(!NewTable());
  chkImportEmptyAsText = new QCheckBox(QStringLiteral("空字段导入为空文本 (否则为 NULL)"), layImportOptions);
  chkImportEmptyAsText->setObjectName(QStringLiteral("chkImportEmptyAsText"));
  chkImportFillRagged = new QCheckBox(QStringLiteral("字段数不符的行: 缺少的填 NULL, 多余的舍弃"), layImportOptions);
  chkImportFillRagged->setObjectName(QStringLiteral("chkImportFillRagged"));

  auto* choices = new QGridLayout;
  choices->setHorizontalSpacing(kRowGap);
  choices->setVerticalSpacing(kRowGap / 2);
  choices->setColumnStretch(1, 1);
  choices->setColumnStretch(3, 1);
  const struct {
    const char* label;
    QWidget* input;
  } inputs[] = {{"编码:", cbxImportEncoding},
                {"分隔符:", cbxImportDelimiter},
                {NewTable() ? "新数据表:" : "数据表:", edtImportTableName},
                {"字段名:", chkImportHeader},
                {"空字段:", chkImportEmptyAsText},
                {"字段数:", chkImportFillRagged}};
  int at = 0;
  for (const auto& input : inputs) {
    input.input->setFixedHeight(kRowHeight);
    // Two label and input pairs share a grid row. The fourth input, at = 3, lands in row 1 with
    // its label in column 2 and itself in column 3; the stretch set above goes to the input
    // columns 1 and 3.
    choices->addWidget(RowLabel(QString::fromUtf8(input.label), layImportOptions), at / 2, (at % 2) * 2);
    choices->addWidget(input.input, at / 2, (at % 2) * 2 + 1);
    ++at;
  }
  rows->addLayout(choices);

  strgImportColumns = new StringGrid(layImportOptions);
  strgImportColumns->setObjectName(QStringLiteral("strgImportColumns"));
  strgImportColumns->AddColumn(QStringLiteral("文件中的字段"), 260);
  strgImportColumns->AddColumn(NewTable() ? QStringLiteral("字段名") : QStringLiteral("导入到字段"), 260);
  strgImportColumns->AddColumn(QStringLiteral("类型"), 160, NewTable());
  strgImportColumns->setFixedHeight(kColumnsHeight);
  rows->addWidget(strgImportColumns);
  auto* choiceRow = new QHBoxLayout;
  lblImportColumnChoice =
      RowLabel(NewTable() ? QStringLiteral("所选字段的类型:") : QStringLiteral("所选字段导入到:"), layImportOptions);
  lblImportColumnChoice->setObjectName(QStringLiteral("lblImportColumnChoice"));
  cbxImportColumnChoice = new QComboBox(layImportOptions);
  cbxImportColumnChoice->setObjectName(QStringLiteral("cbxImportColumnChoice"));
  cbxImportColumnChoice->setFixedHeight(kRowHeight);
  if (NewTable()) {
    for (const char* type : kTypes) cbxImportColumnChoice->addItem(QString::fromLatin1(type));
  } else {
    // The entry for skipping takes index 0, so table column n stands at index n + 1.
    // ShowColumnChoice adds the one and ColumnChosen takes it off again.
    cbxImportColumnChoice->addItem(kSkipped);
    cbxImportColumnChoice->addItems(FTableColumns);
  }
  choiceRow->addWidget(lblImportColumnChoice);
  choiceRow->addWidget(cbxImportColumnChoice, 1);
  choiceRow->addStretch(1);
  rows->addLayout(choiceRow);

  strgImportPreview = new StringGrid(layImportOptions);
  strgImportPreview->setObjectName(QStringLiteral("strgImportPreview"));
  rows->addWidget(strgImportPreview, 1);
  lblImportTip = new QLabel(layImportOptions);
  lblImportTip->setObjectName(QStringLiteral("lblImportTip"));
  rows->addWidget(lblImportTip);

  sbtnImport = new QPushButton(QStringLiteral("导入"), layImportOptions);
  sbtnImport->setObjectName(QStringLiteral("sbtnImport"));
  sbtnImport->setDefault(true);
  sbtnCancel = new QPushButton(QStringLiteral("取消"), layImportOptions);
  sbtnCancel->setObjectName(QStringLiteral("sbtnCancel"));
  rows->addLayout(DialogChrome::ButtonRow(layImportOptions, sbtnImport, sbtnCancel,
                                          QSize(kButtonWidth, kButtonHeight), kButtonGap));
  SetFormScale(1);

  // A new table's column names are typed in their cells.
  strgImportColumns->SetEditPolicy([this](int column, int, bool) {
    return NewTable() && column == ccName ? EditStart::InCell : EditStart::Refused;
  });
  connect(strgImportColumns, &StringGrid::CellEdited, this, &ImportCsvDialog::NameEdited);
  connect(strgImportColumns->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &ImportCsvDialog::ShowColumnChoice);
  // activated is sent only for a choice by the user, so showing another row's value in the box
  // does not count as choosing it.
  connect(cbxImportColumnChoice, &QComboBox::activated, this, &ImportCsvDialog::ColumnChosen);
  // currentIndexChanged also fires when code sets the index, which is why Load has to block these
  // boxes.
  for (QComboBox* box : {cbxImportEncoding, cbxImportDelimiter})
    connect(box, &QComboBox::currentIndexChanged, this, &ImportCsvDialog::Reread);
  connect(chkImportHeader, &QCheckBox::toggled, this, &ImportCsvDialog::Reread);
  // Needs no new read: the preview is redrawn from the rows already in FPreview, and edited names,
  // types and mapping survive. A Reread would reset them.
  connect(chkImportEmptyAsText, &QCheckBox::toggled, this, &ImportCsvDialog::FillPreview);
  connect(chkImportFillRagged, &QCheckBox::toggled, this, &ImportCsvDialog::FillPreview);
  connect(edtImportTableName, &QLineEdit::textChanged, this, &ImportCsvDialog::ShowTip);
  connect(FScan, &ColumnTypeScan::Finished, this, &ImportCsvDialog::ShowTypes);
  connect(sbtnImport, &QPushButton::clicked, this, &ImportCsvDialog::Import);
  connect(sbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

ImportCsvDialog::~ImportCsvDialog() = default;

void ImportCsvDialog::SetFormScale(float scale) {
  DialogChrome::ScaleDialog(*this, *tbTitleBar, *layImportOptions, kDesignSize, scale);
}

void ImportCsvDialog::Load(const CsvFormat& format) {
  {
    // One read for all three choices, after them.
    const QSignalBlocker encoding(cbxImportEncoding);
    const QSignalBlocker delimiter(cbxImportDelimiter);
    const QSignalBlocker header(chkImportHeader);
    cbxImportEncoding->setCurrentIndex(format.encoding == TextEncoding::Gb18030 ? 1 : 0);
    // A delimiter that is not offered matches no entry and leaves the box as it was, which on
    // first loading is the comma at index 0.
    for (int i = 0; i < static_cast<int>(std::size(kDelimiters)); ++i)
      if (format.delimiter == QLatin1Char(kDelimiters[i].delimiter)) cbxImportDelimiter->setCurrentIndex(i);
    chkImportHeader->setChecked(format.header);
  }
  // Called outright because the signals were blocked, and because the first read must happen even
  // when the detected format equals what the boxes already showed.
  Reread();
}

CsvFormat ImportCsvDialog::Format() const {
  CsvFormat format;
  format.encoding = cbxImportEncoding->currentIndex() == 1 ? TextEncoding::Gb18030 : TextEncoding::Utf8;
  // An empty selection has index -1; the lower bound turns it into the comma instead of reading
  // before the array.
  format.delimiter = QLatin1Char(kDelimiters[std::max(0, cbxImportDelimiter->currentIndex())].delimiter);
  format.header = chkImportHeader->isChecked();
  return format;
}

// Starts over for the file: names typed so far, chosen types and the mapping are all replaced,
// since another delimiter or encoding may yield different columns.
void ImportCsvDialog::Reread() {
  const CsvFormat format = Format();
  FPreview = PreviewCsv(FPath, format, kPreviewRows);
  FNames = FPreview.names;
  // Empty types mean "not known yet": FillColumns then shows the detecting text and
  // ShowColumnChoice disables the box until ShowTypes runs.
  FTypes.clear();
  if (NewTable()) {
    // Started before FillColumns, whose ShowTip asks whether the scan is running to set the tip
    // and the import button.
    FScan->Start(FPath, format);
  } else {
    // By name when the header names a column of the table, else by position.
    bool named = false;
    // A trial match by name, only to see whether any field hits. Fields "id, name" against the
    // table columns "age, name" give one hit, so with a header the mapping becomes -1, 1 and "id"
    // is skipped. With no hit, or no header, fields are paired by position.
    for (int field : CsvImport::MatchColumns(FNames, FTableColumns, true)) named = named || field >= 0;
    FMapping = CsvImport::MatchColumns(FNames, FTableColumns, format.header && named);
  }
  FillColumns();
  FillPreview();
}

void ImportCsvDialog::FillColumns() {
  StringGrid& grid = *strgImportColumns;
  grid.BeginUpdate();
  grid.SetRowCount(FNames.size());
  for (int row = 0; row < FNames.size(); ++row) {
    // The first column keeps the name from the file, while the second shows FNames, which the user
    // may change for a new table.
    grid.SetCells(ccFileField, row, FPreview.names.at(row));
    if (NewTable()) {
      grid.SetCells(ccName, row, FNames.at(row));
      grid.SetCells(ccType, row, FTypes.empty() ? kDetecting : TypeText(FTypes.at(row)));
    } else {
      const int target = FMapping.at(row);
      grid.SetCells(ccName, row, target < 0 ? kSkipped : FTableColumns.at(target));
    }
  }
  grid.EndUpdate();
  if (grid.RowCount() > 0) grid.SetRow(0);
  // Called directly because currentRowChanged stays silent when the current row is the same as
  // before, though its type or target may have changed.
  ShowColumnChoice();
  ShowTip();
}

void ImportCsvDialog::FillPreview() {
  StringGrid& grid = *strgImportPreview;
  const bool emptyIsNull = !chkImportEmptyAsText->isChecked();
  const int columns = FPreview.names.size();
  grid.BeginUpdate();
  // The columns are rebuilt each time, as a new delimiter can change both their number and their
  // names.
  grid.ClearColumns();
  for (const QString& name : FPreview.names) grid.AddColumn(name, 140);
  grid.SetRowCount(FPreview.rows.size());
  for (int row = 0; row < FPreview.rows.size(); ++row) {
    const QStringList& fields = FPreview.rows.at(row);
    for (int column = 0; column < columns; ++column) {
      const bool missing = column >= fields.size();
      // The test for a missing field comes first, so at() is never asked for an index past the
      // row's end. In a three-column file the row "1", "" shows NULL in the third cell in either
      // case; the second is NULL too, unless empty fields are imported as text. Fields beyond the
      // named columns are not shown.
      if (missing || (emptyIsNull && fields.at(column).isEmpty()))
        grid.SetNull(column, row);
      else
        grid.SetCells(column, row, fields.at(column));
    }
  }
  grid.EndUpdate();
}

void ImportCsvDialog::ShowTypes(const std::vector<ColumnType>& types) {
  FTypes = types;
  // Makes the number of types equal the number of names, on which every later FTypes.at(row)
  // relies. With three names and two reported types the third becomes TEXT; surplus types are
  // dropped.
  FTypes.resize(FNames.size(), ColumnType::Text);
  for (int row = 0; row < FNames.size(); ++row) strgImportColumns->SetCells(ccType, row, TypeText(FTypes.at(row)));
  ShowColumnChoice();
  ShowTip();
}

void ImportCsvDialog::ShowColumnChoice() {
  const int row = strgImportColumns->Row();
  // Without a current row, or while a new table's types are still being detected, there is nothing
  // to choose, and the lookups below would be out of range.
  const bool known = row >= 0 && row < FNames.size() && (!NewTable() || !FTypes.empty());
  cbxImportColumnChoice->setEnabled(known);
  if (!known) return;
  const QSignalBlocker blocker(cbxImportColumnChoice);
  cbxImportColumnChoice->setCurrentIndex(NewTable() ? static_cast<int>(FTypes.at(row)) : FMapping.at(row) + 1);
}

// The inverse of ShowColumnChoice. It updates the stored choice and the grid cell together, so
// that what is shown is what Plan hands over.
void ImportCsvDialog::ColumnChosen(int index) {
  const int row = strgImportColumns->Row();
  if (row < 0 || row >= FNames.size() || index < 0) return;
  if (NewTable()) {
    if (FTypes.empty()) return;
    FTypes[row] = static_cast<ColumnType>(index);
    strgImportColumns->SetCells(ccType, row, TypeText(FTypes[row]));
  } else {
    FMapping[row] = index - 1;
    strgImportColumns->SetCells(ccName, row, index == 0 ? kSkipped : FTableColumns.at(index - 1));
  }
}

// Stores the trimmed name and puts it back into the cell. Empty and repeated names are accepted
// here and refused only when the import is asked for.
void ImportCsvDialog::NameEdited(int column, int row, const QString& text) {
  if (column != ccName || row < 0 || row >= FNames.size()) return;
  FNames[row] = text.trimmed();
  strgImportColumns->SetCells(ccName, row, FNames[row]);
}

// Shows one message, by priority: a problem with the new table's name, then the running scan, then
// the missing data or the number of preview rows.
void ImportCsvDialog::ShowTip() {
  QString tip;
  if (NewTable()) tip = FNameProblem(edtImportTableName->text());
  if (tip.isEmpty() && FScan->Running()) tip = QStringLiteral(" 正在检测各字段的类型… ");
  if (tip.isEmpty())
    tip = FPreview.names.isEmpty() ? QStringLiteral(" 文件中没有可以导入的数据 ")
                                   : QStringLiteral(" 预览: 文件的前 %1 行 ").arg(FPreview.rows.size());
  lblImportTip->setText(tip);
  // Only the scan disables the button; a bad name leaves it enabled and is answered by Refusal.
  // FScan must no longer count as running when it sends Finished, since ShowTypes relies on this
  // call to enable the button again.
  sbtnImport->setEnabled(!FScan->Running());
}

QString ImportCsvDialog::Refusal() const {
  if (FPreview.names.isEmpty()) return QStringLiteral(" 文件中没有可以导入的数据 ");
  if (!NewTable()) {
    bool any = false;
    for (int row = 0; row < FNames.size(); ++row) {
      const int target = FMapping.at(row);
      any = any || target >= 0;
      // Each target is compared with those of the earlier rows. The mapping 0, -1, 0 is refused at
      // its third entry, while -1 may repeat because skipped fields have no target. If all are -1,
      // the answer is to choose at least one.
      for (int earlier = 0; target >= 0 && earlier < row; ++earlier)
        if (FMapping.at(earlier) == target)
          return QStringLiteral(" 数据表字段 <%1> 只能对应一个文件中的字段 ").arg(FTableColumns.at(target));
    }
    return any ? QString() : QStringLiteral(" 请至少选择一个要导入的字段 ");
  }
  const QString table = edtImportTableName->text().trimmed();
  if (table.isEmpty()) return QStringLiteral(" 请输入新数据表的名称 ");
  const QString problem = FNameProblem(table);
  if (!problem.isEmpty()) return problem;
  // Without this check a plan for a new table could go out with names but no types.
  if (FScan->Running() || FTypes.empty()) return QStringLiteral(" 正在检测各字段的类型, 请稍候 ");
  for (int row = 0; row < FNames.size(); ++row) {
    if (FNames.at(row).isEmpty()) return QStringLiteral(" 字段名不能为空 ");
    // Names are compared by SameName rather than exactly, so two that differ only in that sense of
    // sameness are refused before a table is made of them.
    for (int earlier = 0; earlier < row; ++earlier)
      if (SqlScript::SameName(FNames.at(earlier), FNames.at(row)))
        return QStringLiteral(" 字段名 <%1> 重复 ").arg(FNames.at(row));
  }
  return QString();
}

// Meant for after Refusal has answered nothing. It fills either names and types or the mapping,
// according to `createTable`, and leaves the other part at its default.
ImportPlan ImportCsvDialog::Plan() const {
  ImportPlan plan;
  plan.path = FPath;
  plan.format = Format();
  plan.table = edtImportTableName->text().trimmed();
  plan.createTable = NewTable();
  if (NewTable()) {
    plan.names = FNames;
    plan.types = FTypes;
  } else {
    plan.mapping = FMapping;
  }
  plan.emptyAsText = chkImportEmptyAsText->isChecked();
  plan.fillRagged = chkImportFillRagged->isChecked();
  return plan;
}

void ImportCsvDialog::Import() {
  // A refusal is told on the tip line; the dialog stays for the mending.
  const QString refusal = Refusal();
  if (!refusal.isEmpty()) {
    lblImportTip->setText(refusal);
    return;
  }
  accept();
}

std::optional<ImportPlan> ChooseImportPlan(QWidget* owner, const CallBackParams& params, const QString& path,
                                           const QString& table, const QStringList& tableColumns,
                                           const ImportCsvDialog::NameProblem& nameProblem) {
  QWidget* ownerWindow = owner ? owner->window() : nullptr;
  ImportCsvDialog dialog(ownerWindow, path, table, tableColumns, nameProblem);
  DialogChrome::ApplyParams(dialog, *dialog.tbTitleBar, ownerWindow, params);
  // The detected format is only a starting point; loading it before exec lets the dialog open with
  // the preview filled and, for a new table, the type scan started.
  dialog.Load(DetectCsvFormat(path));
  dialog.SetFormScale(params.Scale);
  DialogChrome::CentreOver(dialog, ownerWindow);
  // Any way of closing other than a successful import gives no plan, so the caller can tell a
  // cancel from a choice.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Plan();
}
