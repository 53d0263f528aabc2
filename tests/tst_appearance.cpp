// The window's style and scales: the change-style command, the style
// remembered across starts, and the content scale.
#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <cmath>
#include <QHeaderView>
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

  // Every grid of the window (records, fields, indexes, SQL result,
  // parameters, designer) keeps a gap between Chinese text and its lines:
  // a row is at least a line of the Chinese font at the grid's size with
  // two pixels above and below. At the usual scale rows keep their sizes.
  void scaledGridRowsMakeRoomForChineseText_data() {
    QTest::addColumn<float>("scale");
    QTest::newRow("123 %") << 1.23f;
    QTest::newRow("150 %") << 1.5f;
    QTest::newRow("200 %") << 2.0f;
  }
  void scaledGridRowsMakeRoomForChineseText() {
    QFETCH(float, scale);
    const QString db = FDir->filePath("grids.db");
    ExecOn(db, QStringLiteral("CREATE TABLE 货物 (名称 TEXT); INSERT INTO 货物 VALUES ('中文字符的高度');"));
    FApp.Window().show();
    FApp.OpenDatabase(db);
    FApp.ClickNode(FApp.TableNode(QStringLiteral("货物")));
    FApp.ShowTablePage();
    FApp.WaitForRecords();
    MainWindow& window = FApp.Window();
    StringGrid& records = *window.F_TableRecords->strgTableRecords;
    const QList<StringGrid*> grids = window.findChildren<StringGrid*>();
    for (const char* name : {"strgTableRecords", "strgTableFields", "strgTableIndexes", "strgSQLTextRecords",
                             "strgParams", "strgFieldNames", "strgIndexField"})
      QVERIFY2(grids.contains(window.findChild<StringGrid*>(QLatin1String(name))), name);
    QHash<StringGrid*, int> usual;
    for (StringGrid* grid : grids) usual.insert(grid, grid->verticalHeader()->defaultSectionSize());
    QCOMPARE(usual.value(window.F_DBParams->strgParams), 29);
    QCOMPARE(records.rowHeight(0), 24);

    // The user's way: the scale dialog's value, as it applies it.
    window.SetContentScale(scale);
    for (StringGrid* grid : grids) {
      QFont chinese(QStringLiteral("Noto Sans CJK SC"));
      chinese.setPointSizeF(grid->font().pointSizeF());
      QCOMPARE(grid->font().pointSizeF(), window.font().pointSizeF() * scale);
      const int least = int(std::ceil(QFontMetricsF(chinese).height())) + 4;
      QVERIFY2(grid->verticalHeader()->defaultSectionSize() >= least,
               qPrintable(grid->objectName() + QStringLiteral(": %1 < %2")
                                                   .arg(grid->verticalHeader()->defaultSectionSize())
                                                   .arg(least)));
      QVERIFY(grid->verticalHeader()->defaultSectionSize() >= usual.value(grid));
    }
    QVERIFY(records.rowHeight(0) >= records.verticalHeader()->defaultSectionSize());
    QVERIFY(records.horizontalHeader()->height() >= int(std::ceil(QFontMetricsF(records.font()).height())) + 4);

    window.SetContentScale(1.0f);
    for (StringGrid* grid : grids) QCOMPARE(grid->verticalHeader()->defaultSectionSize(), usual.value(grid));
  }
};

TABULON_TEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
