#pragma once
// The index editor: a modal dialog that edits one index of the table under
// design: its name, whether it is unique, and its fields in index order.
// The fields are the design's fields, listed with a tick each; the ticked
// ones make up the index, in the order of the list, which "移上" and "移下"
// change for the current entry. An index being modified lists its own
// fields first, in its order.
//
// Return or Enter in the name saves, Escape abandons. Saving refuses, with
// a message and the dialog left open, an empty name and an index without
// fields.
#include <QDialog>
#include <QStringList>

#include "data/Records.h"
#include "data/design/TableDesign.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TitleBar;

class IndexEditorDialog : public QDialog {
  Q_OBJECT
 public:
  // The add dialog ("frmAddIndexEditor") or the modify one ("frmModifyIndexEditor").
  IndexEditorDialog(QWidget* owner, bool modify);

  void Load(const IndexDefinition& index, const QStringList& fieldNames);
  void Store(IndexDefinition& index) const;
  // Why the shown index cannot be saved; empty when it can.
  QString Refusal() const;
  // Content scale; the window is 700 by 500 times the factor.
  void SetFormScale(float scale);

  TitleBar* tbTitleBar = nullptr;
  QWidget* layIndexDefines = nullptr;
  QLineEdit* edtIndexName = nullptr;
  QCheckBox* chkUniqueIndex = nullptr;
  QListWidget* lstIndexFields = nullptr;
  QPushButton* sbtnFieldUp = nullptr;
  QPushButton* sbtnFieldDown = nullptr;
  QPushButton* sbtnSave = nullptr;
  QPushButton* sbtnCancel = nullptr;

 private:
  void MoveCurrentField(int step);
  void Save();
};

// Opens the add dialog for an index without a name, the modify dialog
// otherwise, over the owner's window with the parameters' caption, colour,
// scale and style book. On save writes the edited index and returns true;
// abandoning returns false and leaves `index` as it was.
bool ShowIndexEditor(QWidget* owner, const CallBackParams& params, IndexDefinition& index,
                     const QStringList& fieldNames);
