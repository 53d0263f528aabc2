#pragma once
// The field editor: a modal dialog that edits one field definition of the
// table designer, either a new field (add) or the selected one (modify).
//
// Which rows take input:
//   - the name row: in add mode only; modify keeps the field's name;
//   - the type row: always; a click on it opens the list of the offered
//     types (the definition's FieldTypeArray), and choosing one sets it;
//   - every row below the type stays disabled until there is a type; then
//     - the size row only for NVARCHAR (TableDesign::IsSizedType);
//     - the auto increment box only for an INTEGER key field, or while it
//       is ticked (so that a tick a definition brought can be taken off);
//     - the key, not null, unique, case and default rows for every type.
// A row that stops applying through the user's change drops its value:
// another type than NVARCHAR empties the size, and another type than
// INTEGER or unticking the key unticks auto increment. Opening changes no
// value; what applies to the definition's type is enabled at once.
//
// Keys: Return or Enter in a row saves, Escape abandons. Space or Down on
// the type box opens the list; in the open list Up and Down move, Return
// or Enter chooses and Escape closes it. A click outside closes it too.
//
// Saving refuses, with a message and the dialog left open: an empty name
// or the name of another field of the design (add mode; names compared as
// the engine compares them, ASCII letters in either case), no type, NVARCHAR without a size of digits or digits,digits,
// and auto increment on a field that is not an INTEGER key.
#include <QDialog>
#include <QWidget>

#include "data/Records.h"
#include "data/design/TableDesign.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class DropDownList;
class TitleBar;

// The rows and the two buttons, shared by the add and the modify dialog.
class FieldDefinesFrame : public QWidget {
  Q_OBJECT
 public:
  explicit FieldDefinesFrame(QWidget* parent);

  // Shows the definition: the values in the rows and its types in the list;
  // the name row takes input only when `nameEditable`. `takenNames` are
  // the other fields' names, which the name may not repeat.
  void Load(const FieldDefinition& definition, bool nameEditable, const QStringList& takenNames = {});
  // The shown values written into the definition; EditType and
  // FieldTypeArray stay, and so does the name when its row is disabled.
  void Store(FieldDefinition& definition) const;
  // Why the shown values cannot be saved; empty when they can. Focuses the
  // row at fault.
  QString Refusal();

  QLineEdit* edtFieldName = nullptr;
  QLineEdit* edtFieldType = nullptr;
  QLineEdit* edtFieldSize = nullptr;
  QCheckBox* chkKey = nullptr;
  QCheckBox* chkAutoInc = nullptr;
  QCheckBox* chkNotNull = nullptr;
  QCheckBox* chkOnlyValue = nullptr;
  QCheckBox* chkCaseSensitivity = nullptr;
  QLineEdit* edtDefaultValue = nullptr;
  DropDownList* lbFieldType = nullptr;
  QPushButton* sbtnSave = nullptr;
  QPushButton* sbtnCancel = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AddRow(QVBoxLayout* rows, const QString& label, QWidget* input, const char* labelName);
  // Opens the type list under the type box (when there are types), or
  // closes it.
  void SetTypeListOpen(bool open);
  void ChooseType(int row);
  // Enables the rows by the shown type and key; see the header comment.
  void UpdateRows();
  bool IsIntegerKey() const;

  QStringList FTakenNames;
};

class FieldEditorDialog : public QDialog {
  Q_OBJECT
 public:
  // The add dialog ("frmAddFieldEditor") for etAdd and etNone, the modify
  // dialog ("frmModifyFieldEditor") for etEdit.
  FieldEditorDialog(QWidget* owner, FieldEditType mode);

  // Content scale; the window is 700 by 500 times the factor, at least.
  void SetFormScale(float scale);

  TitleBar* tbTitleBar = nullptr;
  FieldDefinesFrame* fraFieldDefines = nullptr;

 private:
  void Save();
};

// Opens the add or the modify dialog (by definition.EditType) over the
// owner's window with the parameters' caption, title bar colour, scale and
// style book (the owner's when they name none). On save it writes the
// edited values into `definition` and returns true; abandoning, Escape or
// closing returns false and leaves `definition` as it was. A new name may
// not be one of `takenNames` (the design's other fields). The modify
// dialog leaves the name as it is unless `renaming`.
bool ShowFieldEditor(QWidget* owner, const CallBackParams& params, FieldDefinition& definition,
                     const QStringList& takenNames = {}, bool renaming = false);
