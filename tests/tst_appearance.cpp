// The window's style and scales: the change-style command, the style
// remembered across starts, and the content scale.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "data/store/SettingsStore.h"
#include "kit/chrome/ChromeRectangle.h"
#include "kit/chrome/TitleBar.h"
#include "kit/grid/StringGrid.h"
#include "kit/style/StyleBook.h"
#include "kit/style/StyleElements.h"
#include "kit/style/StyleLookup.h"
#include "kit/style/StylePatches.h"
#include "support/AppFixture.h"
#include "support/PromptsRecorder.h"
#include "support/SourceFiles.h"
#include "support/TestMain.h"
#include "views/DatabaseParamsView.h"
#include "views/RecordsView.h"
#include "views/SqlWorkspace.h"

namespace {
const QString kDarkStyle = SourceFile(QStringLiteral("styles/dark.style"));
const QString kBlueStyle = SourceFile(QStringLiteral("styles/blue.style"));
const QString kLightStyle = SourceFile(QStringLiteral("styles/light.style"));

// A colour a style file names, read from the file with a JSON reader of the
// test's own: the path of keys down to a "#AARRGGBB" text.
QColor ColorInStyleFile(const QString& path, const QStringList& keys) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
  for (int i = 0; i + 1 < keys.size(); ++i) object = object.value(keys[i]).toObject();
  return QColor(object.value(keys.last()).toString());
}

// The colour of a cell's text as drawn: its pixel farthest from the cell's
// background (the cell's top-left pixel), where a glyph covers it whole.
QColor DrawnTextColor(const QImage& image, const QRect& cell) {
  const QColor background = image.pixelColor(cell.topLeft());
  auto distance = [&background](const QColor& color) {
    return std::abs(color.red() - background.red()) + std::abs(color.green() - background.green()) +
           std::abs(color.blue() - background.blue());
  };
  QColor text = background;
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x)
      if (distance(image.pixelColor(x, y)) > distance(text)) text = image.pixelColor(x, y);
  return text;
}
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

  // Chooses a style file with the "更换样式" button, the way a user does.
  void ClickChangeStyle(const QString& answer) {
    MainWindow& window = FApp.Window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Prompts().fileNames.enqueue(answer);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnChangeStyle")), Qt::LeftButton);
    QVERIFY(Prompts().messages.isEmpty());
  }

  // The window's body and title take the colours of the style's
  // "titlebarstyle"; the built-in style keeps the program's blue.
  void theTitleBarFollowsTheStyle_data() {
    QTest::addColumn<QString>("style");
    QTest::newRow("built in") << QString();
    QTest::newRow("dark") << kDarkStyle;
    QTest::newRow("blue") << kBlueStyle;
  }
  void theTitleBarFollowsTheStyle() {
    QFETCH(QString, style);
    if (!style.isEmpty()) ClickChangeStyle(style);
    const QString book = style.isEmpty() ? kLightStyle : style;
    const QColor body = ColorInStyleFile(book, {"resources", "titlebarstyle", "fill"});
    const QColor text = ColorInStyleFile(book, {"resources", "titlebarstyle", "text", "fontcolor"});
    QVERIFY(body.isValid() && text.isValid());
    if (style.isEmpty()) QCOMPARE(body, QColor(0x0C, 0x70, 0xC0));
    MainWindow& window = FApp.Window();
    QCOMPARE(QColor::fromRgba(window.tbTitleBar->FormColor()), body);
    QCOMPARE(QColor::fromRgba(window.tbTitleBar->FontColor()), text);
    auto* bodyPart = window.findChild<ChromeRectangle*>(QStringLiteral("F_FormColorBackground"));
    QCOMPARE(bodyPart->Fill(), body);
    // The body shows in the strip between the window's edge and its content.
    const QImage drawn = window.grab().toImage();
    QCOMPARE(drawn.pixelColor(bodyPart->geometry().left() + 1, window.height() / 2).rgb(), body.rgb());
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblDBInfomation"))->palette().color(QPalette::WindowText), text);
  }

  // Striped rows tint the row, never its text: in the dark style (light
  // text) a grey every other row was the tint painted over the text.
  void everyRowsTextHasTheSameColour() {
    QTemporaryDir dir;
    const QString db = dir.filePath("rows.db");
    ExecOn(db, QStringLiteral("CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('HHHH'), ('HHHH'), ('HHHH');"));
    ClickChangeStyle(kDarkStyle);
    FApp.OpenDatabase(db);
    FApp.ClickNode(FApp.TableNode(QStringLiteral("t")));
    FApp.ShowTablePage();
    FApp.WaitForRecords();
    StringGrid& grid = *FApp.Window().F_TableRecords->strgTableRecords;
    QCOMPARE(grid.RowCount(), 3);
    grid.clearSelection();
    grid.setCurrentIndex({});
    const QImage drawn = grid.viewport()->grab().toImage();
    const int column = grid.ColumnCount() - 1;
    QRect cells[3];
    for (int row = 0; row < 3; ++row) cells[row] = grid.visualRect(grid.model()->index(row, column)).adjusted(1, 1, -1, -1);
    // The stripe is still there: the second row's background differs.
    QVERIFY(drawn.pixelColor(cells[0].topLeft()) != drawn.pixelColor(cells[1].topLeft()));
    const QColor first = DrawnTextColor(drawn, cells[0]);
    QVERIFY(first != drawn.pixelColor(cells[0].topLeft()));
    QCOMPARE(DrawnTextColor(drawn, cells[1]), first);
    QCOMPARE(DrawnTextColor(drawn, cells[2]), first);
  }

  // "更换样式" opens in the styles folder that ships with the program, also
  // when the program was started from another folder.
  void theStyleDialogOpensInTheShippedStyles() {
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    ClickChangeStyle(QString());  // cancelled
    QDir::setCurrent(before);
    QCOMPARE(Prompts().fileDialogTitles, QStringList{"更换样式"});
    QCOMPARE(Prompts().fileDialogFolders, QStringList{QDir(SourceFile(QStringLiteral("styles"))).canonicalPath()});
  }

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
