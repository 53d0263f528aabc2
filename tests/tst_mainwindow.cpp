// The main window as the program starts it: its controls, pages and views,
// its size and place, and the size it stores when it closes.
#include <algorithm>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlQuery.h"
#include "data/store/SettingsStore.h"
#include "kit/chrome/TitleBar.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/DatabaseParamsView.h"
#include "views/RecordsView.h"
#include "views/SchemaView.h"
#include "views/SqlWorkspace.h"
#include "views/TableDesignView.h"

namespace {
// Reads the value through a connection of its own to the store file, so a test sees what has been
// written there and not what the running program holds in memory. The key is bound as a parameter,
// and the answer is the first column of the first row.
QString StoredOption(const QString& key) {
  SqlConnection connection;
  DataModule::ConfigureConnection(&connection, false);
  connection.SetDatabase(SettingsStore::BuildSettingsStorePath(QStringLiteral("morrowdesk")));
  SqlQuery query(&connection);
  query.SetSQL(QStringLiteral("SELECT OValue FROM Options WHERE OName = :K"));
  query.BindValue(QStringLiteral(":K"), key);
  query.Open();
  return query.Value(0, 0);
}

// This is a plain UPDATE, so it changes nothing when the key has no row yet. The tests therefore
// let the program start and end once before they call it, because init() clears the data home.
void SetStoredOption(const QString& key, const QString& value) {
  SqlConnection connection;
  DataModule::ConfigureConnection(&connection, false);
  connection.SetDatabase(SettingsStore::BuildSettingsStorePath(QStringLiteral("morrowdesk")));
  SqlQuery query(&connection);
  query.SetSQL(QStringLiteral("UPDATE Options SET OValue = :V WHERE OName = :K"));
  query.BindValue(QStringLiteral(":K"), key);
  query.BindValue(QStringLiteral(":V"), value);
  query.Execute();
}

// The recorder takes the place of prompts that would wait for a user. It keeps the messages, and
// eachOptionFallsBackAlone() gets it back through the data module to count them.
ApplicationParts Start() { return StartApplication(std::make_unique<PromptsRecorder>()); }
}  // namespace

