// The field content viewer: the cell's value and the remembered font size.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>
#include <optional>

#include "app/MainWindow.h"
#include "base/HexDump.h"
#include "data/engine/SqlQuery.h"
#include "data/store/SettingsStore.h"
#include "dialogs/FieldContentDialog.h"
#include "kit/chrome/TitleBar.h"
#include "kit/controls/FieldOrder.h"
#include "kit/controls/FilterValue.h"
#include "kit/controls/QueryCount.h"
#include "kit/controls/TrackBar.h"
#include "kit/grid/StringGrid.h"
#include "kit/style/StylePatches.h"
#include "kit/text/HexDumpView.h"
#include "kit/text/LongTextView.h"
#include "support/AppFixture.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/RecordsView.h"
#include "views/TreeNodes.h"

Q_DECLARE_METATYPE(SqlValue)

namespace {
QString Store() { return SettingsStore::BuildSettingsStorePath(QStringLiteral("morrowdesk")); }

// Runs `check` on the viewer once it is shown, then closes it.
void WhileOpen(const std::function<void(FieldContentDialog&)>& check) {
  QTimer::singleShot(0, [check] {
    auto* viewer = qobject_cast<FieldContentDialog*>(QApplication::activeModalWidget());
    QVERIFY(viewer);
    check(*viewer);
    viewer->close();
  });
}

// Every line of the bytes view, through selecting all and copying.
QString AllBytesLines(HexDumpView& view) {
  QTest::keySequence(&view, QKeySequence::SelectAll);
  QGuiApplication::clipboard()->clear();
  QTest::keySequence(&view, QKeySequence::Copy);
  return QGuiApplication::clipboard()->text();
}

// The SQL of a BLOB of 300 bytes that all hold `letter`.
QString BlobOf(char letter) {
  return QStringLiteral("CAST(replace(hex(zeroblob(300)), '00', '%1') AS BLOB)").arg(QLatin1Char(letter));
}

// A double click on the cell as a user makes it: a click, then the second
// press that makes it double, and its release.
void DoubleClick(StringGrid& grid, int row, int column) {
  const QPoint at = grid.visualRect(grid.model()->index(row, column)).center();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, at);
}

// A picture of 7 × 5 pixels in one of the formats QImage writes.
QByteArray PictureAs(const char* format) {
  QImage image(7, 5, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

SqlValue Null() { return {}; }
SqlValue Text(const QString& text) { return {false, false, text.toUtf8()}; }
SqlValue Blob(const QByteArray& bytes) { return {false, true, bytes}; }

// What the edit viewer answered, in one comparable line.
QString Answered(const std::optional<SqlValue>& value) {
  if (!value) return QStringLiteral("nothing");
  if (value->isNull) return QStringLiteral("NULL");
  if (value->isBlob) return QStringLiteral("BLOB ") + QString::fromLatin1(value->bytes.toHex());
  return QStringLiteral("text ") + QString::fromUtf8(value->bytes);
}

// Bytes that repeat nowhere, as a file of any kind holds them.
QByteArray Scrambled(int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  quint32 x = 2463534242u;
  for (char& byte : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    byte = static_cast<char>(x);
  }
  return bytes;
}


// Types into the editor as a user does: "\n" is the Enter key, "\b" the
// Backspace key, every other character a key press of its own.
void TypeInto(QPlainTextEdit& editor, const QString& keys) {
  for (const QChar key : keys) {
    if (key == QLatin1Char('\n')) QTest::keyClick(&editor, Qt::Key_Return);
    else if (key == QLatin1Char('\b')) QTest::keyClick(&editor, Qt::Key_Backspace);
    else QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_unknown, QString(key), Qt::NoModifier);
  }
}

// The value's view alone is shown, over the whole of the layout's space.
void CheckShownView(FieldContentDialog& viewer, QWidget& shown, QWidget& hidden) {
  QVERIFY(shown.isVisible());
  QVERIFY(hidden.isHidden());
  QCOMPARE(shown.geometry(), viewer.contentsRect().marginsRemoved(viewer.layout()->contentsMargins()));
}
}  // namespace

