// The field editor: a field definition typed, chosen and ticked as the user
// does it, the rows it enables, the definitions it refuses, and what the
// caller gets back.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "dialogs/FieldEditorDialog.h"
#include "kit/chrome/TitleBar.h"
#include "kit/controls/DropDownList.h"
#include "support/FieldEditorDriver.h"
#include "support/KitMessageRecorder.h"
#include "support/TestMain.h"

namespace {
// These texts are compared whole with the recorded messages, so the blank at either end and the
// exact wording are part of what is expected.
const QString kNoName = QStringLiteral(" 请输入字段名称 ");
const QString kNoType = QStringLiteral(" 请选择字段类型 ");
const QString kBadSize = QStringLiteral(" NVARCHAR 字段的大小应为一个数字或以逗号分开的两个数字 ");
const QString kBadAutoInc = QStringLiteral(" 只有 INTEGER 类型的主键字段才能自动递增 ");

// What came of one opening of the editor.
struct Outcome {
  // Holds what ShowFieldEditor returned. It is false both for a dialog the user abandoned and for
  // one RunEditor had to reject.
  bool saved = false;
  // The dialog was still open when the user had done his part.
  bool leftOpen = false;
};

// Opens the editor on the definition; once it runs, `act` plays the user's
// part. A dialog the user leaves open is abandoned afterwards.
Outcome RunEditor(FieldDefinition& definition, const std::function<void(FieldEditorDialog&)>& act,
                  const CallBackParams& params = CallBackParams::Create(QStringLiteral("新增字段和字段定义")),
                  const QStringList& takenNames = {}) {
  // ShowFieldEditor does not return until the dialog has closed, so the user's part cannot follow
  // it in the code. It runs from a timer instead, which the dialog's own event loop serves while
  // the call is still waiting.
  Outcome outcome;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // Until the dialog is up there is no active modal widget, and a modal widget of another class
    // gives null from the cast as well. In both cases the timer tries again 10 ms later.
    auto* dialog = qobject_cast<FieldEditorDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    // The timer must stop before the wait and before `act`, as both can process events. A timer
    // still running would fire in there and play the user's part a second time on the same dialog.
    poll.stop();
    // Key presses and focus checks need an active window. If the dialog does not become active in
    // time, `act` is skipped and the dialog rejected, which shows up as saved false and leftOpen
    // true. A QCOMPARE that fails inside `act` returns from that function alone, so the lines
    // below still close the dialog.
    if (QTest::qWaitForWindowActive(dialog)) act(*dialog);
    // Visibility has to be read before reject(), which hides the dialog. Without the reject() a
    // dialog left open would keep ShowFieldEditor waiting and the test would hang.
    outcome.leftOpen = dialog->isVisible();
    if (outcome.leftOpen) dialog->reject();
  });
  // The timer has to be started ahead of the call below, which blocks until the dialog is closed.
  poll.start();
  outcome.saved = ShowFieldEditor(nullptr, params, definition, takenNames);
  return outcome;
}

// The rows below the type that take input, by object name.
QStringList EnabledRows(const FieldDefinesFrame& frame) {
  // The names come out in the order of this list, whatever the layout of the dialog. Expected
  // lists must keep the same order, because QStringLists are compared element by element.
  QStringList enabled;
  for (QWidget* row : std::initializer_list<QWidget*>{frame.edtFieldSize, frame.chkKey, frame.chkAutoInc,
                                                      frame.chkNotNull, frame.chkOnlyValue, frame.chkCaseSensitivity,
                                                      frame.edtDefaultValue})
    if (row->isEnabled()) enabled.append(row->objectName());
  return enabled;
}

// Everything the record holds, for comparing two of them.
QStringList Contents(const FieldDefinition& definition) {
  // The edit type and the type array are appended to the row's cells, so a comparison also notices
  // a change in either of them. As the result is a list of strings, a failing QCOMPARE can print
  // the first entry that differs.
  return definition.RowCells() << QString::number(int(definition.EditType)) << definition.FieldTypeArray;
}

