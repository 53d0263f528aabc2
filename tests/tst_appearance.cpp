// The window's style and scales: the change-style command, the style
// remembered across starts, and the content scale.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "data/store/SettingsStore.h"
#include "kit/grid/StringGrid.h"
#include "kit/style/StyleBook.h"
#include "kit/style/StyleElements.h"
#include "kit/style/StyleLookup.h"
#include "kit/style/StylePatches.h"
#include "support/AppFixture.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/DatabaseParamsView.h"
#include "views/RecordsView.h"
#include "views/SqlWorkspace.h"

namespace {
const QString kDarkStyle = QStringLiteral(TABULON_SOURCE_DIR "/styles/dark.style");
const QString kBlueStyle = QStringLiteral(TABULON_SOURCE_DIR "/styles/blue.style");
}  // namespace

class TestAppearance : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  AppFixture FApp;

  void Start() { FApp.Start(); }
  PromptsRecorder& Prompts() { return FApp.Prompts(); }
  QString StyleName() const { return FApp.Window().stylbk1->Name(); }
  QString StoredStyle() const { return FApp.Dm().Settings().StoredStyleFile(); }
  QString Copy(const QString& from, const QString& name) {
    const QString path = FDir->filePath(name);
    QFile::copy(from, path);
    return path;
  }

 private slots:
  void init() {
    FApp.Stop();
    testsupport::ClearDataHome();
    FDir = std::make_unique<QTemporaryDir>();
    Start();
  }
  void cleanup() { FApp.Stop(); }

  void changeStyleAppliesAndRemembersIt() {
    const QString builtIn = StyleName();
    Prompts().fileNames.enqueue(kDarkStyle);
    FApp.Window().btnChangeStyleClick();
    QVERIFY(Prompts().messages.isEmpty());
    QVERIFY(StyleName() != builtIn);
    QCOMPARE(StoredStyle(), kDarkStyle);
    QCOMPARE(QApplication::palette().color(QPalette::Window), FApp.Window().stylbk1->Palette().color(QPalette::Window));
    Start();
    QCOMPARE(StoredStyle(), kDarkStyle);
    QVERIFY(StyleName() != builtIn);
    QVERIFY(Prompts().messages.isEmpty());
  }

  void aFileThatIsNotAStyleChangesNothing() {
    Prompts().fileNames.enqueue(kBlueStyle);
    FApp.Window().btnChangeStyleClick();
    const QString blue = StyleName();
    QFile text(FDir->filePath("x.style"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("{ not json");
    text.close();
    Prompts().fileNames.enqueue(text.fileName());
    FApp.Window().btnChangeStyleClick();
    QCOMPARE(Prompts().messages.size(), 1);
    QVERIFY(Prompts().messages.first().startsWith(" 发生错误. 原因是: 加载的不是一个适合的样式文件 \r"));
    QCOMPARE(StyleName(), blue);
    QCOMPARE(StoredStyle(), kBlueStyle);
    FApp.Window().btnChangeStyleClick();  // cancelled dialog
    QCOMPARE(Prompts().messages.size(), 1);
  }

  void startUpFallsBackToTheBuiltInStyle() {
    const QString builtIn = StyleName();
    const QString gone = Copy(kDarkStyle, "gone.style");
    FApp.Dm().Settings().ReplaceStyleFile(gone);
    QFile::remove(gone);
    Start();
    QVERIFY(Prompts().messages.isEmpty());
    QCOMPARE(StyleName(), builtIn);
    QCOMPARE(StoredStyle(), gone);

    const QString broken = FDir->filePath("broken.style");
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[]");
    file.close();
    FApp.Dm().Settings().ReplaceStyleFile(broken);
    Start();
    QCOMPARE(Prompts().messages.size(), 1);
    QVERIFY(Prompts().messages.first().startsWith(
        " 在 __QV_MF_Get_ParamsDB_TableParams_3 例程的子例程 __INPROC_GetStyleFileParamsAndSetStyle "
        "中加载样式文件时发生错误! 可能不是适合的样式文件! "));
    QCOMPARE(StyleName(), builtIn);
  }

  void borderColourReachesTheViewsAndTheSplitter() {
    MainWindow& window = FApp.Window();
    const QColor light = QColor::fromRgba(StyleLookup::ButtonTextColorOf(window.stylbk1));
    QCOMPARE(window.F_DBParams->BorderColor(), light);
    QCOMPARE(window.F_SQLText->property("SQLText_BorderColor").value<QColor>(), light);
    QCOMPARE(float(window.F_DBParams->BorderOpacity()), 0.6f);
    auto* tint = qobject_cast<StyleRectangle*>(
        StyleLookup::FindStyleElement(window.findChild<QSplitter*>(QStringLiteral("splMainForm")), "splitterbackroundcolor"));
    QVERIFY(tint);
    QCOMPARE(QColor::fromRgba(tint->Fill()), light);
    QVERIFY(StyleLookup::FindStyleElement(window.findChild<QTabWidget*>(QStringLiteral("tbcContent")), "tabitembackcolor"));

    Prompts().fileNames.enqueue(kDarkStyle);
    window.btnChangeStyleClick();
    window.grab();  // a paint hands the new colour on
    const QColor dark = QColor::fromRgba(StyleLookup::ButtonTextColorOf(window.stylbk1));
    QVERIFY(dark != light);
    QCOMPARE(window.F_TableRecords->BorderColor(), dark);
    auto* frame = qobject_cast<BorderFrame*>(StyleLookup::FindStyleElement(window.F_DBParams->strgParams, "bordercolorstyle"));
    QVERIFY(frame);
    QCOMPARE(frame->Stroke(), dark);
  }

  void contentScaleGrowsTheClientArea() {
    auto* prompt = FApp.Window().findChild<QLabel*>(QStringLiteral("lblDBInfomation"));
    const qreal baseFont = prompt->font().pointSizeF();
    FApp.Window().SetContentScale(1.5f);
    QCOMPARE(prompt->height(), 44);
    QCOMPARE(prompt->font().pointSizeF(), baseFont * 1.5);
    FApp.Window().SetContentScale(1.0f);
    QCOMPARE(prompt->height(), 29);
    QCOMPARE(prompt->font().pointSizeF(), baseFont);
  }
};

TABULON_TEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