class TestFieldContent : public QObject {
  Q_OBJECT
  AppFixture FApp;

 private slots:
  void init() {
    FApp.Stop();
    testsupport::ClearDataHome();
    FApp.Start();
  }
  void cleanup() { FApp.Stop(); }

  // Shows the records of a one-row table `pics (note TEXT, data BLOB)` in
  // the window and double-clicks the row's cell in `column` (0 note, 1
  // data), as a user opens the viewer; `check` runs while it is open.
  void OpenFromTheGrid(const QTemporaryDir& dir, const QString& note, const QByteArray& data, int column,
                       const std::function<void(FieldContentDialog&)>& check) {
    const QString db = dir.filePath("pics.db");
    QString quoted = note;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    ExecOn(db, QStringLiteral("CREATE TABLE pics (note TEXT, data BLOB); INSERT INTO pics VALUES ('%1', X'%2');")
                   .arg(quoted, QString::fromLatin1(data.toHex())));
    MainWindow& window = FApp.Window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    FApp.OpenDatabase(db);
    FApp.ClickNode(FApp.TableNode(QStringLiteral("pics")));
    FApp.ShowTablePage();
    FApp.WaitForRecords();
    StringGrid& grid = *window.F_TableRecords->strgTableRecords;
    QCOMPARE(grid.RowCount(), 1);
    bool opened = false;
    WhileOpen([&opened, check](FieldContentDialog& viewer) {
      opened = true;
      check(viewer);
    });
    DoubleClick(grid, 0, grid.ColumnCount() - 2 + column);
    QVERIFY(opened);
  }

  void fontSizeIsRememberedAcrossOpenings() {
    WhileOpen([](FieldContentDialog& viewer) {
      QCOMPARE(viewer.mmoFieldContent->font().pointSizeF(), 16.0);
      QCOMPARE(viewer.trabFieldContentFontSize->Extension().Value(), 16.0f);
      QVERIFY(viewer.mmoFieldContent->isReadOnly());
      CheckShownView(viewer, *viewer.mmoFieldContent, *viewer.lvFieldBytes);
      QCOMPARE(viewer.mmoFieldContent->Content(), QStringLiteral("a long text"));
      QCOMPARE(viewer.tbShowFieldContent->Caption(), QStringLiteral("[note] 字段内容"));
      viewer.trabFieldContentFontSize->Extension().SetValue(20);
    });
    ShowFieldContent(&FApp.Window(), FApp.Dm(), QStringLiteral("[note] 字段内容"), QStringLiteral("a long text"));
    QCOMPARE(RowsOf(Store(), "SELECT OValue FROM Options WHERE OName = 'SHOWEDFIELDCONTENT_FONTSIZE'"), QStringList{"20"});
    WhileOpen([](FieldContentDialog& viewer) { QCOMPARE(viewer.mmoFieldContent->font().pointSizeF(), 20.0); });
    ShowFieldContent(&FApp.Window(), FApp.Dm(), QString(), QString());
  }

  // The dump's lines are the rows of the bytes view, which takes the text
  // view's place, frame, colour and font size.
  void bytesAreShownAsAHexDump() {
    WhileOpen([](FieldContentDialog& viewer) {
      QCOMPARE(viewer.tbShowFieldContent->Caption(), QStringLiteral("[data] 字段内容"));
      HexDumpView& bytes = *viewer.lvFieldBytes;
      CheckShownView(viewer, bytes, *viewer.mmoFieldContent);
      QCOMPARE(bytes.model()->rowCount(), 2);
      QCOMPARE(bytes.model()->index(0, 0).data().toString(),
               QStringLiteral("00000000  00 01 54 61 62 75 6C 6F  6E FF FE 20 42 4C 4F 42  |..Tabulon.. BLOB|"));
      QCOMPARE(bytes.model()->index(1, 0).data().toString(),
               QStringLiteral("00000010  20 76 61 6C 75 65                                 | value|"));
      BorderFrame* frame = StylePatches::AddBorderRectangle(bytes, false);
      QVERIFY(frame && frame->isVisible());
      QCOMPARE(frame->Stroke(), QColor(Qt::darkCyan));
      QCOMPARE(frame->StrokeOpacity(), 0.5);
      QCOMPARE(bytes.font().pointSizeF(), 16.0);
      viewer.trabFieldContentFontSize->Extension().SetValue(30);
      QCOMPARE(bytes.font().pointSizeF(), 30.0);
      QCOMPARE(bytes.font().family(), HexDumpView().font().family());
    });
    ShowFieldContent(&FApp.Window(), FApp.Dm(), QStringLiteral("[data] 字段内容"),
                     QByteArray("\x00\x01Tabulon\xFF\xFE BLOB value", 22), {Qt::darkCyan, 0.5});
    QCOMPARE(RowsOf(Store(), "SELECT OValue FROM Options WHERE OName = 'SHOWEDFIELDCONTENT_FONTSIZE'"), QStringList{"30"});
  }

