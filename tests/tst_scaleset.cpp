// The scale dialog: its sliders report every change to the opener.
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "dialogs/ScaleDialog.h"
#include "kit/chrome/TitleBar.h"
#include "kit/controls/TrackBar.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"

namespace {
// Runs `check` on the dialog once it is shown, then closes it.
void WhileOpen(const std::function<void(ScaleDialog&)>& check) {
  QTimer::singleShot(0, [check] {
    auto* dialog = qobject_cast<ScaleDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    check(*dialog);
    dialog->close();
  });
}
}  // namespace

class TestScaleSet : public QObject {
  Q_OBJECT
 private slots:
  void reportsEveryChange() {
    QList<QPair<float, float>> reports;
    WhileOpen([&](ScaleDialog& dialog) {
      QCOMPARE(dialog.tbScale->Caption(), QStringLiteral("显示比例"));
      QCOMPARE(dialog.trabScale->Extension().Value(), 125.0f);
      QCOMPARE(dialog.trabMenuScale->Extension().Value(), 100.0f);
      QVERIFY(reports.isEmpty());  // opening at the layout values reports nothing
      dialog.trabMenuScale->Extension().SetValue(150);
    });
    ShowScaleDialog(nullptr, QStringLiteral("显示比例"), [&](float content, float menu) { reports.append({content, menu}); },
                    1.25f, 1.0f);
    QCOMPARE(reports, (QList<QPair<float, float>>{{1.25f, 1.5f}}));
  }

  // Opening the dialog changes nothing, whatever the scales it opens with:
  // the bars show them (within 70 % to 200 %) and nothing is reported.
  void openingReportsNothing_data() {
    QTest::addColumn<float>("content");
    QTest::addColumn<float>("menu");
    QTest::addColumn<float>("contentShown");
    QTest::addColumn<float>("menuShown");
    QTest::newRow("menu other than 100 %") << 1.0f << 1.5f << 100.0f << 150.0f;
    QTest::newRow("out of range") << 3.0f << 0.5f << 200.0f << 70.0f;
  }
  void openingReportsNothing() {
    QFETCH(float, content);
    QFETCH(float, menu);
    QFETCH(float, contentShown);
    QFETCH(float, menuShown);
    QList<QPair<float, float>> reports;
    WhileOpen([&](ScaleDialog& dialog) {
      QCOMPARE(dialog.trabScale->Extension().Value(), contentShown);
      QCOMPARE(dialog.trabMenuScale->Extension().Value(), menuShown);
    });
    ShowScaleDialog(nullptr, QStringLiteral("x"), [&](float c, float m) { reports.append({c, m}); }, content, menu);
    QVERIFY(reports.isEmpty());
  }

  void theMainWindowAppliesAndStoresTheScales() {
    ApplicationParts app = StartApplication(std::make_unique<PromptsRecorder>());
    app.window->SetMenuBarScale(1.5f);
    WhileOpen([](ScaleDialog&) {});
    QTest::mouseClick(app.window->btnScaleSet, Qt::LeftButton);  // opened and closed: nothing changes
    QCOMPARE(app.window->ContentScale(), 1.0f);
    QCOMPARE(app.window->MenuBarScale(), 1.5f);
    app.window->SetMenuBarScale(1.0f);
    WhileOpen([](ScaleDialog& dialog) { dialog.trabScale->Extension().SetValue(150); });
    app.window->btnScaleSetClick();
    QCOMPARE(app.window->ContentScale(), 1.5f);
    QCOMPARE(app.window->MenuBarScale(), 1.0f);
  }
};

TABULON_TEST_MAIN(TestScaleSet)
#include "tst_scaleset.moc"
