// The input box: what the user types, clicks and presses, and what the
// caller receives.
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "dialogs/InputBoxDialog.h"
#include "kit/chrome/TitleBar.h"
#include "kit/style/StyleBook.h"
#include "kit/style/StylePatches.h"
#include "support/KitMessageRecorder.h"
#include "support/TestMain.h"

namespace {
const QString kEmptyRefused = QStringLiteral(" 请输入新的数据表的名称 ");

// What came of one opening of the box.
struct Outcome {
  // Each call of the callback as "result:text".
  QStringList calls;
  // The box was still open when the user had done his part.
  bool leftOpen = false;
};

// Opens the box; once it is shown and active, `act` plays the user's part.
// A box the user leaves open is closed afterwards, so that the test goes on.
Outcome RunBox(QWidget* owner, const InputBoxParams& params, const std::function<void(InputBoxDialog&)>& act) {
  Outcome outcome;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<InputBoxDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    const bool active = QTest::qWaitForWindowActive(dialog);
    if (active) act(*dialog);
    outcome.leftOpen = dialog->isVisible();
    if (outcome.leftOpen) dialog->close();
    QVERIFY(active);
  });
  ShowInputBox(owner, params, [&outcome](int result, const QString& text) {
    outcome.calls.append(QString::number(result) + QLatin1Char(':') + text);
  });
  return outcome;
}

// How the user ends his entry: a button clicked, a key pressed, or the
// window closed by the window system.
void Finish(InputBoxDialog& dialog, const QString& how) {
  if (how == QLatin1String("OK")) QTest::mouseClick(dialog.sbtnOK, Qt::LeftButton);
  else if (how == QLatin1String("Cancel")) QTest::mouseClick(dialog.sbtnCancel, Qt::LeftButton);
  else if (how == QLatin1String("Return")) QTest::keyClick(dialog.edtValue, Qt::Key_Return);
  else if (how == QLatin1String("Enter")) QTest::keyClick(dialog.edtValue, Qt::Key_Enter);
  else if (how == QLatin1String("Escape")) QTest::keyClick(dialog.edtValue, Qt::Key_Escape);
  else if (how == QLatin1String("close")) dialog.close();
  else QFAIL(qPrintable(QStringLiteral("unknown way to finish: ") + how));
}
}  // namespace