  void storedSizesOutOfRangeAreClamped_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<float>("shown");
    QTest::newRow("too large") << "500" << 42.0f;
    QTest::newRow("too small") << "3" << 9.0f;
    QTest::newRow("not a number") << "abc" << 16.0f;
  }
  void storedSizesOutOfRangeAreClamped() {
    QFETCH(QString, stored);
    QFETCH(float, shown);
    ExecOn(Store(), "INSERT INTO Options (OName, OValue) VALUES (' showedfieldcontent_fontsize ', '" + stored + "')");
    WhileOpen([shown](FieldContentDialog& viewer) {
      QCOMPARE(viewer.trabFieldContentFontSize->Extension().Value(), shown);
      QCOMPARE(viewer.mmoFieldContent->font().pointSizeF(), double(shown));
    });
    ShowFieldContent(&FApp.Window(), FApp.Dm(), QString(), QString());
    QCOMPARE(RowsOf(Store(), "SELECT count(*) FROM Options WHERE TRIM(LOWER(OName)) = 'showedfieldcontent_fontsize'"),
             QStringList{"1"});
  }

  void aDoubleClickOpensTheCellsText() {
    StringGrid& grid = *FApp.Window().F_TableRecords->strgTableRecords;
    grid.AddColumn(QStringLiteral(" memo "), 100);
    grid.SetRowCount(2);
    grid.SetCells(0, 1, QStringLiteral("line 1\nline 2"));
    WhileOpen([](FieldContentDialog& viewer) {
      QCOMPARE(viewer.tbShowFieldContent->Caption(), QStringLiteral("[ memo ] 字段内容"));
      QCOMPARE(viewer.mmoFieldContent->Content(), QStringLiteral("line 1\nline 2"));
    });
    DoubleClick(grid, 1, 0);
  }

  // The grid keeps only the first 256 bytes of a BLOB; a double click reads
  // the value of that very row again (filter and order as refreshed) whole.
  void aDoubleClickOnABlobShowsAllOfIt() {
    QTemporaryDir dir;
    const QString db = dir.filePath("blobs.db");
    ExecOn(db, QStringLiteral("CREATE TABLE \"图 片\" (tag TEXT, data BLOB);"
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9) "
                              "INSERT INTO \"图 片\" SELECT 'tag ' || (i % 3), zeroblob(300 + i) FROM n;"));
    FApp.OpenDatabase(db);
    RecordsView& view = *FApp.Window().F_TableRecords;
    QTreeWidget& tree = FApp.Tree();
    tree.setCurrentItem(TreeNodes::FindNodeByName(tree.topLevelItem(0), QStringLiteral("图 片"), 0));
    view.flFieldList->SetValue(QStringLiteral("tag"));
    view.fvFilterValue->SetValue(QStringLiteral("TAG 1"));
    view.foFieldOrder->SetOrderType(otDESC);
    view.RefreshTableRecords();  // rows 7, 4, 1
    FApp.WaitForRecords();
    StringGrid& grid = *view.strgTableRecords;
    QCOMPARE(grid.RowCount(), 3);
    QVERIFY(grid.Cells(1, 1).endsWith(QChar(0x2026)));
    WhileOpen([](FieldContentDialog& viewer) {
      QCOMPARE(viewer.tbShowFieldContent->Caption(), QStringLiteral("[data] 字段内容"));
      QCOMPARE(viewer.lvFieldBytes->model()->rowCount(), 19);
      QCOMPARE(viewer.lvFieldBytes->model()->index(18, 0).data().toString(),
               QStringLiteral("00000120  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  |................|"));
      QCOMPARE(AllBytesLines(*viewer.lvFieldBytes), Hex::HexDump(QByteArray(304, '\0')));
    });
    DoubleClick(grid, 1, 1);
    QVERIFY(FApp.Prompts().messages.isEmpty());
  }

  // The viewer opens as wide as a whole line of the dump in the font it
  // shows it in: the chosen size at the window's content scale.
  void aBlobsDumpLineFitsTheViewer_data() {
    QTest::addColumn<float>("scale");
    QTest::newRow("scale 1") << 1.0f;
    QTest::newRow("scale 1.5") << 1.5f;
  }
  void aBlobsDumpLineFitsTheViewer() {
    QFETCH(float, scale);
    FApp.Window().SetContentScale(scale);
    QTemporaryDir dir;
    OpenFromTheGrid(dir, QStringLiteral("n"), QByteArray(300, 'x'), 1, [scale](FieldContentDialog& viewer) {
      HexDumpView& bytes = *viewer.lvFieldBytes;
      QCOMPARE(bytes.font().pointSizeF(), 16.0 * scale);
      viewer.layout()->activate();
      const QString line = bytes.model()->index(0, 0).data().toString();
      QCOMPARE(line.size(), 78);
      QVERIFY2(QFontMetrics(bytes.font()).horizontalAdvance(line) < bytes.viewport()->width(),
               qPrintable(QStringLiteral("viewport %1 wide").arg(bytes.viewport()->width())));
      QTRY_VERIFY(bytes.horizontalScrollBar()->maximum() == 0);
    });
  }

  // A PNG, JPEG, GIF or BMP value gets a page with its image beside the
  // dump; other bytes, even with a picture's first bytes, get none.
  void aPictureGetsAnImagePage_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("image");  // empty: no image page
    QTest::newRow("png") << PictureAs("PNG") << QSize(7, 5);
    QTest::newRow("jpeg") << PictureAs("JPG") << QSize(7, 5);
    QTest::newRow("bmp") << PictureAs("BMP") << QSize(7, 5);
    // A GIF of one pixel (Qt reads GIF but does not write it).
    QTest::newRow("gif") << QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00!\xF9\x04\x01"
                                       "\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
                                       43)
                         << QSize(1, 1);
    QTest::newRow("a bitmap's first bytes only") << QByteArray("BM and then nothing of a bitmap") << QSize();
    QTest::newRow("other bytes") << QByteArray(100, '\x07') << QSize();
  }
  void aPictureGetsAnImagePage() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, image);
    QTemporaryDir dir;
    OpenFromTheGrid(dir, QStringLiteral("n"), bytes, 1, [image](FieldContentDialog& viewer) {
      QTabBar& pages = *viewer.tbFieldBytesPages;
      QVERIFY(viewer.lvFieldBytes->isVisible());
      QVERIFY(viewer.sbxFieldImage->isHidden());
      if (image.isEmpty()) {
        QVERIFY(pages.isHidden());
        return;
      }
      QVERIFY(pages.isVisible());
      QCOMPARE(pages.count(), 2);
      QCOMPARE(pages.tabText(1), QStringLiteral("图片"));
      QTest::mouseClick(&pages, Qt::LeftButton, {}, pages.tabRect(1).center());
      QVERIFY(viewer.sbxFieldImage->isVisible());
      QVERIFY(viewer.lvFieldBytes->isHidden());
      QCOMPARE(viewer.imgFieldImage->pixmap().size(), image);
      QTest::mouseClick(&pages, Qt::LeftButton, {}, pages.tabRect(0).center());
      QVERIFY(viewer.lvFieldBytes->isVisible());
      QVERIFY(viewer.sbxFieldImage->isHidden());
    });
  }

  // "另存为…" writes the whole value to the file chosen: a text as UTF-8,
  // a BLOB as its bytes (more of them than the grid keeps).
  void exportFromATableCellWritesTheWholeValue_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QByteArray>("expected");
    QByteArray blob;
    for (int i = 0; i < 1000; ++i) blob.append(static_cast<char>(i * 7));
    QTest::newRow("text") << 0 << QStringLiteral("第一行 'quoted'\n第二行 ünïcode").toUtf8();
    QTest::newRow("blob") << 1 << blob;
  }
  void exportFromATableCellWritesTheWholeValue() {
    QFETCH(int, column);
    QFETCH(QByteArray, expected);
    QByteArray blob;
    for (int i = 0; i < 1000; ++i) blob.append(static_cast<char>(i * 7));
    QTemporaryDir dir;
    const QString file = dir.filePath("value.out");
    PromptsRecorder& prompts = FApp.Prompts();
    // A table's cell opens for editing, where "导出文件…" writes the value.
    OpenFromTheGrid(dir, QStringLiteral("第一行 'quoted'\n第二行 ünïcode"), blob, column, [&](FieldContentDialog& viewer) {
      QVERIFY(viewer.sbtnExportFieldContent->isVisible());
      prompts.fileDialogTitles.clear();
      prompts.fileNames.enqueue(file);
      QTest::mouseClick(viewer.sbtnExportFieldContent, Qt::LeftButton);
    });
    QCOMPARE(FApp.Prompts().fileDialogTitles, QStringList{"导出文件"});
    QVERIFY(FApp.Prompts().messages.isEmpty());
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), expected);
  }

  // A double click on a BLOB reads the value of the row it was read with,
  // found by its key, also after rows were deleted elsewhere: rows "a", "b"
  // and "c" hold 300 bytes of A, B and C; "a" is deleted by another
  // program. A row that is gone itself is said to be gone.
  void aBlobIsReadAgainByItsRowsKey_data() {
    QTest::addColumn<QString>("create");
    QTest::addColumn<QString>("keyColumn");
    QTest::addColumn<int>("row");
    QTest::addColumn<char>("shown");  // 0: the row is gone
    const QString rowIds = QStringLiteral("CREATE TABLE pics (tag TEXT, data BLOB)");
    QTest::newRow("a row id, a row after the deleted one") << rowIds << "tag" << 1 << 'B';
    QTest::newRow("a row id, the deleted row") << rowIds << "tag" << 0 << '\0';
    QTest::newRow("a column named rowid") << "CREATE TABLE pics (rowid TEXT, data BLOB)" << "rowid" << 1 << 'B';
    QTest::newRow("a key of a text and a real, without row ids")
        << "CREATE TABLE pics (shop TEXT, n REAL, data BLOB, PRIMARY KEY (shop, n)) WITHOUT ROWID" << "shop" << 1
        << 'B';
  }
  void aBlobIsReadAgainByItsRowsKey() {
    QFETCH(QString, create);
    QFETCH(QString, keyColumn);
    QFETCH(int, row);
    QFETCH(char, shown);
    QTemporaryDir dir;
    const QString db = dir.filePath("keys.db");
    ExecOn(db, create + QStringLiteral(";"));
    // The table without row ids is keyed by the shop and a real, 0.1 to 0.3.
    const bool twoKeys = create.contains(QLatin1String("WITHOUT ROWID"));
    for (const char letter : {'A', 'B', 'C'}) {
      ExecOn(db, QStringLiteral("INSERT INTO pics (%1%2, data) VALUES ('%3'%4, %5)")
                     .arg(keyColumn, twoKeys ? QStringLiteral(", n") : QString(), QString(QLatin1Char(letter)).toLower(),
                          twoKeys ? QStringLiteral(", 0.1 * %1").arg(letter - 'A' + 1) : QString(), BlobOf(letter)));
    }
    MainWindow& window = FApp.Window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    FApp.OpenDatabase(db);
    QTreeWidget& tree = FApp.Tree();
    tree.setCurrentItem(TreeNodes::FindNodeByName(tree.topLevelItem(0), QStringLiteral("pics"), 0));
    FApp.ShowTablePage();
    FApp.WaitForRecords();
    StringGrid& grid = *window.F_TableRecords->strgTableRecords;
    QCOMPARE(grid.RowCount(), 3);
    const int data = grid.ColumnCount() - 1;
    QCOMPARE(grid.Header(data), QStringLiteral("data"));
    ExecOn(db, QStringLiteral("DELETE FROM pics WHERE %1 = 'a'").arg(keyColumn));

    auto bytes = std::make_shared<QString>();
    QTimer::singleShot(0, [bytes] {
      auto* viewer = qobject_cast<FieldContentDialog*>(QApplication::activeModalWidget());
      if (!viewer) return;
      *bytes = AllBytesLines(*viewer->lvFieldBytes);
      viewer->close();
    });
    DoubleClick(grid, row, data);
    if (shown) {
      QCOMPARE(*bytes, Hex::HexDump(QByteArray(300, shown)));
      QVERIFY(FApp.Prompts().messages.isEmpty());
    } else {
      QVERIFY(bytes->isEmpty());
      QCOMPARE(FApp.Prompts().messages, QStringList{" 这条记录已不在数据表中 (可能已被删除), 请刷新记录 "});
    }
  }

  // Opens `value` in the edit viewer from the records grid, as the records
  // view does, runs `act` while it is open and gives back what the viewer
  // answered.
  std::optional<SqlValue> EditWhileOpen(const SqlValue& value, const std::function<void(FieldContentDialog&)>& act) {
    bool opened = false;
    WhileOpen([&opened, act](FieldContentDialog& viewer) {
      opened = true;
      QCOMPARE(viewer.tbShowFieldContent->Caption(), QStringLiteral("[note] 字段内容"));
      QVERIFY(viewer.sbtnSaveFieldContent->isHidden());
      for (QPushButton* button :
           {viewer.sbtnImportFieldContent, viewer.sbtnExportFieldContent, viewer.sbtnApplyFieldContent})
        QVERIFY(button->isVisible());
      act(viewer);
    });
    const std::optional<SqlValue> answer =
        EditFieldContent(FApp.Window().F_TableRecords->strgTableRecords, FApp.Dm(), QStringLiteral("[note] 字段内容"),
                         value);
    [&opened] { QVERIFY(opened); }();
    return answer;
  }

  // A text is edited in mmoFieldContentEdit; "保存" is on while the text
  // differs from the one opened and answers it, line breaks and no-break
  // spaces as the value had them. A NULL opens as an empty text and stays
  // NULL until something is typed.
  void aTextIsEditedAndSaved_data() {
    QTest::addColumn<SqlValue>("opened");
    QTest::addColumn<QString>("keys");  // typed at the end of the text
    QTest::addColumn<bool>("differs");  // "保存" is on after the keys
    QTest::addColumn<bool>("save");     // click "保存", else press Escape
    QTest::addColumn<QString>("answer");
    const SqlValue lines = Text(QStringLiteral("第一行\n第二行"));
    QTest::newRow("edited and saved") << lines << QStringLiteral("!\n第三行") << true << true
                                      << QStringLiteral("text 第一行\n第二行!\n第三行");
    QTest::newRow("edited and closed") << lines << QStringLiteral("!") << true << false << QStringLiteral("nothing");
    QTest::newRow("edited back to itself") << lines << QStringLiteral("!\b") << false << true
                                           << QStringLiteral("nothing");
    QTest::newRow("CR LF line breaks") << Text(QStringLiteral("a\r\nb")) << QStringLiteral("\nc") << true << true
                                       << QStringLiteral("text a\r\nb\r\nc");
    QTest::newRow("a no-break space") << Text(QStringLiteral("a\u00A0b")) << QStringLiteral("!") << true << true
                                      << QStringLiteral("text a\u00A0b!");
    QTest::newRow("NULL unchanged") << Null() << QString() << false << true << QStringLiteral("nothing");
    QTest::newRow("NULL typed and erased") << Null() << QStringLiteral("x\b") << false << true
                                           << QStringLiteral("nothing");
    QTest::newRow("NULL given a text") << Null() << QStringLiteral("x") << true << true << QStringLiteral("text x");
  }
  void aTextIsEditedAndSaved() {
    QFETCH(SqlValue, opened);
    QFETCH(QString, keys);
    QFETCH(bool, differs);
    QFETCH(bool, save);
    QFETCH(QString, answer);
    const std::optional<SqlValue> answered = EditWhileOpen(opened, [&](FieldContentDialog& viewer) {
      QPlainTextEdit& editor = *viewer.mmoFieldContentEdit;
      CheckShownView(viewer, editor, *viewer.mmoFieldContent);
      QVERIFY(viewer.lvFieldBytes->isHidden());
      QVERIFY(!editor.isReadOnly());
      QCOMPARE(editor.toPlainText(), QString::fromUtf8(opened.bytes).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                         .replace(QChar(0xA0), QLatin1Char(' ')));
      QVERIFY(!viewer.sbtnApplyFieldContent->isEnabled());
      QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
      TypeInto(editor, keys);
      QCOMPARE(viewer.sbtnApplyFieldContent->isEnabled(), differs);
      if (save) QTest::mouseClick(viewer.sbtnApplyFieldContent, Qt::LeftButton);
      else QTest::keyClick(&editor, Qt::Key_Escape);
      QCOMPARE(viewer.isVisible(), save && !differs);
    });
    QCOMPARE(Answered(answered), answer);
  }

  // The editor takes the chosen font size at the window's content scale.
  void theFontSizeBarSizesTheEditor() {
    FApp.Window().SetContentScale(1.5);
    EditWhileOpen(Text(QStringLiteral("abc")), [](FieldContentDialog& viewer) {
      QCOMPARE(viewer.mmoFieldContentEdit->font().pointSizeF(), 16.0 * 1.5);
      viewer.trabFieldContentFontSize->Extension().SetValue(20);
      QCOMPARE(viewer.mmoFieldContentEdit->font().pointSizeF(), 20.0 * 1.5);
    });
  }

  // "导入文件…" replaces the value with the file's bytes, shown as their
  // dump (a picture also as its image); "保存" answers them as a BLOB,
  // whatever the value was, and only when they differ from it.
  void aFileIsImportedAsABlob_data() {
    QTest::addColumn<SqlValue>("opened");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("picture");
    const QByteArray blob = Scrambled(300);
    QTest::newRow("a BLOB, a large file") << Blob(blob) << Scrambled(12 * 1024 * 1024 + 5) << false;
    QTest::newRow("a BLOB, its own bytes") << Blob(blob) << blob << false;
    QTest::newRow("a picture, other bytes") << Blob(PictureAs("PNG")) << QByteArray("\x00\x01\x02", 3) << false;
    QTest::newRow("a text, its own bytes") << Text(QStringLiteral("abc")) << QByteArray("abc") << false;
    QTest::newRow("NULL, a picture") << Null() << PictureAs("PNG") << true;
    QTest::newRow("NULL, an empty file") << Null() << QByteArray() << false;
  }
  void aFileIsImportedAsABlob() {
    QFETCH(SqlValue, opened);
    QFETCH(QByteArray, file);
    QFETCH(bool, picture);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("导入.bin"));
    WriteFile(path, file);
    PromptsRecorder& prompts = FApp.Prompts();
    const bool changed = opened.isNull || !opened.isBlob || opened.bytes != file;
    const std::optional<SqlValue> answered = EditWhileOpen(opened, [&](FieldContentDialog& viewer) {
      prompts.fileNames.enqueue(path);
      QTest::mouseClick(viewer.sbtnImportFieldContent, Qt::LeftButton);
      HexDumpView& bytes = *viewer.lvFieldBytes;
      QVERIFY(viewer.mmoFieldContentEdit->isHidden());
      viewer.layout()->activate();
      if (!picture) CheckShownView(viewer, bytes, *viewer.mmoFieldContent);
      QVERIFY(bytes.isVisible());
      QCOMPARE(bytes.model()->rowCount(), (file.size() + 15) / 16);
      if (!file.isEmpty())
        QCOMPARE(bytes.model()->index(0, 0).data().toString(), Hex::HexDump(file.left(16)).trimmed());
      QCOMPARE(viewer.tbFieldBytesPages->isVisible(), picture);
      QCOMPARE(viewer.tbFieldBytesPages->count(), picture ? 2 : 1);
      QCOMPARE(viewer.sbtnApplyFieldContent->isEnabled(), changed);
      QTest::mouseClick(viewer.sbtnApplyFieldContent, Qt::LeftButton);
    });
    QCOMPARE(prompts.fileDialogTitles, QStringList{"导入文件"});
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(answered.has_value(), changed);
    if (!changed) return;
    QVERIFY(!answered->isNull);
    QVERIFY(answered->isBlob);
    QVERIFY(answered->bytes == file);
  }

  // "导出文件…" writes the value as it is in the viewer, edits included,
  // to the file chosen; "另存为…" is not offered while editing.
  void exportWritesTheValueAsShown_data() {
    QTest::addColumn<SqlValue>("opened");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QByteArray>("written");
    const QByteArray blob = Scrambled(1000);
    QTest::newRow("a BLOB") << Blob(blob) << QString() << blob;
    QTest::newRow("an edited text") << Text(QStringLiteral("第一行\r\n第二行")) << QStringLiteral("!")
                                    << QStringLiteral("第一行\r\n第二行!").toUtf8();
    QTest::newRow("NULL") << Null() << QString() << QByteArray();
  }
  void exportWritesTheValueAsShown() {
    QFETCH(SqlValue, opened);
    QFETCH(QString, keys);
    QFETCH(QByteArray, written);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("导出.out"));
    PromptsRecorder& prompts = FApp.Prompts();
    const std::optional<SqlValue> answered = EditWhileOpen(opened, [&](FieldContentDialog& viewer) {
      QTest::keyClick(viewer.mmoFieldContentEdit, Qt::Key_End, Qt::ControlModifier);
      TypeInto(*viewer.mmoFieldContentEdit, keys);
      prompts.fileNames.enqueue(path);
      QTest::mouseClick(viewer.sbtnExportFieldContent, Qt::LeftButton);
    });
    QVERIFY(!answered);
    QCOMPARE(prompts.fileDialogTitles, QStringList{"导出文件"});
    QVERIFY(prompts.messages.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == written);
  }

  // A file that cannot be read or written is named with the system's
  // reason; the value stays as it was.
  void aFileThatFailsLeavesTheValue_data() {
    QTest::addColumn<bool>("import");
    QTest::addColumn<QString>("name");  // in a fresh folder
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reason");
    QTest::newRow("import of a missing file")
        << true << "missing.bin" << " 从文件 %1 导入字段内容时发生错误! " << "No such file or directory";
    QTest::newRow("import of a folder") << true << "" << " 从文件 %1 导入字段内容时发生错误! " << "";
    QTest::newRow("export into a missing folder")
        << false << "no/such/folder/out.bin" << " 保存字段内容到文件 %1 时发生错误! " << "No such file or directory";
  }
  void aFileThatFailsLeavesTheValue() {
    QFETCH(bool, import);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = name.isEmpty() ? dir.path() : dir.filePath(name);
    const QByteArray blob = Scrambled(40);
    PromptsRecorder& prompts = FApp.Prompts();
    const std::optional<SqlValue> answered = EditWhileOpen(Blob(blob), [&](FieldContentDialog& viewer) {
      prompts.fileNames.enqueue(path);
      QTest::mouseClick(import ? viewer.sbtnImportFieldContent : viewer.sbtnExportFieldContent, Qt::LeftButton);
      QCOMPARE(AllBytesLines(*viewer.lvFieldBytes), Hex::HexDump(blob));
      QVERIFY(!viewer.sbtnApplyFieldContent->isEnabled());
    });
    QVERIFY(!answered);
    QCOMPARE(prompts.messages.size(), 1);
    const QStringList parts = prompts.messages.first().split(QChar(13));
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0], message.arg(path));
    QVERIFY(!parts[1].isEmpty());
    if (!reason.isEmpty()) QCOMPARE(parts[1], reason);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("no"))));
  }
};

TABULON_TEST_MAIN(TestFieldContent)
#include "tst_fieldcontent.moc"
