// The scale dialog: its sliders report every change to the opener.
#include <QApplication>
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

  void outOfRangeScalesAreClampedAndReported() {
    QList<QPair<float, float>> reports;
    WhileOpen([](ScaleDialog&) {});
    ShowScaleDialog(nullptr, QStringLiteral("x"), [&](float content, float menu) { reports.append({content, menu}); },
                    3.0f, 0.5f);
    QCOMPARE(reports.last(), (QPair<float, float>{2.0f, 0.7f}));
  }

  void theMainWindowAppliesAndStoresTheScales() {
    ApplicationParts app = StartApplication(std::make_unique<PromptsRecorder>());
    WhileOpen([](ScaleDialog& dialog) { dialog.trabScale->Extension().SetValue(150); });
    app.window->btnScaleSetClick();
    QCOMPARE(app.window->ContentScale(), 1.5f);
    QCOMPARE(app.window->MenuBarScale(), 1.0f);
  }
};

TABULON_TEST_MAIN(TestScaleSet)
#include "tst_scaleset.moc"
