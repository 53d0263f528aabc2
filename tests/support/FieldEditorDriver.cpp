/*
 * Works the field editor through clicks and key presses on its widgets, so the frame's own
 * handlers run as they do for a user. EnterDefinition goes down the rows and leaves alone what
 * already matches or takes no input, using ChooseType for the type list and ClickBox for the
 * ticks. Definition builds the value that describes what to enter.
 */
#include "support/FieldEditorDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStyleOptionButton>
#include <QTest>

#include "dialogs/FieldEditorDialog.h"
#include "kit/controls/DropDownList.h"

FieldDefinition Definition(FieldEditType editType, const QString& name, const QString& type, const QString& size,
                           bool key, bool autoInc, bool notNull, bool unique, bool caseMark, const QString& defaultValue) {
  FieldDefinition definition;
  definition.EditType = editType;
  definition.FieldName = name;
  definition.FieldType = type;
  definition.FieldSize = size;
  definition.KeyField = key;
  definition.AutoIncField = autoInc;
  definition.NotNull = notNull;
  definition.OnlyValue = unique;
  definition.CaseSensitivity = caseMark;
  definition.DefaultValue = defaultValue;
  return definition;
}

void ClickBox(QCheckBox* box) {
  QStyleOptionButton option;
  option.initFrom(box);
  // The style decides where the mark sits, so its rectangle is asked for. The middle of a wide box
  // can lie past its label, where a click does not toggle it.
  const QPoint mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
  QTest::mouseClick(box, Qt::LeftButton, {}, mark);
}

void ChooseType(FieldDefinesFrame& frame, const QString& type) {
  // The list has to be closed at this point, since the click is what opens it.
  QTest::mouseClick(frame.edtFieldType, Qt::LeftButton);
  QVERIFY(frame.lbFieldType->isVisible());
  // An exact match keeps "INT" from also finding "INTEGER"; a type missing from the list or listed
  // twice fails the count.
  const QList<QListWidgetItem*> items = frame.lbFieldType->findItems(type, Qt::MatchExactly);
  QCOMPARE(items.size(), 1);
  const QRect entry = frame.lbFieldType->visualItemRect(items.first());
  QTest::mouseMove(frame.lbFieldType->viewport(), entry.center());
  QTest::mouseClick(frame.lbFieldType->viewport(), Qt::LeftButton, {}, entry.center());
  QVERIFY(!frame.lbFieldType->isVisible());
}

namespace {
void Retype(QLineEdit* line, const QString& text) {
  line->setFocus();
  line->selectAll();
  // The old text is deleted with its own key press, because typing an empty text sends no keys and
  // would leave the selection standing.
  QTest::keyClick(line, Qt::Key_Backspace);
  QTest::keyClicks(line, text);
}

void SetBox(QCheckBox* box, bool ticked) {
  // A click toggles, so a box already in the wanted state must not get one.
  if (box->isChecked() != ticked) ClickBox(box);
}
}  // namespace

void EnterDefinition(FieldDefinesFrame& frame, const FieldDefinition& definition) {
  if (frame.edtFieldName->isEnabled()) Retype(frame.edtFieldName, definition.FieldName);
  if (frame.edtFieldType->text() != definition.FieldType) ChooseType(frame, definition.FieldType);
  // Asked after the type is chosen, so the row's enabled state is the one that goes with the new
  // type.
  if (frame.edtFieldSize->isEnabled()) Retype(frame.edtFieldSize, definition.FieldSize);
  // Each box is read just before its own click, so a tick changed by an earlier click is taken
  // into account.
  SetBox(frame.chkKey, definition.KeyField);
  SetBox(frame.chkAutoInc, definition.AutoIncField);
  SetBox(frame.chkNotNull, definition.NotNull);
  SetBox(frame.chkOnlyValue, definition.OnlyValue);
  SetBox(frame.chkCaseSensitivity, definition.CaseSensitivity);
  Retype(frame.edtDefaultValue, definition.DefaultValue);
}