class TestInputBox : public QObject {
  Q_OBJECT
 private slots:
  void userEndsTheEntry_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("finish");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("leftOpen");
    const QStringList none;
    QTest::newRow("blanks around a name, OK") << "  order items  " << "OK" << QStringList{"1:order items"} << false;
    QTest::newRow("a name, Return") << "orders" << "Return" << QStringList{"1:orders"} << false;
    QTest::newRow("a name, keypad Enter") << " orders" << "Enter" << QStringList{"1:orders"} << false;
    QTest::newRow("a name, Cancel") << "orders" << "Cancel" << QStringList{"2:"} << false;
    QTest::newRow("blanks, Cancel") << "   " << "Cancel" << QStringList{"2:"} << false;
    QTest::newRow("a name, Escape") << "orders" << "Escape" << none << false;
    QTest::newRow("a name, window closed") << "orders" << "close" << none << false;
    QTest::newRow("blanks, OK") << "   " << "OK" << none << true;
    QTest::newRow("blanks, Return") << "  " << "Return" << none << true;
    QTest::newRow("nothing, keypad Enter") << "" << "Enter" << none << true;
  }
  // An entry with nothing but blanks is refused with a message, and the
  // box stays open for the name with the input line ready to type in.
  void userEndsTheEntry() {
    QFETCH(QString, typed);
    QFETCH(QString, finish);
    QFETCH(QStringList, calls);
    QFETCH(bool, leftOpen);
    KitMessageRecorder recorder;
    const Outcome outcome = RunBox(nullptr, InputBoxParams(QStringLiteral("修改数据表名称")), [&](InputBoxDialog& dialog) {
      QVERIFY(dialog.edtValue->hasFocus());
      QTest::keyClicks(dialog.edtValue, typed);
      Finish(dialog, finish);
      if (dialog.isVisible()) QVERIFY(dialog.edtValue->hasFocus());
    });
    QCOMPARE(outcome.calls, calls);
    QCOMPARE(outcome.leftOpen, leftOpen);
    QCOMPARE(recorder.messages, leftOpen ? QStringList{kEmptyRefused} : QStringList());
  }

  void aRefusedEntryCanBeCompleted() {
    KitMessageRecorder recorder;
    const Outcome outcome = RunBox(nullptr, InputBoxParams(QStringLiteral("修改数据表名称")), [&](InputBoxDialog& dialog) {
      QTest::keyClicks(dialog.edtValue, QStringLiteral("   "));
      QTest::keyClick(dialog.edtValue, Qt::Key_Return);
      QCOMPARE(recorder.messages, QStringList{kEmptyRefused});
      QTest::keyClicks(dialog.edtValue, QStringLiteral("orders "));
      QTest::mouseClick(dialog.sbtnOK, Qt::LeftButton);
    });
    QCOMPARE(outcome.calls, QStringList{"1:orders"});
    QCOMPARE(outcome.leftOpen, false);
    QCOMPARE(recorder.messages, QStringList{kEmptyRefused});
  }

  // The box shows what the caller gave it, in its colours and style; the
  // default text is handed back as it is when the user takes it.
  void showsTheCallersTextsAndColours() {
    StyleBook book;
    QVERIFY(book.LoadFromData(R"({ "format": "tabulon-style", "version": 1,
                                   "palette": { "text": "#FF102030" } })"));
    InputBoxParams params(QStringLiteral("修改数据表名称"));
    params.Prompt = QStringLiteral("新的名称");
    params.Default = QStringLiteral(" old name ");
    params.FormColor = 0xFF203040;
    params.FontColor = 0xFFFFCC00;
    params.StyleBook = &book;
    const Outcome outcome = RunBox(nullptr, params, [](InputBoxDialog& dialog) {
      QCOMPARE(dialog.tbTitleBar->Caption(), QStringLiteral("修改数据表名称"));
      QCOMPARE(dialog.tbTitleBar->FormColor(), QRgb(0xFF203040));
      QCOMPARE(dialog.tbTitleBar->FontColor(), QRgb(0xFFFFCC00));
      QCOMPARE(dialog.lblPrompt->text(), QStringLiteral("新的名称"));
      QCOMPARE(dialog.edtValue->text(), QStringLiteral(" old name "));
      QCOMPARE(dialog.edtValue->palette().color(QPalette::Text), QColor(0x10, 0x20, 0x30));
      BorderFrame* border = StylePatches::AddBorderRectangle(*dialog.edtValue, false);
      QVERIFY(border && border->isVisible());
      QCOMPARE(border->Stroke(), QColor::fromRgba(0xFFFFCC00));
      QTest::keyClick(dialog.edtValue, Qt::Key_Return);
    });
    QCOMPARE(outcome.calls, QStringList{"1:old name"});
  }

  void theScaleSizesWindowAndContent_data() {
    QTest::addColumn<float>("scale");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("button");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("gap");
    QTest::addColumn<float>("letters");  // factor of the font size
    QTest::newRow("0.7") << 0.7f << QSize(420, 126) << QSize(84, 32) << 17 << 6 << 0.7f;
    QTest::newRow("1") << 1.0f << QSize(600, 180) << QSize(120, 46) << 24 << 9 << 1.0f;
    QTest::newRow("1.5") << 1.5f << QSize(900, 270) << QSize(180, 69) << 36 << 14 << 1.5f;
    QTest::newRow("1.255, sizes truncated") << 1.255f << QSize(753, 225) << QSize(151, 58) << 30 << 11 << 1.255f;
    QTest::newRow("0, the design size") << 0.0f << QSize(600, 180) << QSize(120, 46) << 24 << 9 << 1.0f;
  }
  // Window, buttons, margins and letters grow by the factor; the box sits
  // in the middle of the window of the control that opened it.
  void theScaleSizesWindowAndContent() {
    QFETCH(float, scale);
    QFETCH(QSize, window);
    QFETCH(QSize, button);
    QFETCH(int, margin);
    QFETCH(int, gap);
    QFETCH(float, letters);
    QWidget mainWindow;
    mainWindow.setGeometry(50, 40, 701, 501);
    auto* opener = new QWidget(&mainWindow);
    opener->setGeometry(10, 10, 100, 30);
    InputBoxParams params(QStringLiteral("修改数据表名称"));
    params.FormScale = scale;
    const Outcome outcome = RunBox(opener, params, [&](InputBoxDialog& dialog) {
      QCOMPARE(dialog.size(), window);
      QCOMPARE(dialog.sbtnOK->size(), button);
      QCOMPARE(dialog.sbtnCancel->size(), button);
      QCOMPARE(dialog.sbtnCancel->x() - dialog.sbtnOK->geometry().right() - 1, gap);
      QCOMPARE(dialog.layCompContainer->layout()->contentsMargins(), QMargins(margin, margin, margin, margin));
      QCOMPARE(dialog.lblPrompt->font().pointSizeF(), QApplication::font().pointSizeF() * letters);
      QCOMPARE(dialog.edtValue->font().pointSizeF(), QApplication::font().pointSizeF() * letters);
      const QPointF offCentre = QRectF(dialog.geometry()).center() - QRectF(mainWindow.geometry()).center();
      QVERIFY2(qAbs(offCentre.x()) <= 0.5 && qAbs(offCentre.y()) <= 0.5,
               qPrintable(QStringLiteral("%1, %2 off the middle").arg(offCentre.x()).arg(offCentre.y())));
      QTest::mouseClick(dialog.sbtnCancel, Qt::LeftButton);
    });
    QCOMPARE(outcome.calls, QStringList{"2:"});
  }
};

TABULON_TEST_MAIN(TestInputBox)
#include "tst_inputbox.moc"
