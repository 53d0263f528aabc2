#pragma once
// The CSV import dialog (frmImportCsv): the file's encoding, delimiter and
// header line (as detected, each can be changed), a preview of its first
// rows as they will be read, and the columns: for a new table its name and
// each column's name and type (found by a first pass over the whole file),
// for an existing table the table column each file column goes to. Every
// change of a choice reads the preview again at once.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "data/Records.h"
#include "data/transfer/CsvImport.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ColumnTypeScan;
class StringGrid;
class TitleBar;

class ImportCsvDialog : public QDialog {
  Q_OBJECT
 public:
  // Why a new table cannot take a name; empty when it can.
  using NameProblem = std::function<QString(const QString&)>;

  // Into a new table when `tableColumns` is empty (`table` is then the
  // suggested name), else into the existing table with those columns.
  ImportCsvDialog(QWidget* owner, const QString& path, const QString& table, const QStringList& tableColumns,
                  NameProblem nameProblem);
  ~ImportCsvDialog() override;

  // Shows the file read with the format (the detected one).
  void Load(const CsvFormat& format);
  ImportPlan Plan() const;
  // Why the choices cannot be imported; empty when they can.
  QString Refusal() const;
  void SetFormScale(float scale);

  // The columns grid's columns.
  enum ColumnsColumn { ccFileField, ccName, ccType };
  static constexpr int kPreviewRows = 100;

  TitleBar* tbTitleBar = nullptr;
  QWidget* layImportOptions = nullptr;
  QLabel* lblImportFile = nullptr;
  QComboBox* cbxImportEncoding = nullptr;
  QComboBox* cbxImportDelimiter = nullptr;
  QCheckBox* chkImportHeader = nullptr;
  QLineEdit* edtImportTableName = nullptr;
  QCheckBox* chkImportEmptyAsText = nullptr;
  QCheckBox* chkImportFillRagged = nullptr;
  StringGrid* strgImportColumns = nullptr;
  QLabel* lblImportColumnChoice = nullptr;
  QComboBox* cbxImportColumnChoice = nullptr;
  StringGrid* strgImportPreview = nullptr;
  QLabel* lblImportTip = nullptr;
  QPushButton* sbtnImport = nullptr;
  QPushButton* sbtnCancel = nullptr;

 private:
  bool NewTable() const { return FTableColumns.isEmpty(); }
  CsvFormat Format() const;
  // Reads the preview and the columns again and starts the first pass.
  void Reread();
  void FillPreview();
  void FillColumns();
  void ShowTypes(const std::vector<ColumnType>& types);
  // The choice box follows the selected column.
  void ShowColumnChoice();
  void ColumnChosen(int index);
  void NameEdited(int column, int row, const QString& text);
  void ShowTip();
  void Import();

  const QString FPath;
  const QStringList FTableColumns;
  const NameProblem FNameProblem;
  CsvPreview FPreview;
  QStringList FNames;
  std::vector<ColumnType> FTypes;
  std::vector<int> FMapping;
  ColumnTypeScan* FScan = nullptr;
};

// Opens the dialog over the owner's window; answers the plan chosen or
// nothing when abandoned.
std::optional<ImportPlan> ChooseImportPlan(QWidget* owner, const CallBackParams& params, const QString& path,
                                           const QString& table, const QStringList& tableColumns,
                                           const ImportCsvDialog::NameProblem& nameProblem);