// Same order as in EnabledRows. enablingRules_data cuts this list by position, with chkAutoInc at
// index 2, so a row inserted here shifts those cuts.
const QStringList kAllRows{"edtFieldSize", "chkKey", "chkAutoInc", "chkNotNull", "chkOnlyValue", "chkCaseSensitivity",
                           "edtDefaultValue"};
// What a type without a size offers: the full list less edtFieldSize and less chkAutoInc, which
// needs an INTEGER key.
const QStringList kUnsizedRows{"chkKey", "chkNotNull", "chkOnlyValue", "chkCaseSensitivity", "edtDefaultValue"};
}  // namespace

// Lets QTest::addColumn and QFETCH carry a FieldDefinition as a test column. The macro has to
// stand at global scope, ahead of its first use in the class below.
Q_DECLARE_METATYPE(FieldDefinition)

class TestFieldEditor : public QObject {
  Q_OBJECT
 private slots:
  // Both ways of finishing must give the same record, so they share one test body and differ in
  // its last step.
  void addingAField_data() {
    QTest::addColumn<QString>("finish");
    QTest::newRow("save clicked") << "click";
    QTest::newRow("Return in the default value") << "Return";
  }
  void addingAField() {
    QFETCH(QString, finish);
    KitMessageRecorder recorder;
    FieldDefinition definition;
    definition.EditType = FieldEditType::etAdd;
    CallBackParams params = CallBackParams::Create(QStringLiteral("新增字段和字段定义"));
    // A colour handed over in the parameters, so that the title bar can be seen to take its own
    // from there.
    params.BackgroundColor = 0xFF203040;
    const Outcome outcome = RunEditor(
        definition,
        [&](FieldEditorDialog& dialog) {
          QCOMPARE(dialog.objectName(), QStringLiteral("frmAddFieldEditor"));
          QCOMPARE(dialog.windowTitle(), QStringLiteral("新增字段"));
          QCOMPARE(dialog.tbTitleBar->Caption(), QStringLiteral("新增字段和字段定义"));
          QCOMPARE(dialog.tbTitleBar->FormColor(), QRgb(0xFF203040));
          // The size at the default scale; theScaleSizesTheWindow expects three quarters of these
          // figures for a scale of 0.75.
          QVERIFY(dialog.width() >= 700 && dialog.height() >= 500);
          FieldDefinesFrame& frame = *dialog.fraFieldDefines;
          QVERIFY(frame.edtFieldName->hasFocus());
          QCOMPARE(frame.edtFieldName->placeholderText(), QStringLiteral("在此输入字段名称:"));
          // Typed with a blank on either side, while the record is expected to hold "Title": the
          // name is trimmed on its way into the definition.
          QTest::keyClicks(frame.edtFieldName, QStringLiteral(" Title "));
          // The type comes before the size because edtFieldSize stays disabled until a type that
          // takes a size is chosen, and a disabled box accepts no keys.
          ChooseType(frame, QStringLiteral("NVARCHAR"));
          QCOMPARE(frame.edtFieldType->text(), QStringLiteral("NVARCHAR"));
          QTest::keyClicks(frame.edtFieldSize, QStringLiteral("10,2"));
          // These three ticks are the last three true values in the expected definition. The key
          // and auto increment boxes are left alone and must come back false.
          for (QCheckBox* box : {frame.chkNotNull, frame.chkOnlyValue, frame.chkCaseSensitivity}) ClickBox(box);
          QTest::keyClicks(frame.edtDefaultValue, QStringLiteral("none yet"));
          if (finish == QLatin1String("click")) QTest::mouseClick(frame.sbtnSave, Qt::LeftButton);
          else QTest::keyClick(frame.edtDefaultValue, Qt::Key_Return);
        },
        params);
    QVERIFY(outcome.saved);
    QVERIFY(!outcome.leftOpen);
    // An accepted definition is saved without a message to the user.
    QCOMPARE(recorder.messages, QStringList());
    QCOMPARE(Contents(definition),
             Contents(Definition(FieldEditType::etAdd, "Title", "NVARCHAR", "10,2", false, false, true, true, true,
                                 "none yet")));
  }