class TestMainWindow : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls this before each test slot, so a size or scale stored by one test can't reach
  // the next.
  void init() { testsupport::ClearDataHome(); }

  void controlsPagesAndViews() {
    ApplicationParts app = Start();
    MainWindow& window = *app.window;
    for (const char* name : {"layAllCompContainer", "lblDBInfomation", "tvDBStructure", "splMainForm", "tbcContent"})
      QVERIFY2(window.findChild<QWidget*>(QLatin1String(name)), name);
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tbcContent"));
    // The two lists run in tab order, and index i joins a page's object name to its caption. A new
    // or moved page needs the same change in both, and in the count below.
    const QStringList pages{"tbtmDBParams", "tbtmSchema", "tbtmSQL", "tbtmTable", "tbtmDesign", "tbtmReadme"};
    const QStringList texts{"数据库参数", "架构", "SQL", "数据表", "设计", "说明"};
    QCOMPARE(tabs->count(), 6);
    for (int i = 0; i < 6; ++i) {
      QCOMPARE(tabs->widget(i)->objectName(), pages.at(i));
      QCOMPARE(tabs->tabText(i), texts.at(i));
      // The last page, index 5, exists from the start but its tab is hidden. Hidden tabs still
      // count, which is why count() is 6.
      QCOMPARE(tabs->isTabVisible(i), i != 5);
    }
    QCOMPARE(tabs->currentIndex(), 0);
    // Entry i must sit directly on page i, so the order here is the tab order again. The loop
    // stops at 5 because the list covers the first five pages.
    const QStringList roots{"layDBParamsRoot", "layDBSchemaRoot", "laySQLTextRoot", "layTableRecordsRoot",
                            "layDesignTableRoot"};
    for (int i = 0; i < 5; ++i) {
      auto* root = window.findChild<QWidget*>(roots.at(i));
      QVERIFY(root);
      QCOMPARE(root->parentWidget(), tabs->widget(i));
    }
    QVERIFY(window.F_DBParams && window.F_DBSchema && window.F_SQLText && window.F_TableRecords &&
            window.F_DesignTable);
    // The views were created in page order.
    const QObjectList children = window.children();
    // children() lists objects in the order they were added to their parent, so comparing
    // positions compares times of creation. Raising or lowering a child widget would change that
    // order.
    QVERIFY(children.indexOf(window.F_DBParams) < children.indexOf(window.F_DBSchema));
    QVERIFY(children.indexOf(window.F_SQLText) < children.indexOf(window.F_TableRecords));
    QVERIFY(children.indexOf(window.F_TableRecords) < children.indexOf(window.F_DesignTable));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblDBInfomation"))->text(), QString());
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblDBInfomation"))->height(), 29);
  }

  void qtsOwnTextsAreChinese() {
    // The translation has to be in place before the button box is built, since the box looks up
    // the texts of its standard buttons as it makes them.
    QVERIFY(InstallQtTranslation());
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                             QDialogButtonBox::No);
    QStringList texts;
    // The mnemonic mark is taken out first. With it, an untranslated "&Yes" would differ from
    // "Yes" and pass the check below.
    for (QAbstractButton* button : buttons.buttons()) texts.append(button->text().remove('&'));
    texts.sort();
    for (const QString& text : texts)
      QVERIFY2(text != "Open" && text != "Cancel" && text != "Yes" && text != "No", qPrintable(texts.join(' ')));
  }

  void firstStartShowsTheMinimumSizeCentred() {
    ApplicationParts app = Start();
    MainWindow& window = *app.window;
    QCOMPARE(window.windowTitle(), QStringLiteral(" Tabulon 3 "));
    const QRect area = window.screen()->availableGeometry();
    // The smaller of the wanted and the free length is taken for each side on its own. A free area
    // of 1920 x 1080 gives 1360 x 768, one of 1280 x 720 gives 1280 x 720.
    const QSize least(std::min(1360, area.width()), std::min(768, area.height()));
    QCOMPARE(window.minimumSize(), least);
    QCOMPARE(window.size(), least);
    // The area's own left and top are added because a free area need not begin at 0. With 1920 x
    // 1080 free from (0, 0) the window stands at (280, 156): 560 / 2 and 312 / 2.
    QCOMPARE(window.pos(), QPoint(area.left() + (area.width() - least.width()) / 2,
                                  area.top() + (area.height() - least.height()) / 2));
  }

  // On a screen smaller than 1360 x 768 (run with TABULON_TEST_SCREEN=1280x720)
  // the minimum shrinks to the screen's free area, and a larger stored size
  // still leaves the whole window, title bar and close button, on the screen.
  void smallScreenKeepsTheWindowOnIt() {
    { Start(); }
    // The start in the block above has to be over before the store is changed, and it must have
    // left the option rows for the UPDATE to find.
    SetStoredOption(QStringLiteral("WINDOW_WIDTH"), QStringLiteral("1900"));
    SetStoredOption(QStringLiteral("WINDOW_HEIGHT"), QStringLiteral("1000"));
    ApplicationParts app = Start();
    const QRect area = app.window->screen()->availableGeometry();
    // The screen is asked for through the window, so the skip can come only after the start. One
    // side that is too small is enough to run the test.
    if (area.width() >= 1360 && area.height() >= 768) QSKIP("needs a screen smaller than 1360 x 768");
    QCOMPARE(app.window->minimumSize(), QSize(std::min(1360, area.width()), std::min(768, area.height())));
    app.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.window.get()));
    // The frame is compared after the window is exposed, as its extent is not reliable before
    // that. On failure the message gives position and size as "x,y wxh".
    QVERIFY2(area.contains(app.window->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                    .arg(app.window->x())
                                                                    .arg(app.window->y())
                                                                    .arg(app.window->width())
                                                                    .arg(app.window->height())));
  }

  // A stored size is applied within the screen; closing stores the new one.
  void storedSizeIsAppliedAndClosingStoresTheNewOne() {
    { Start(); }
    // The width is more than many screens have, and the height has a fraction, so one start covers
    // both the limit and the conversion.
    SetStoredOption(QStringLiteral("WINDOW_WIDTH"), QStringLiteral("2100"));
    SetStoredOption(QStringLiteral("WINDOW_HEIGHT"), QStringLiteral("900.7"));
    ApplicationParts app = Start();
    const QRect area = app.window->screen()->availableGeometry();
    // The fraction is cut off, not rounded: 900.7 becomes 900, where rounding would give 901. On a
    // free area of 1920 x 1080 the size is 1920 x 900.
    QCOMPARE(app.window->size(), QSize(std::min(2100, area.width()), std::min(900, area.height())));
    QVERIFY(area.contains(app.window->geometry()));
    // Both sides lie above the minimum of 1360 x 768. A smaller size would be raised to the
    // minimum and the stored values would not be these.
    app.window->resize(1500, 800);
    app.window->show();
    QVERIFY(app.window->close());
    // The store is read straight after close() while the program's objects still live, so the size
    // has to be written during the close and not when they are destroyed.
    QCOMPARE(StoredOption(QStringLiteral("WINDOW_WIDTH")), QStringLiteral("1500"));
    QCOMPARE(StoredOption(QStringLiteral("WINDOW_HEIGHT")), QStringLiteral("800"));
  }

  // Quitting maximised keeps the normal size: the next start is maximised
  // and restoring gives that size back.
  void quittingMaximisedStartsMaximisedWithAWorkingRestore() {
    { Start(); }
    SetStoredOption(QStringLiteral("WINDOW_WIDTH"), QStringLiteral("1400"));
    SetStoredOption(QStringLiteral("WINDOW_HEIGHT"), QStringLiteral("800"));
    {
      // The inner block destroys the first program before the second one starts, so the second can
      // know the state only from the store.
      ApplicationParts app = Start();
      app.window->show();
      QVERIFY(QTest::qWaitForWindowExposed(app.window.get()));
      // A double click on the title bar switches between maximised and normal. The same click at
      // the same spot is used below to restore.
      QTest::mouseDClick(app.window->tbTitleBar, Qt::LeftButton, {}, QPoint(200, 10));
      QVERIFY(app.window->tbTitleBar->Maximized());
      QVERIFY(app.window->close());
    }
    QCOMPARE(StoredOption(QStringLiteral("WINDOW_MAXIMIZED")), QStringLiteral("1"));
    // The width is still 1400 although the window filled the screen when it closed. Storing the
    // maximised width would leave nothing to restore to.
    QCOMPARE(StoredOption(QStringLiteral("WINDOW_WIDTH")), QStringLiteral("1400"));
    ApplicationParts app = Start();
    app.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.window.get()));
    QVERIFY(app.window->tbTitleBar->Maximized());
    // Maximised covers the whole screen, geometry(), and not just the free area that the other
    // tests measure with availableGeometry().
    QCOMPARE(app.window->geometry(), app.window->screen()->geometry());
    QTest::mouseDClick(app.window->tbTitleBar, Qt::LeftButton, {}, QPoint(200, 10));
    QVERIFY(!app.window->tbTitleBar->Maximized());
    QCOMPARE(app.window->size(), QSize(1400, 800));
  }

  // Scales read from the store that no window can take are brought into
  // bounds: the menu bar and the content keep sizes a widget can have.
  // Each option stands alone: one that is not a number takes its default
  // and the others are still read; numbers are kept within their ranges.
  void eachOptionFallsBackAlone() {
    { Start(); }
    // Each value takes another path: "abc" falls back to 1.0, "1.5" is taken as it is, "nan" ends
    // at an opacity of 1.0, and "1e9" is cut to the largest font size, 42.
    SetStoredOption(QStringLiteral("CONTENT_SCALE"), QStringLiteral("abc"));
    SetStoredOption(QStringLiteral("MENUBAR_SCALE"), QStringLiteral("1.5"));
    SetStoredOption(QStringLiteral("WINDOW_OPACITY"), QStringLiteral("nan"));
    SetStoredOption(QStringLiteral("SQLTEXT_FONTSIZE"), QStringLiteral("1e9"));
    ApplicationParts app = Start();
    QCOMPARE(app.window->ContentScale(), 1.0f);
    QCOMPARE(app.window->MenuBarScale(), 1.5f);
    QCOMPARE(app.dm->FormOpacity(), 1.0f);
    QCOMPARE(app.window->F_SQLText->SQLText_FontSize(), 42.0f);
    // The cast holds because Start() passes in a PromptsRecorder. Just one message is expected,
    // for "abc"; the replaced "nan" and the limited "1e9" are not reported.
    auto& prompts = static_cast<PromptsRecorder&>(app.dm->Prompts());
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.messages.first().contains(QStringLiteral("CONTENT_SCALE")));
  }

  void nonFiniteStoredScalesKeepTheWindowUsable() {
    { Start(); }
    // One value is infinite, the other finite but huge, so a check for infinity alone would let
    // the second through.
    SetStoredOption(QStringLiteral("MENUBAR_SCALE"), QStringLiteral("inf"));
    SetStoredOption(QStringLiteral("CONTENT_SCALE"), QStringLiteral("1e9"));
    ApplicationParts app = Start();
    app.window->show();
    auto* menu = app.window->findChild<QWidget*>(QStringLiteral("mbMainMenu"));
    // The upper bound is 27 * 4 = 108. A height of 0 is refused as well, since the bar could then
    // not be used.
    QVERIFY(menu->height() > 0 && menu->height() <= 27 * 4);
    auto* prompt = app.window->findChild<QLabel*>(QStringLiteral("lblDBInfomation"));
    QVERIFY(prompt->font().pointSizeF() < 1000);
  }

  // The prompt line drags the window with the mouse and takes every other
  // event (hover, keys, paint) as it comes.
  void promptLineDragsOnMouseEventsOnly() {
    ApplicationParts app = Start();
    app.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.window.get()));
    auto* prompt = app.window->findChild<QLabel*>(QStringLiteral("lblDBInfomation"));
    // These events carry no mouse position. A handler that took every event for a mouse event
    // would read data that is not there, so they are sent before the drag begins.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(prompt, &enter);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(prompt, &key);
    prompt->repaint();
    const QPoint before = app.window->pos();
    QTest::mousePress(prompt, Qt::LeftButton, {}, QPoint(5, 5));
    // No button changes during a move, hence NoButton, but the left one is held, hence LeftButton
    // in the next argument. The global position is worked out while the window is still in its old
    // place.
    QMouseEvent move(QEvent::MouseMove, QPointF(45, 35), prompt->mapToGlobal(QPointF(45, 35)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(prompt, &move);
    QTest::mouseRelease(prompt, Qt::LeftButton, {}, QPoint(45, 35));
    // The pointer went from (5, 5) to (45, 35), so the window must move by (40, 30). The
    // comparison is repeated for a while because a window move may take effect later.
    QTRY_COMPARE(app.window->pos(), before + QPoint(40, 30));
  }

  void theDataModuleSwitchesTheTree() {
    ApplicationParts app = Start();
    auto* tree = app.window->findChild<QTreeWidget*>(QStringLiteral("tvDBStructure"));
    // Switching off comes first, so that switching on afterwards is a visible change even if the
    // tree was enabled from the start.
    app.dm->OnStructureTreeEnabled(false);
    QVERIFY(!tree->isEnabled());
    app.dm->OnStructureTreeEnabled(true);
    QVERIFY(tree->isEnabled());
  }
};

TABULON_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
