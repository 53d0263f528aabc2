// The style book: reading ".style" documents and files, refusing what is not
// a usable style without losing the style held, the shipped styles.
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "kit/style/StyleBook.h"
#include "kit/style/StyleLookup.h"
#include "support/TestMain.h"
#include "support/SourceFiles.h"

namespace {
// The smallest document the loader accepts, 41 bytes long. The file tests count on that length
// when they pad it to an exact size.
const QByteArray kMinimal = R"({"format": "tabulon-style", "version": 1})";

// The members follow a comma, so the argument must hold at least one; an empty one would leave a
// trailing comma, which JSON does not allow. Use kMinimal for a document without further members.
QByteArray WithHead(const QByteArray& members) {
  return R"({"format": "tabulon-style", "version": 1, )" + members + "}";
}

QString StylePath(const QString& name) {
  return SourceFile(QStringLiteral("styles/%1.style").arg(name));
}
}  // namespace

class TestStyleBook : public QObject {
  Q_OBJECT
 private slots:
  void readsDocuments_data();
  void readsDocuments();
  void loadedStyleGivesItsValues();
  void fileLimits_data();
  void fileLimits();
  void shippedStyles_data();
  void shippedStyles();
  void applyToSetsPaletteAndSheet();
};

void TestStyleBook::readsDocuments_data() {
  QTest::addColumn<QByteArray>("document");
  QTest::addColumn<bool>("usable");
  // A piece of text the error must contain, so a row fails if its document is refused for some
  // other reason. Rows with a usable document leave it empty, as it is not looked at for them.
  QTest::addColumn<QString>("reasonMentions");

  QTest::newRow("format and version only") << kMinimal << true << QString();
  QTest::newRow("every member")
      << WithHead(R"("name": "Dark", "resources": {"backgroundstyle": {"fill": "#FF1E1E1E"},
                   "buttonstyle": {"text": {"fontcolor": "#FFE0E0E0"}}},
                   "palette": {"window": "#FF1E1E1E", "windowtext": "#E0E0E0"}, "stylesheet": "")")
      << true << QString();
  QTest::newRow("empty") << QByteArray() << false << QStringLiteral("空");
  // Blanks alone are reported as an empty document and not as broken JSON, so they share the
  // expected text of the row above.
  QTest::newRow("only blanks") << QByteArray(" \r\n\t ") << false << QStringLiteral("空");
  QTest::newRow("not JSON") << QByteArray("QPushButton { color: red; }") << false << QStringLiteral("JSON");
  // The first 20 bytes end inside the format's value, after "tabulon-", so the parser meets a text
  // that is never closed.
  QTest::newRow("cut short") << kMinimal.left(20) << false << QStringLiteral("JSON");
  // This is valid JSON, so it gets past the parser and is refused by the check that the top level
  // is an object.
  QTest::newRow("JSON array") << QByteArray("[1, 2]") << false << QStringLiteral("对象");
  QTest::newRow("no format") << QByteArray(R"({"version": 1})") << false << QStringLiteral("tabulon-style");
  QTest::newRow("another format") << QByteArray(R"({"format": "qss", "version": 1})") << false
                                  << QStringLiteral("tabulon-style");
  QTest::newRow("no version") << QByteArray(R"({"format": "tabulon-style"})") << false
                              << QStringLiteral("version");
  // The format is right, so the version alone decides. The error has to show the number that was
  // found.
  QTest::newRow("newer version") << QByteArray(R"({"format": "tabulon-style", "version": 2})") << false
                                 << QStringLiteral("2");
  // Members the loader does not know are refused rather than skipped, so a misspelt one is
  // reported to whoever wrote the style.
  QTest::newRow("unknown member") << WithHead(R"("colours": {})") << false << QStringLiteral("colours");
  QTest::newRow("name not a text") << WithHead(R"("name": 7)") << false << QStringLiteral("name");
  // The text has the right length and leading sign, and just two digits are wrong. From here on,
  // errors about nested values are expected to give the dotted path down to the value.
  QTest::newRow("colour not hexadecimal")
      << WithHead(R"("resources": {"backgroundstyle": {"fill": "#GG1E1E1E"}})") << false
      << QStringLiteral("resources.backgroundstyle.fill");
  // The expected text includes the quotation marks, so the error has to quote the offending value
  // itself.
  QTest::newRow("colour by name") << WithHead(R"("palette": {"window": "red"})") << false
                                  << QStringLiteral("\"red\"");
  QTest::newRow("unknown palette role") << WithHead(R"("palette": {"sky": "#FF0000FF"})") << false
                                        << QStringLiteral("palette.sky");
  // A fill makes an element a rectangle and a font colour makes it a text, so one element cannot
  // have both. Each value is valid alone, and the error names the element rather than a property.
  QTest::newRow("fill and font colour together")
      << WithHead(R"("resources": {"x": {"fill": "#FF000000", "fontcolor": "#FF000000"}})") << false
      << QStringLiteral("resources.x");
  QTest::newRow("unknown element property")
      << WithHead(R"("resources": {"buttonstyle": {"text": {"fontcolour": "#FF000000"}}})") << false
      << QStringLiteral("resources.buttonstyle.text.fontcolour");
  QTest::newRow("resource not an object") << WithHead(R"("resources": {"buttonstyle": 3})") << false
                                          << QStringLiteral("resources.buttonstyle");
  // A list is an accepted form of style sheet, as loadedStyleGivesItsValues shows, but its items
  // must be texts.
  QTest::newRow("style sheet of numbers") << WithHead(R"("stylesheet": [1, 2])") << false
                                          << QStringLiteral("stylesheet");
}

// A refused document leaves the style held before in place.
void TestStyleBook::readsDocuments() {
  QFETCH(QByteArray, document);
  QFETCH(bool, usable);
  QFETCH(QString, reasonMentions);

  StyleBook book;
  // Gives the book a style to lose. Without it, a refused document that wiped the book could not
  // be told from one that left it alone.
  QVERIFY(book.LoadFromData(WithHead(R"("name": "Before")")));
  QString error;
  QCOMPARE(book.LoadFromData(document, &error), usable);
  // For a usable document being accepted is the whole check; the values it sets are compared in
  // loadedStyleGivesItsValues.
  if (usable) return;
  QVERIFY2(error.contains(reasonMentions), qPrintable(error));
  QVERIFY(book.HasStyle());
  QCOMPARE(book.Name(), QStringLiteral("Before"));
}

void TestStyleBook::loadedStyleGivesItsValues() {
  StyleBook book;
  QVERIFY(!book.HasStyle());
  QString error;
  QVERIFY2(book.LoadFromData(WithHead(R"("name": "Sample",
      "resources": {"buttonstyle": {"text": {"fontcolor": "#80112233"}}},
      "palette": {"Window": "#FF102030", "disabled": {"windowtext": "#FF7F7F7F"}},
      "stylesheet": ["QLabel { color: red; }", "QLineEdit { color: blue; }"])"),
                             &error),
           qPrintable(error));

  QCOMPARE(book.Name(), QStringLiteral("Sample"));
  // The document writes "Window" with a capital, so role names are matched without regard to case.
  // A colour outside any group object applies to the active group, while the nested "disabled"
  // object sets its own.
  QCOMPARE(book.Palette().color(QPalette::Active, QPalette::Window), QColor(0x10, 0x20, 0x30));
  QCOMPARE(book.Palette().color(QPalette::Disabled, QPalette::WindowText), QColor(0x7F, 0x7F, 0x7F));
  // A role the document does not mention must stay unmarked in the palette's mask. Qt fills
  // unmarked roles from the parent or the application, whereas a marked one would override them.
  QVERIFY(!(book.Palette().resolveMask() & (quint64(1) << QPalette::Base)));
  // The sheets of a list are joined with a line break, in the order given.
  QCOMPARE(book.StyleSheet(), QStringLiteral("QLabel { color: red; }\nQLineEdit { color: blue; }"));
  // Resource names follow the same matching as style elements: case and outer blanks, here a space
  // and a tab, do not count.
  QVERIFY(book.Resource(QStringLiteral(" ButtonStyle\t")));
  QVERIFY(!book.Resource(QStringLiteral("backgroundstyle")));
  QCOMPARE(StyleLookup::ButtonTextColorOf(&book), QRgb(0x80112233));

  book.Clear();
  QVERIFY(!book.HasStyle());
  QVERIFY(!book.Resource(QStringLiteral("buttonstyle")));
}

void TestStyleBook::fileLimits_data() {
  QTest::addColumn<QString>("file");
  // The number of blanks written after the minimal document. Two negative values stand for other
  // set-ups: −1 creates nothing, and −2 creates a folder under the file's name.
  QTest::addColumn<qint64>("padding");
  QTest::addColumn<bool>("usable");
  QTest::addColumn<QString>("reasonMentions");

  // Blanks after the closing brace are allowed in JSON, so padding changes the size and nothing
  // else. With 41 bytes of document, kMaxFileSize − 41 blanks land exactly on the limit, which is
  // still accepted; one more blank is refused.
  QTest::newRow("at the size limit") << "limit.style" << StyleBook::kMaxFileSize - kMinimal.size() << true
                                     << QString();
  QTest::newRow("one byte over") << "over.style" << StyleBook::kMaxFileSize - kMinimal.size() + 1 << false
                                 << QStringLiteral("4 MiB");
  QTest::newRow("missing file") << "missing.style" << qint64(-1) << false << QStringLiteral("missing.style");
  QTest::newRow("a folder") << "folder.style" << qint64(-2) << false << QStringLiteral("folder.style");
}

void TestStyleBook::fileLimits() {
  QFETCH(QString, file);
  QFETCH(qint64, padding);
  QFETCH(bool, usable);
  QFETCH(QString, reasonMentions);

  QTemporaryDir folder;
  const QString path = folder.filePath(file);
  if (padding == -2) {
    QVERIFY(QDir(folder.path()).mkdir(file));
  } else if (padding >= 0) {
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The file is closed when this block ends and "out" is destroyed. That has to happen before
    // the book reads it, or buffered bytes could be missing and the size would be off.
    out.write(kMinimal + QByteArray(padding, ' '));
  }
  StyleBook book;
  QString error;
  QCOMPARE(book.LoadFromFile(path, &error), usable);
  // The book starts empty here, so a failed load must leave it without a style.
  QCOMPARE(book.HasStyle(), usable);
  if (!usable) QVERIFY2(error.contains(reasonMentions), qPrintable(error));
}

void TestStyleBook::shippedStyles_data() {
  QTest::addColumn<QString>("file");
  QTest::newRow("built-in light") << StyleBook::kDefaultStyleFile;
  QTest::newRow("dark") << StylePath(QStringLiteral("dark"));
  QTest::newRow("blue") << StylePath(QStringLiteral("blue"));
}

// Each shipped style loads, gives the program's controls readable colours
// and styles a window full of common widgets without a style sheet warning.
void TestStyleBook::shippedStyles() {
  QFETCH(QString, file);
  QWidget window;
  auto* book = new StyleBook(&window);
  QString error;
  QVERIFY2(book->LoadFromFile(file, &error), qPrintable(error));
  QVERIFY(!book->Name().isEmpty());

  const QColor text = QColor::fromRgba(StyleLookup::ButtonTextColorOf(book));
  const QColor background = QColor::fromRgba(StyleLookup::BackgroundColorOf(book));
  // The background resource and the palette's window role are written separately in a style. They
  // have to agree, or areas painted from one would stand out against areas painted from the other.
  QCOMPARE(book->Palette().color(QPalette::Window), background);
  // Lightness runs from 0 to 255, so the two must lie almost half the range apart. Grey E0 on grey
  // 1E, for instance, gives 224 − 30 = 194.
  QVERIFY2(qAbs(text.lightness() - background.lightness()) > 120, "button text must stand out");

  // From here to the end of this test any warning is a failure. Qt reports style sheet errors as
  // warnings rather than through a return value, so this is how a faulty sheet is noticed.
  QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
  auto* layout = new QVBoxLayout(&window);
  auto* tabs = new QTabWidget;
  tabs->addTab(new QTextEdit(QStringLiteral("文本")), QStringLiteral("一"));
  tabs->addTab(new QWidget, QStringLiteral("二"));
  auto* tree = new QTreeWidget;
  tree->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("类型")});
  new QTreeWidgetItem(tree, {QStringLiteral("表"), QStringLiteral("table")});
  auto* splitter = new QSplitter;
  splitter->addWidget(tree);
  splitter->addWidget(tabs);
  layout->addWidget(splitter);
  layout->addWidget(new QLineEdit(QStringLiteral("编辑")));
  layout->addWidget(new QPushButton(QStringLiteral("确定")));
  layout->addWidget(new QCheckBox(QStringLiteral("选择")));
  layout->addWidget(new QProgressBar);
  layout->addWidget(new QSlider(Qt::Horizontal));
  layout->addWidget(new QScrollBar(Qt::Horizontal));
  // The menu is a child of the window and so inherits its sheet, but it is a window of its own and
  // does not appear in the window's picture. It is therefore grabbed separately at the end.
  auto* menu = new QMenu(&window);
  menu->addAction(QStringLiteral("打开"));
  book->ApplyTo(window);
  window.resize(400, 500);
  // Grabbing lays out and paints the widgets without showing the window, which puts the rules of
  // the sheet to use while warnings are still being watched.
  QVERIFY(!window.grab().isNull());
  QVERIFY(!menu->grab().isNull());
}

void TestStyleBook::applyToSetsPaletteAndSheet() {
  QWidget window;
  auto* book = new StyleBook(&window);
  QVERIFY(book->LoadFromFile(StylePath(QStringLiteral("dark"))));
  book->ApplyTo(window);
  QCOMPARE(window.palette().color(QPalette::Window), book->Palette().color(QPalette::Window));
  QCOMPARE(window.styleSheet(), book->StyleSheet());

  // Applying an empty book must undo the earlier style and not just add nothing: the sheet is
  // emptied and the window goes back to the application's palette.
  book->Clear();
  book->ApplyTo(window);
  QVERIFY(window.styleSheet().isEmpty());
  QCOMPARE(window.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
}

TABULON_TEST_MAIN(TestStyleBook)
#include "tst_stylebook.moc"