  // The order of the clicks matters. chkAutoInc is enabled once the type is INTEGER and chkKey is
  // ticked, so a click on it any earlier would have no effect. The empty size in the expected
  // record shows that INTEGER is saved without one.
  void anIntegerKeyThatCountsItself() {
    FieldDefinition definition;
    definition.EditType = FieldEditType::etAdd;
    const Outcome outcome = RunEditor(definition, [](FieldEditorDialog& dialog) {
      FieldDefinesFrame& frame = *dialog.fraFieldDefines;
      QTest::keyClicks(frame.edtFieldName, QStringLiteral("ID"));
      ChooseType(frame, QStringLiteral("INTEGER"));
      ClickBox(frame.chkKey);
      ClickBox(frame.chkAutoInc);
      QTest::mouseClick(frame.sbtnSave, Qt::LeftButton);
    });
    QVERIFY(outcome.saved);
    QCOMPARE(Contents(definition),
             Contents(Definition(FieldEditType::etAdd, "ID", "INTEGER", "", true, true, false, false, false, "")));
  }

  void enablingRules_data() {
    QTest::addColumn<QString>("type");  // chosen from the list; empty for none
    QTest::addColumn<QStringList>("clicks");  // boxes clicked, in order
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<bool>("autoIncTicked");
    const QStringList none;
    const QStringList integerKey{"chkKey", "chkAutoInc", "chkNotNull", "chkOnlyValue", "chkCaseSensitivity",
                                 "edtDefaultValue"};
    // With no type chosen none of the listed rows takes input; the name and type boxes are checked
    // apart from them in enablingRules.
    QTest::newRow("no type yet") << "" << none << none << false;
    // The two cuts join indexes 0 to 1 and 3 to 6 of kAllRows, which is the whole list without
    // chkAutoInc.
    QTest::newRow("NVARCHAR") << "NVARCHAR" << none << kAllRows.mid(0, 2) + kAllRows.mid(3) << false;
    QTest::newRow("INTEGER, no key") << "INTEGER" << none << kUnsizedRows << false;
    QTest::newRow("INTEGER key") << "INTEGER" << QStringList{"chkKey"} << integerKey << false;
    QTest::newRow("INTEGER key, auto increment") << "INTEGER" << QStringList{"chkKey", "chkAutoInc"} << integerKey
                                                 << true;
    // The third click unticks the key. Auto increment then loses its tick as well as its box, so
    // the expected state equals that of an INTEGER field that never had a key.
    QTest::newRow("key taken off again") << "INTEGER" << QStringList{"chkKey", "chkAutoInc", "chkKey"}
                                         << kUnsizedRows << false;
    // A key alone does not make auto increment available: for TEXT and REAL the set stays the same
    // as without the tick.
    QTest::newRow("TEXT key") << "TEXT" << QStringList{"chkKey"} << kUnsizedRows << false;
    QTest::newRow("REAL key") << "REAL" << QStringList{"chkKey"} << kUnsizedRows << false;
  }
  void enablingRules() {
    QFETCH(QString, type);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, enabled);
    QFETCH(bool, autoIncTicked);
    FieldDefinition definition;
    definition.EditType = FieldEditType::etAdd;
    // The outcome is of no interest here. Nothing is saved, so RunEditor finds the dialog open
    // after the checks and rejects it.
    RunEditor(definition, [&](FieldEditorDialog& dialog) {
      FieldDefinesFrame& frame = *dialog.fraFieldDefines;
      QVERIFY(frame.edtFieldName->isEnabled());
      QVERIFY(frame.edtFieldType->isEnabled());
      if (!type.isEmpty()) ChooseType(frame, type);
      // The column holds object names, the same ones EnabledRows reports, so the clicked boxes are
      // found by name among the children of the frame.
      for (const QString& name : clicks) ClickBox(frame.findChild<QCheckBox*>(name));
      QCOMPARE(EnabledRows(frame), enabled);
      QCOMPARE(frame.chkAutoInc->isChecked(), autoIncTicked);
    });
  }

  // A row the new type leaves out drops its value.
  void anotherTypeDropsWhatNoLongerApplies() {
    // Three types in a row show which values survive. From NVARCHAR to INTEGER the size "40" is
    // emptied but the key tick stays. From INTEGER to TEXT the auto increment tick goes and its
    // box is disabled, while the key tick stays once more.
    FieldDefinition definition;
    definition.EditType = FieldEditType::etAdd;
    RunEditor(definition, [](FieldEditorDialog& dialog) {
      FieldDefinesFrame& frame = *dialog.fraFieldDefines;
      ChooseType(frame, QStringLiteral("NVARCHAR"));
      QTest::keyClicks(frame.edtFieldSize, QStringLiteral("40"));
      ClickBox(frame.chkKey);
      ChooseType(frame, QStringLiteral("INTEGER"));
      QCOMPARE(frame.edtFieldSize->text(), QString());
      // This click can work without another one on chkKey, because the key ticked under NVARCHAR
      // still counts under INTEGER.
      ClickBox(frame.chkAutoInc);
      QVERIFY(frame.chkAutoInc->isChecked());
      ChooseType(frame, QStringLiteral("TEXT"));
      QVERIFY(!frame.chkAutoInc->isChecked());
      QVERIFY(!frame.chkAutoInc->isEnabled());
      QVERIFY(frame.chkKey->isChecked());
    });
  }

  void theTypeListByKeyboard() {
    FieldDefinition definition;
    definition.EditType = FieldEditType::etAdd;
    const Outcome outcome = RunEditor(definition, [](FieldEditorDialog& dialog) {
      FieldDefinesFrame& frame = *dialog.fraFieldDefines;
      QTest::keyClicks(frame.edtFieldName, QStringLiteral("Photo"));
      QTest::keyClick(frame.edtFieldName, Qt::Key_Tab);
      QVERIFY(frame.edtFieldType->hasFocus());
      // Space opens the list here and the Down key does so further on; both ways are covered. The
      // first opening has row 0 as the current one.
      QTest::keyClick(frame.edtFieldType, Qt::Key_Space);
      QVERIFY(frame.lbFieldType->isVisible());
      QCOMPARE(frame.lbFieldType->currentRow(), 0);
      // Escape closes the list, not the dialog.
      QTest::keyClick(frame.lbFieldType, Qt::Key_Escape);
      QVERIFY(!frame.lbFieldType->isVisible());
      QVERIFY(dialog.isVisible());
      QTest::keyClick(frame.edtFieldType, Qt::Key_Down);
      // Three steps are expected to end on BLOB, so this test depends on the order of the types in
      // the list.
      for (int step = 0; step < 3; ++step) QTest::keyClick(frame.lbFieldType, Qt::Key_Down);
      // Return has two meanings. In the open list it takes the current type and leaves the dialog
      // open; in the type box with the list closed, as pressed below, it saves.
      QTest::keyClick(frame.lbFieldType, Qt::Key_Return);
      QVERIFY(!frame.lbFieldType->isVisible());
      QVERIFY(dialog.isVisible());
      QCOMPARE(frame.edtFieldType->text(), QStringLiteral("BLOB"));
      QTest::keyClick(frame.edtFieldType, Qt::Key_Return);
    });
    QVERIFY(outcome.saved);
    QCOMPARE(definition.FieldName, QStringLiteral("Photo"));
    QCOMPARE(definition.FieldType, QStringLiteral("BLOB"));
  }

  void refusals_data() {
    QTest::addColumn<FieldDefinition>("start");
    QTest::addColumn<QString>("name");  // typed
    QTest::addColumn<QString>("type");  // chosen; empty for none
    QTest::addColumn<QString>("size");  // typed
    QTest::addColumn<QString>("message");
    // The empty start for the rows that type their input. The rows on auto increment bring a
    // filled definition instead and leave name, type and size blank, which means nothing is typed
    // or chosen.
    const FieldDefinition add = Definition(FieldEditType::etAdd, "", "", "", false, false, false, false, false, "");
    QTest::newRow("no name") << add << "" << "TEXT" << "" << kNoName;
    // Blanks count as no name, which follows from the trimming seen in addingAField.
    QTest::newRow("a name of blanks") << add << "   " << "TEXT" << "" << kNoName;
    QTest::newRow("no type") << add << "Title" << "" << "" << kNoType;
    QTest::newRow("NVARCHAR without a size") << add << "Title" << "NVARCHAR" << "" << kBadSize;
    QTest::newRow("NVARCHAR, size of letters") << add << "Title" << "NVARCHAR" << "ten" << kBadSize;
    // A comma must have a number on both sides, and at most one comma is allowed: "10,2" passes in
    // addingAField, "10," and "1,2,3" are refused.
    QTest::newRow("NVARCHAR, size with a lone comma") << add << "Title" << "NVARCHAR" << "10," << kBadSize;
    QTest::newRow("NVARCHAR, three numbers") << add << "Title" << "NVARCHAR" << "1,2,3" << kBadSize;
    // This combination cannot be clicked together, since choosing TEXT clears and disables the
    // auto increment box. It has to arrive with the definition that is opened for editing.
    QTest::newRow("auto increment on TEXT")
        << Definition(FieldEditType::etEdit, "Code", "TEXT", "", true, true, false, false, false, "") << "" << ""
        << "" << kBadAutoInc;
    QTest::newRow("auto increment without a key")
        << Definition(FieldEditType::etEdit, "ID", "INTEGER", "", false, true, false, false, false, "") << "" << ""
        << "" << kBadAutoInc;
  }
  // A refused save says why, keeps the dialog open and, once abandoned,
  // leaves the caller's definition untouched.
  void refusals() {
    QFETCH(FieldDefinition, start);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, size);
    QFETCH(QString, message);
    // The editor works on a copy, so that `start` stays as the reference for the comparison at the
    // end.
    FieldDefinition definition = start;
    KitMessageRecorder recorder;
    const Outcome outcome = RunEditor(definition, [&](FieldEditorDialog& dialog) {
      FieldDefinesFrame& frame = *dialog.fraFieldDefines;
      // An empty string sends no keys. That matters for the rows with etEdit, where the name box
      // is disabled and must keep the name it was opened with.
      QTest::keyClicks(frame.edtFieldName, name);
      if (!type.isEmpty()) ChooseType(frame, type);
      QTest::keyClicks(frame.edtFieldSize, size);
      QTest::mouseClick(frame.sbtnSave, Qt::LeftButton);
    });
    QVERIFY(!outcome.saved);
    QVERIFY(outcome.leftOpen);
    // Exactly one message is expected, so a save that went on to report a second problem would
    // fail here.
    QCOMPARE(recorder.messages, QStringList{message});
    QCOMPARE(Contents(definition), Contents(start));
  }

  // A new name equal to another field's, as the engine compares names
  // (ASCII letters in either case, every other character exactly), is
  // refused with the focus back in the name box.
  void aNameOfAnotherFieldIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("same name") << "Title" << true;
    // Blanks are trimmed first and ASCII case is ignored after that, so " TITLE " becomes "TITLE"
    // and meets the taken "Title".
    QTest::newRow("other ASCII case, blanks around") << " TITLE " << true;
    QTest::newRow("a name inside it") << "Tit" << false;
    // Differs from the taken "Ärzte" in the first letter alone. As that letter is outside ASCII
    // its case counts, and the name is accepted.
    QTest::newRow("non-ASCII letter in another case") << "ärzte" << false;
    QTest::newRow("non-ASCII letters as they are") << "Ärzte" << true;
  }
  void aNameOfAnotherFieldIsRefused() {
    QFETCH(QString, name);
    QFETCH(bool, refused);
    FieldDefinition definition;
    definition.EditType = FieldEditType::etAdd;
    KitMessageRecorder recorder;
    bool nameFocused = false;
    const Outcome outcome = RunEditor(
        definition,
        [&](FieldEditorDialog& dialog) {
          FieldDefinesFrame& frame = *dialog.fraFieldDefines;
          // Pasted: key presses cannot type letters beyond ASCII.
          QApplication::clipboard()->setText(name);
          QTest::keyClick(frame.edtFieldName, Qt::Key_V, Qt::ControlModifier);
          // The box keeps the blanks as pasted; trimming happens later, on saving. The check also
          // shows that the clipboard really delivered the text.
          QCOMPARE(frame.edtFieldName->text(), name);
          ChooseType(frame, "TEXT");
          QTest::mouseClick(frame.sbtnSave, Qt::LeftButton);
          // Focus has to be read while the dialog is still open, and is kept in a variable because
          // RunEditor closes the dialog before returning.
          nameFocused = frame.edtFieldName->hasFocus();
        },
        CallBackParams::Create(QStringLiteral("新增字段和字段定义")), {"Title", "Ärzte"});
    QCOMPARE(outcome.saved, !refused);
    QCOMPARE(outcome.leftOpen, refused);
    // The message quotes the trimmed name: for " TITLE " it contains <TITLE>, with the case as
    // typed and not that of the field already there.
    QCOMPARE(recorder.messages,
             refused ? QStringList{QStringLiteral(" 字段名称 <%1> 重复 ").arg(name.trimmed())} : QStringList());
    if (refused) QVERIFY(nameFocused);
  }

  // The tick a definition brought can be taken off, and the save goes on.
  void aRefusedSaveCanBeCompleted() {
    FieldDefinition definition =
        Definition(FieldEditType::etEdit, "Code", "TEXT", "", true, true, false, false, false, "");
    KitMessageRecorder recorder;
    const Outcome outcome = RunEditor(definition, [&](FieldEditorDialog& dialog) {
      FieldDefinesFrame& frame = *dialog.fraFieldDefines;
      // The first save is refused because the definition arrived with auto increment on a TEXT
      // field.
      QTest::mouseClick(frame.sbtnSave, Qt::LeftButton);
      QCOMPARE(recorder.messages, QStringList{kBadAutoInc});
      // The box is enabled although the type is TEXT, because it is ticked; otherwise the user
      // could not put the definition right. Once the tick is gone the usual rule applies and the
      // box is disabled.
      QVERIFY(frame.chkAutoInc->isEnabled());
      ClickBox(frame.chkAutoInc);
      QVERIFY(!frame.chkAutoInc->isEnabled());
      QTest::mouseClick(frame.sbtnSave, Qt::LeftButton);
    });
    QVERIFY(outcome.saved);
    // Still the single message from the first attempt: the second save went through silently.
    QCOMPARE(recorder.messages, QStringList{kBadAutoInc});
    QCOMPARE(definition.AutoIncField, false);
    QCOMPARE(definition.KeyField, true);
  }

  void modifyingAField_data() {
    QTest::addColumn<FieldDefinition>("start");
    QTest::addColumn<QStringList>("enabled");
    QTest::newRow("INTEGER key that counts itself")
        << Definition(FieldEditType::etEdit, "ID", "INTEGER", "", true, true, true, false, false, "")
        << QStringList{"chkKey", "chkAutoInc", "chkNotNull", "chkOnlyValue", "chkCaseSensitivity", "edtDefaultValue"};
    // The blanks around the default value must survive the round trip. Unlike the name, a default
    // value is not trimmed.
    QTest::newRow("NVARCHAR with size and default")
        << Definition(FieldEditType::etEdit, "Title", "NVARCHAR", "50", false, false, false, true, true, " n/a ")
        << QStringList{"edtFieldSize", "chkKey", "chkNotNull", "chkOnlyValue", "chkCaseSensitivity",
                       "edtDefaultValue"};
    QTest::newRow("REAL") << Definition(FieldEditType::etEdit, "Price", "REAL", "", false, false, true, false, false,
                                        "0.0")
                          << kUnsizedRows;
  }
  // The dialog shows the field, its name out of reach, and saving without
  // a change gives back the same definition.
  void modifyingAField() {
    QFETCH(FieldDefinition, start);
    QFETCH(QStringList, enabled);
    FieldDefinition definition = start;
    CallBackParams params = CallBackParams::Create(QStringLiteral("修改字段和字段定义"));
    const Outcome outcome = RunEditor(
        definition,
        [&](FieldEditorDialog& dialog) {
          QCOMPARE(dialog.objectName(), QStringLiteral("frmModifyFieldEditor"));
          QCOMPARE(dialog.windowTitle(), QStringLiteral("修改字段"));
          QCOMPARE(dialog.tbTitleBar->Caption(), QStringLiteral("修改字段和字段定义"));
          FieldDefinesFrame& frame = *dialog.fraFieldDefines;
          // An existing field keeps its name in this dialog, so the name box shows it but takes no
          // input.
          QVERIFY(!frame.edtFieldName->isEnabled());
          QCOMPARE(frame.edtFieldName->text(), start.FieldName);
          QCOMPARE(frame.edtFieldType->text(), start.FieldType);
          QCOMPARE(frame.edtFieldSize->text(), start.FieldSize);
          QCOMPARE(frame.chkKey->isChecked(), start.KeyField);
          QCOMPARE(frame.chkAutoInc->isChecked(), start.AutoIncField);
          QCOMPARE(frame.chkNotNull->isChecked(), start.NotNull);
          QCOMPARE(frame.chkOnlyValue->isChecked(), start.OnlyValue);
          QCOMPARE(frame.chkCaseSensitivity->isChecked(), start.CaseSensitivity);
          QCOMPARE(frame.edtDefaultValue->text(), start.DefaultValue);
          QCOMPARE(EnabledRows(frame), enabled);
          QTest::mouseClick(frame.sbtnSave, Qt::LeftButton);
        },
        params);
    QVERIFY(outcome.saved);
    QCOMPARE(Contents(definition), Contents(start));
  }

  void abandoning_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("abandon clicked") << "click";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("window closed") << "close";
  }
  void abandoning() {
    QFETCH(QString, how);
    // Kept apart from the definition given to the editor, which is compared with it after the
    // changes have been thrown away.
    const FieldDefinition start =
        Definition(FieldEditType::etEdit, "Price", "REAL", "", false, false, true, false, false, "0.0");
    FieldDefinition definition = start;
    KitMessageRecorder recorder;
    const Outcome outcome = RunEditor(definition, [&](FieldEditorDialog& dialog) {
      FieldDefinesFrame& frame = *dialog.fraFieldDefines;
      // Type, a tick and the default value are changed first, so that an editor writing straight
      // into the caller's record would be caught.
      ChooseType(frame, QStringLiteral("NUMERIC"));
      ClickBox(frame.chkOnlyValue);
      QTest::keyClicks(frame.edtDefaultValue, QStringLiteral("1"));
      if (how == QLatin1String("click")) QTest::mouseClick(frame.sbtnCancel, Qt::LeftButton);
      else if (how == QLatin1String("Escape")) QTest::keyClick(frame.edtDefaultValue, Qt::Key_Escape);
      else dialog.close();
    });
    QVERIFY(!outcome.saved);
    // The dialog must have closed by itself; had RunEditor needed to reject it, leftOpen would be
    // true.
    QVERIFY(!outcome.leftOpen);
    QCOMPARE(recorder.messages, QStringList());
    QCOMPARE(Contents(definition), Contents(start));
  }

  void theScaleSizesTheWindow() {
    FieldDefinition definition;
    definition.EditType = FieldEditType::etAdd;
    CallBackParams params = CallBackParams::Create(QStringLiteral("新增字段和字段定义"));
    // Expected sizes are the full ones times 0.75: 700 by 500 becomes 525 by 375. The 90 by 24
    // button works out as 120 by 32 at full scale, and the name box, also 24 high, as 32.
    params.Scale = 0.75f;
    RunEditor(
        definition,
        [](FieldEditorDialog& dialog) {
          QCOMPARE(dialog.size(), QSize(525, 375));
          QCOMPARE(dialog.minimumSize(), QSize(525, 375));
          QCOMPARE(dialog.fraFieldDefines->sbtnSave->size(), QSize(90, 24));
          QCOMPARE(dialog.fraFieldDefines->edtFieldName->height(), 24);
        },
        params);
  }
};

TABULON_TEST_MAIN(TestFieldEditor)
#include "tst_fieldeditor.moc"
