#pragma once
// The export dialog (frmExportData): the file's format, and for CSV and TSV
// its encoding, delimiter, header line, text for NULL and line ends. It
// opens with the choices made last time (kept in the settings store) and
// stores the new ones when the user exports.
#include <QDialog>
#include <QMap>
#include <optional>

#include "data/Records.h"
#include "data/transfer/ExportOptions.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class DataModule;
class TitleBar;

class ExportDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ExportDialog(QWidget* owner);

  void Load(const ExportOptions& options);
  // The options as chosen; the name stays as loaded.
  ExportOptions Chosen() const;
  // Why the choices cannot be used (a delimiter that is not one
  // character); empty when they can.
  QString Refusal() const;
  void SetFormScale(float scale);

  // The choices as the settings store keeps them, and back.
  static QMap<QString, QString> ToChoices(const ExportOptions& options);
  static ExportOptions FromChoices(const QMap<QString, QString>& choices);

  TitleBar* tbTitleBar = nullptr;
  QWidget* layExportOptions = nullptr;
  QComboBox* cbxExportFormat = nullptr;
  QComboBox* cbxExportEncoding = nullptr;
  QComboBox* cbxExportDelimiter = nullptr;
  QCheckBox* chkExportHeader = nullptr;
  QLineEdit* edtExportNullText = nullptr;
  QComboBox* cbxExportLineEnd = nullptr;
  QPushButton* sbtnExport = nullptr;
  QPushButton* sbtnCancel = nullptr;

 private:
  // Only what the chosen format uses can be changed.
  void FollowFormat();
  void Export();

  QString FName;
};

// Opens the dialog over the owner's window for the table or result `name`;
// answers the options chosen (and stores them) or nothing when abandoned.
std::optional<ExportOptions> ChooseExportOptions(QWidget* owner, DataModule& dm, const CallBackParams& params,
                                                 const QString& name);
