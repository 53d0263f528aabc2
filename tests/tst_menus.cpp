// The menu bar and its entries as controls: their widths and heights, the
// rules that keep a menu tree consistent (and the messages of refused
// changes), the marks of an entry, tick groups, the one set of colours of a
// tree and the drawn size at every menu scale.
#include <QLabel>
#include <QPainter>
#include <functional>
#include <memory>
#include <utility>

#include "kit/controls/Rectangle.h"
#include "kit/glyphs/ImageList.h"
#include "kit/menu/Menus.h"
#include "kit/style/StyleBook.h"
#include "kit/style/StyleLookup.h"
#include "support/KitMessageRecorder.h"
#include "support/MenuForm.h"
#include "support/TestMain.h"
#include "support/SourceFiles.h"

using EntrySteps = std::function<void(MenuButton&)>;
// QTest carries table values in a QVariant, so the step lists of entryRules need this declaration
// before addColumn and QFETCH can use them. It specialises a Qt template and therefore has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(EntrySteps)

namespace {
// Expected widths are measured with the control's own font at 14 pixels instead of being written
// as numbers, because they depend on the fonts installed. The font is a copy; the control keeps
// its own.
qreal TextWidth(const QString& text, const QWidget& control) {
  QFont font = control.font();
  font.setPixelSize(14);
  return StyleLookup::TextWidthOf(text, font);
}

// A function and not a constant, since a QPixmap may only be made once the application object
// exists.
QPixmap Picture() {
  QPixmap picture(16, 16);
  picture.fill(Qt::red);
  return picture;
}

// The marks an entry shows, as words.
QString ShownMarks(const MenuButton& entry) {
  // A mark counts as shown when its part exists. The words come in a fixed order, so two marks at
  // once would read "icon tick" and fail a comparison with "tick"; no marks give an empty string.
  const MenuButtonParts& parts = entry.Parts();
  QStringList shown;
  if (parts.ImageMark) shown << QStringLiteral("image");
  if (parts.IconMark) shown << QStringLiteral("icon");
  if (parts.TickMark) shown << QStringLiteral("tick");
  if (parts.CharMark) shown << QStringLiteral("char");
  return shown.join(QLatin1Char(' '));
}

// Bounds of the pixels that differ from the corner pixel.
QRect InkBounds(const QImage& image) {
  // The top left pixel is taken as the ground, so a drawing that covers that corner would be
  // measured the wrong way round. An image of one colour gives a null rectangle, because uniting a
  // null QRect with another yields the other.
  const QRgb ground = image.pixel(0, 0);
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != ground) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

QString StylePath(const QString& name) { return SourceFile(QStringLiteral("styles/%1.style").arg(name)); }

// A bar of the given style holding entries with these texts.
MenuBar* BarWithEntries(QWidget* parent, MenuBarKind style, const QStringList& texts) {
  // The style is set before the entries are made, so each entry joins a bar that already has its
  // final kind. mainBarButtonWidth relies on this: it expects mbMainMenuButton without setting it.
  auto* bar = new MenuBar(parent);
  bar->SetMenuBarStyle(style);
  for (const QString& text : texts) (new MenuButton(bar))->SetButtonText(text);
  return bar;
}
}  // namespace

// A test with a _data partner runs once per row, and init and cleanup run around each row, so no
// message or widget carries over from one row to the next.
class TestMenus : public QObject {
  Q_OBJECT
  // Every message of the kit during a test; a test takes the ones it expects.
  std::unique_ptr<KitMessageRecorder> FRecorder;

  // Hands out the messages and leaves an empty list behind, so that those a test has compared no
  // longer fail it in cleanup.
  QStringList TakeMessages() { return std::exchange(FRecorder->messages, {}); }

 private slots:
  void init() { FRecorder = std::make_unique<KitMessageRecorder>(); }
  void cleanup() {
    // A message nobody took fails the test and is printed as the reason. Each test thereby also
    // proves that its permitted steps raise no refusal.
    QVERIFY2(FRecorder->messages.isEmpty(), qPrintable(FRecorder->messages.join(QLatin1Char('|'))));
    FRecorder.reset();
  }
  void mainBarButtonWidth_data();
  void mainBarButtonWidth();
  void entryPreferredWidth_data();
  void entryPreferredWidth();
  void menuIsAsWideAsItsWidestEntry();
  void menuHeight_data();
  void menuHeight();
  void mainBarPlacement();
  void separatorEntry();
  void scaleMultipliesTheTree_data();
  void scaleMultipliesTheTree();
  void scaleStaysWithinBounds();
  void targetButtonRefusals_data();
  void targetButtonRefusals();
  void targetButtonPlacesTheMenu();
  void menuBarStyleRefusals_data();
  void menuBarStyleRefusals();
  void onlyBarsAndEntriesInABar();
  void removedEntryOpensNothing();
  void entryRules_data();
  void entryRules();
  void groupTicksAcrossTheTree();
  void imagesOfTheTree();
  void oneSetOfColoursPerTree();
  void selectBarOpacityIsClamped_data();
  void selectBarOpacityIsClamped();
  void applyDefaultColors_data();
  void applyDefaultColors();
  void defaultColoursFollowTheStyleOnPaint();
};

// ---- Widths and heights ---------------------------------------------------

void TestMenus::mainBarButtonWidth_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("measured");  // false: an empty text stands for 80
  QTest::newRow("empty") << QString() << false;
  // Blanks are treated like no text at all, so both rows expect the same fixed width.
  QTest::newRow("blanks only") << QStringLiteral("   ") << false;
  QTest::newRow("chinese") << QStringLiteral("数据库操作") << true;
  QTest::newRow("mixed") << QStringLiteral("DML 操作") << true;
}

void TestMenus::mainBarButtonWidth() {
  QFETCH(QString, text);
  QFETCH(bool, measured);
  QWidget form;
  MenuBar* bar = BarWithEntries(&form, msMainMenuBar, {text});
  MenuButton* button = bar->Buttons().at(0);
  // Both cases add 12 around the text: 80 + 12 = 92 for an empty one. The 80 is no lower limit for
  // real texts; one measuring 70 is expected at 82.
  const qreal expected = measured ? TextWidth(text, *button) + 12 : 92;
  QCOMPARE(button->MenuButtonStyle(), mbMainMenuButton);
  QCOMPARE(button->Bounds().width(), expected);
  // Bounds() keeps fractions while a widget has whole pixels: at scale 1 a width of 82.4 becomes a
  // widget 82 wide.
  QCOMPARE(button->width(), qRound(expected));
}

void TestMenus::entryPreferredWidth_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("shortCut");
  QTest::addColumn<bool>("textCounts");
  QTest::addColumn<bool>("shortCutCounts");
  QTest::newRow("empty") << QString() << QString() << false << false;
  QTest::newRow("blanks") << QStringLiteral("  ") << QStringLiteral(" ") << false << false;
  QTest::newRow("text") << QStringLiteral("移走全部数据库") << QString() << true << false;
  QTest::newRow("text and short cut") << QStringLiteral("新建") << QStringLiteral("Ctrl+N") << true << true;
}

// Mark area 27 + 3 + 3, arrow area 13 + 7 and 30 around the texts.
void TestMenus::entryPreferredWidth() {
  QFETCH(QString, text);
  QFETCH(QString, shortCut);
  QFETCH(bool, textCounts);
  QFETCH(bool, shortCutCounts);
  MenuButton entry;
  entry.SetButtonText(text);
  entry.SetShortCut(shortCut);
  // 27 + 3 + 3 + 13 + 7 + 30 = 83, which an entry needs even without any text. A text 98 wide with
  // a short cut 45 wide gives 83 + 98 + 45 = 226. The entry stands in no bar, so its preferred
  // width must not depend on one.
  qreal expected = 83;
  if (textCounts) expected += TextWidth(text, entry);
  if (shortCutCounts) expected += TextWidth(shortCut, entry);
  QCOMPARE(entry.PreferredWidth(), expected);
}

void TestMenus::menuIsAsWideAsItsWidestEntry() {
  QWidget form;
  MenuBar* empty = BarWithEntries(&form, msSubMenuBar, {});
  // Without entries there is nothing to measure, and the menu falls back to a width of 200.
  QCOMPARE(empty->Width(), 200.0);

  MenuBar* bar = BarWithEntries(&form, msSubMenuBar, {QStringLiteral("短"), QStringLiteral("一个很长的菜单项目"),
                                                         QStringLiteral("中等长度")});
  const QList<MenuButton*> entries = bar->Buttons();
  // These two checks secure the premise of the test: the widest entry is the middle one, so a bar
  // that merely took the first or the last width would be caught.
  QVERIFY(entries[1]->PreferredWidth() > entries[0]->PreferredWidth());
  QVERIFY(entries[1]->PreferredWidth() > entries[2]->PreferredWidth());
  QCOMPARE(bar->Width(), entries[1]->PreferredWidth());
  // The narrower entries are stretched to the full width of the menu; their preferred width stays
  // smaller.
  for (const MenuButton* entry : entries) QCOMPARE(entry->Bounds().width(), bar->Width());
  QCOMPARE(bar->width(), qRound(bar->Width()));
}

void TestMenus::menuHeight_data() {
  QTest::addColumn<QStringList>("entries");  // "-" is a separator, "hidden" a hidden entry
  QTest::addColumn<qreal>("paddingTop");
  QTest::addColumn<qreal>("height");
  QTest::addColumn<QList<qreal>>("tops");
  // An entry is 27 high and 2.5 is added below the last one: 1 + 3 * 27 + 2.5 = 84.5. The padding
  // also moves every top down by 1.
  QTest::newRow("three entries, padding 1") << QStringList{"a", "b", "c"} << 1.0 << 84.5 << QList<qreal>{1, 28, 55};
  QTest::newRow("three entries") << QStringList{"a", "b", "c"} << 0.0 << 83.5 << QList<qreal>{0, 27, 54};
  // The separator's margins count: the first entry ends at 27, 3 above the line puts it at 30, its
  // height of 1 and 1 below put the next entry at 32, and 32 + 27 + 2.5 = 61.5.
  QTest::newRow("with a separator") << QStringList{"a", "-", "c"} << 0.0 << 61.5 << QList<qreal>{0, 30, 32};
  // A hidden entry takes no room, so the third one moves up to 27 and the height is 2 * 27 + 2.5 =
  // 56.5.
  QTest::newRow("a hidden entry") << QStringList{"a", "hidden", "c"} << 0.0 << 56.5 << QList<qreal>{0, 27};
  QTest::newRow("no entries") << QStringList{} << 0.0 << 2.5 << QList<qreal>{};
}

void TestMenus::menuHeight() {
  QFETCH(QStringList, entries);
  QFETCH(qreal, paddingTop);
  QFETCH(qreal, height);
  QFETCH(QList<qreal>, tops);
  MenuBar bar;
  bar.SetPadding(QMarginsF(0, paddingTop, 0, 0));
  for (const QString& text : entries) {
    auto* entry = new MenuButton(&bar);
    entry->SetButtonText(text);
    // The two marker words are set as texts like the others; only the style or hide() gives the
    // entry its special role.
    if (text == QLatin1String("-")) entry->SetMenuButtonStyle(mbSeparatorBar);
    if (text == QLatin1String("hidden")) entry->hide();
  }
  QCOMPARE(bar.Height(), height);
  QList<qreal> shownTops;
  // isHidden() and not isVisible(): the bar itself is not shown, so isVisible() would be false for
  // all its entries and the list would stay empty.
  for (const MenuButton* entry : bar.Buttons())
    if (!entry->isHidden()) shownTops << entry->Bounds().top();
  QCOMPARE(shownTops, tops);
}

void TestMenus::mainBarPlacement() {
  QWidget form;
  form.resize(640, 480);
  form.show();
  MenuBar* onForm = BarWithEntries(&form, msMainMenuBar, {QStringLiteral("文件"), QString()});
  // Directly on a form the main bar spans the form's whole width whatever its buttons need, and it
  // follows when the form is resized.
  QCOMPARE(onForm->geometry(), QRect(0, 0, 640, 27));
  QCOMPARE(onForm->Buttons().at(0)->Bounds().topLeft(), QPointF(1, 0));
  QCOMPARE(onForm->Buttons().at(0)->Bounds().height(), 27.0);
  form.resize(800, 480);
  QCOMPARE(onForm->width(), 800);

  // Inside another control the bar is as wide as its buttons, padded by 1.
  QWidget otherForm;
  auto* panel = new QWidget(&otherForm);
  MenuBar* inPanel = BarWithEntries(panel, msMainMenuBar, {QString(), QString()});
  QCOMPARE(inPanel->Width(), 92.0 + 92.0 + 2);
  QCOMPARE(inPanel->Height(), 27.0);
  // The padding of 1 applies on all sides here: the second button starts at 1 + 92 = 93 and is 27
  // - 2 = 25 high. On the form the first button starts at 1 too, but has the full height of 27.
  QCOMPARE(inPanel->Buttons().at(1)->Bounds(), QRectF(93, 1, 92, 25));
}

void TestMenus::separatorEntry() {
  MenuBar bar;
  auto* separator = new MenuButton(&bar);
  separator->SetMenuButtonStyle(mbSeparatorBar);
  QCOMPARE(separator->Bounds().height(), 1.0);
  // The order is left, top, right, bottom. These 3 above and 1 below are what moves the tops in
  // the separator row of menuHeight.
  QCOMPARE(separator->Margins(), QMarginsF(0, 3, 0, 1));
  QVERIFY(separator->testAttribute(Qt::WA_TransparentForMouseEvents));
  // 33 + 7 + 30 = 70, which is 13 less than an ordinary entry, as no arrow is drawn.
  QCOMPARE(separator->PreferredWidth(), 70.0);  // mark area 33, arrow room 7, 30
  const MenuButtonParts& parts = separator->Parts();
  QVERIFY(parts.SeparatorLine);
  QVERIFY(!parts.MarkArea && !parts.Text && !parts.ShortCut && !parts.ArrowArea);

  // The line runs from the end of the mark area to 6 before the right edge.
  bar.resize(200, 10);
  QImage image(separator->size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // DrawChildren alone leaves out the window background, so the pixels beside the line stay
  // transparent and InkBounds can take the corner pixel as its ground.
  separator->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  QImage line = image.copy(0, 0, image.width(), 1);
  // Columns 0 to 32 belong to the mark area of 27 + 3 + 3, so the first drawn pixel has to be in
  // column 33.
  QCOMPARE(InkBounds(line.convertToFormat(QImage::Format_ARGB32)).left(), 33);
}

void TestMenus::scaleMultipliesTheTree_data() {
  QTest::addColumn<qreal>("scale");
  QTest::newRow("0.7") << 0.7;
  QTest::newRow("1") << 1.0;
  QTest::newRow("1.5") << 1.5;
  QTest::newRow("2") << 2.0;
}

// Sizes stay unscaled; the widgets and what they draw grow with the scale.
void TestMenus::scaleMultipliesTheTree() {
  QFETCH(qreal, scale);
  MenuForm menus;
  MenuBar* fileMenu = menus.Bar("mbFile");
  MenuButton* recent = menus.Get("mBtnRecent");
  // The drawing at scale 1 is the yardstick, since the extent of the glyphs differs between fonts.
  // This entry opens a menu, so it has both a text and an arrow to measure.
  const QRect inkAtOne = InkBounds(recent->grab().toImage());
  const qreal menuWidth = fileMenu->Width();

  // The scale is set on the main bar alone; the file menu and its entry have to take it over
  // through the tree.
  menus.Main->SetScale(scale);
  // At 0.7 the height is 18.9, rounded to 19; at 1.5 it is 40.5, rounded to 41. The checks below
  // allow one pixel for such rounding.
  QCOMPARE(menus.Main->height(), qRound(27 * scale));
  QVERIFY(qAbs(menus.Get("mBtnFile")->width() - menus.Get("mBtnFile")->Bounds().width() * scale) <= 1);
  // Width() is a size of the unscaled layout and must read the same at every scale; only the
  // widget's own width() grows.
  QCOMPARE(fileMenu->Width(), menuWidth);
  QVERIFY(qAbs(fileMenu->width() - menuWidth * scale) <= 1);
  QVERIFY(qAbs(fileMenu->height() - fileMenu->Height() * scale) <= 1);
  QVERIFY(qAbs(recent->height() - 27 * scale) <= 1);

  // Text and arrow are drawn for the scaled size.
  const QRect ink = InkBounds(recent->grab().toImage());
  // Glyphs do not grow exactly in proportion, hence 2 pixels plus 5 percent: ink 100 wide at scale
  // 1 may be 188 to 212 wide at scale 2. The height is allowed 10 percent, as rounding weighs more
  // on a small extent.
  QVERIFY2(qAbs(ink.width() - inkAtOne.width() * scale) <= 2 + inkAtOne.width() * scale * 0.05,
           qPrintable(QStringLiteral("ink %1 at 1, %2 at %3").arg(inkAtOne.width()).arg(ink.width()).arg(scale)));
  QVERIFY(qAbs(ink.height() - inkAtOne.height() * scale) <= 2 + inkAtOne.height() * scale * 0.1);
}

// A scale read from a damaged store (infinite, huge, not a number) never
// gives the bar a size no widget can have.
void TestMenus::scaleStaysWithinBounds() {
  MenuForm menus;
  // The scale is held between 0.25 and 4, so even infinity gives a bar 108 high.
  menus.Main->SetScale(qInf());
  QCOMPARE(menus.Main->Scale(), 4.0);
  QCOMPARE(menus.Main->height(), 27 * 4);
  menus.Main->SetScale(1e-9);
  QCOMPARE(menus.Main->Scale(), 0.25);
  // Not a number has no order, so holding it between two limits cannot settle it. After it and
  // after a negative scale the bar still reads the 0.25 it had before.
  menus.Main->SetScale(qQNaN());
  menus.Main->SetScale(-1);
  QCOMPARE(menus.Main->Scale(), 0.25);
}

// ---- Rules of the tree ----------------------------------------------------

void TestMenus::targetButtonRefusals_data() {
  QTest::addColumn<QString>("bar");
  QTest::addColumn<QString>("entry");  // "free": an entry outside any bar
  QTest::addColumn<QString>("message");
  QTest::newRow("separator") << "mbEdit" << "mBtnSep" << " 菜单分隔条不能做为 TargetButton 设置 ";
  QTest::newRow("outside a bar") << "mbEdit" << "free" << " TargetButton 的父类必须是菜单条 ";
  QTest::newRow("entry of the bar itself") << "mbEdit" << "mBtnCopy" << " 要设置的 TargetButton 不能是其父类菜单条中的按钮 ";
  // mBtnRecent1 stands in mbRecent, which an entry of mbFile opens. If it opened mbFile in turn,
  // the chain of menus would close into a ring.
  QTest::newRow("entry of a menu the bar opens") << "mbFile" << "mBtnRecent1" << " 不能循环设置菜单 TargetButton ";
  // The same ring with one more menu between, so looking only at the menus directly below the bar
  // would miss it.
  QTest::newRow("entry further below the bar") << "mbFile" << "mBtnDeep" << " 不能循环设置菜单 TargetButton ";
  QTest::newRow("main bar") << "mbOtherMain" << "mBtnCopy" << " 主菜单条样式不能设置 TargetButton ";
}

void TestMenus::targetButtonRefusals() {
  QFETCH(QString, bar);
  QFETCH(QString, entry);
  QFETCH(QString, message);
  MenuForm menus;
  // Hangs one more menu below mbRecent, which gives the tree the depth that the row with mBtnDeep
  // needs.
  AddEntry(AddMenu(&menus.Form, "mbDeep", menus.Get("mBtnRecent1")), "mBtnDeep", QStringLiteral("深"));
  QWidget otherForm;
  // This main bar needs a form of its own, because a form accepts only one. menus cannot find it
  // by name there, so the table's name is compared with it further down.
  auto* otherMain = new MenuBar(&otherForm);
  otherMain->setObjectName(QStringLiteral("mbOtherMain"));
  otherMain->SetMenuBarStyle(msMainMenuBar);
  // Lives on the stack although the form is its parent. Being declared after menus it is destroyed
  // first and leaves the form's children, so the form does not delete it.
  MenuButton free(&menus.Form);

  auto* target = entry == QLatin1String("free") ? &free : menus.Get(qPrintable(entry));
  MenuBar* refusing = bar == otherMain->objectName() ? otherMain : menus.Bar(qPrintable(bar));
  // The state before the call is kept to show that a refusal moves no bar, gives the target no
  // arrow and leaves the other menus with their openers.
  QWidget* parentBefore = refusing->parentWidget();
  const bool arrowBefore = target->MoreArrow();
  const QStringList openersBefore = {menus.Bar("mbFile")->TargetButton()->objectName(),
                                     menus.Bar("mbRecent")->TargetButton()->objectName()};
  refusing->SetTargetButton(target);
  QCOMPARE(TakeMessages(), QStringList{message});
  // A refused change does not keep the former opener: the bar ends with none, even mbFile, which
  // had one. Its parent widget stays the same all the while.
  QCOMPARE(refusing->TargetButton(), nullptr);
  QCOMPARE(refusing->parentWidget(), parentBefore);
  QCOMPARE(target->MoreArrow(), arrowBefore);
  // When mbFile is the refusing bar it has just lost its opener, and there is no name left to
  // read.
  if (refusing != menus.Bar("mbFile"))
    QCOMPARE(menus.Bar("mbFile")->TargetButton()->objectName(), openersBefore.at(0));
  QCOMPARE(menus.Bar("mbRecent")->TargetButton()->objectName(), openersBefore.at(1));
}

void TestMenus::targetButtonPlacesTheMenu() {
  MenuForm menus;
  MenuBar* fileMenu = menus.Bar("mbFile");
  MenuBar* recentMenu = menus.Bar("mbRecent");
  MenuButton* recent = menus.Get("mBtnRecent");
  MenuButton* exit = menus.Get("mBtnExit");
  // Under a main-bar button, overlapping it by 1; right of an entry.
  QCOMPARE(fileMenu->parentWidget(), menus.Main);
  // The button is 27 high, and the overlap of 1 puts the menu at 26.
  QCOMPARE(fileMenu->Position(), QPointF(menus.Get("mBtnFile")->Bounds().x(), 26));
  QCOMPARE(recentMenu->parentWidget(), fileMenu);
  QCOMPARE(recentMenu->Position(), QPointF(recent->Bounds().right() - 1, recent->Bounds().top()));
  QVERIFY(recent->MoreArrow());
  QVERIFY(!recentMenu->isVisible());

  // Moving a menu to another entry takes the arrow from the old opener and gives it to the new
  // one; an arrow left behind would point to no menu.
  recentMenu->SetTargetButton(exit);
  QVERIFY(!recent->MoreArrow());
  QVERIFY(exit->MoreArrow());
  QCOMPARE(recentMenu->Position(), QPointF(exit->Bounds().right() - 1, exit->Bounds().top()));

  // None moves the bar out to the form.
  recentMenu->SetTargetButton(nullptr);
  QCOMPARE(recentMenu->parentWidget(), &menus.Form);
  QVERIFY(!exit->MoreArrow());
  QVERIFY(!menus.Main->MenuBarList().contains(recentMenu));
}

void TestMenus::menuBarStyleRefusals_data() {
  QTest::addColumn<QString>("bar");
  QTest::addColumn<int>("style");
  QTest::addColumn<QString>("message");
  QTest::newRow("second main bar") << "mbSecond" << int(msMainMenuBar) << "窗体中只能存在一个主菜单条";
  QTest::newRow("menu inside a bar") << "mbFile" << int(msMainMenuBar) << "你不能将父类是菜单条的 mbFile 设置成主菜单条";
  // Turning a menu inside a bar into a pop-up is refused as well, with the same words as for a
  // main bar.
  QTest::newRow("menu inside a bar, pop-up") << "mbRecent" << int(msPopUpBar) << "你不能将父类是菜单条的 mbRecent 设置成主菜单条";
}

void TestMenus::menuBarStyleRefusals() {
  QFETCH(QString, bar);
  QFETCH(int, style);
  QFETCH(QString, message);
  MenuForm menus;
  // Made for every row, though only the first row changes it. No style is set, so the later check
  // also shows that a new bar starts as msSubMenuBar.
  auto* second = new MenuBar(&menus.Form);
  second->setObjectName(QStringLiteral("mbSecond"));
  MenuBar* refusing = menus.Bar(qPrintable(bar));
  refusing->SetMenuBarStyle(MenuBarKind(style));
  QCOMPARE(TakeMessages(), QStringList{message});
  QCOMPARE(refusing->MenuBarStyle(), msSubMenuBar);
  QCOMPARE(menus.Main->MenuBarStyle(), msMainMenuBar);
}

// A bar takes bars and entries only; an entry takes nothing and passes an
// entry on to its bar.
void TestMenus::onlyBarsAndEntriesInABar() {
  MenuForm menus;
  MenuBar* fileMenu = menus.Bar("mbFile");
  const QList<MenuButton*> entriesBefore = fileMenu->Buttons();

  auto* inBar = new QLabel(fileMenu);
  auto* inEntry = new QLabel(menus.Get("mBtnNew"));
  auto* entryInEntry = new MenuButton(menus.Get("mBtnNew"));
  QCOMPARE(entryInEntry->ParentBar(), fileMenu);
  // Qt announces a new child while its constructor is still running, when its final type cannot be
  // told. The events are therefore processed before the parents of the two labels are compared.
  QCoreApplication::processEvents();
  QCOMPARE(inBar->parentWidget(), &menus.Form);
  QCOMPARE(inEntry->parentWidget(), &menus.Form);
  // Two labels were misplaced, yet exactly one message is expected.
  QCOMPARE(TakeMessages(), QStringList{QStringLiteral("菜单条中只能增加其它菜单条或者菜单条按钮")});
  // The entry made inside another entry is appended at the end of the bar, not placed beside the
  // entry it was given to.
  QCOMPARE(fileMenu->Buttons(), entriesBefore + QList<MenuButton*>{entryInEntry});
}

void TestMenus::removedEntryOpensNothing() {
  MenuForm menus;
  MenuBar* editMenu = menus.Bar("mbEdit");
  MenuButton* edit = menus.Get("mBtnEdit");
  // Taking an entry out of its bar must cut both links: the menu forgets its opener, and the entry
  // no longer reports a bar or a root.
  edit->setParent(&menus.Form);
  QCOMPARE(editMenu->TargetButton(), nullptr);
  QCOMPARE(edit->ParentBar(), nullptr);
  QCOMPARE(edit->RootMenuBar(), nullptr);

  // Deleting the entry has the same effect on the menu it opened. The menu itself lives on, as its
  // parent is the file menu and not the entry.
  delete menus.Get("mBtnRecent");
  QCOMPARE(menus.Bar("mbRecent")->TargetButton(), nullptr);
  QCOMPARE(menus.Bar("mbFile")->Buttons().size(), 3);
}

// ---- Entries --------------------------------------------------------------

void TestMenus::entryRules_data() {
  // Each row is a list of setters joined by the comma operator, which runs them strictly from left
  // to right. The order matters: in many rows the last setter undoes what an earlier one set.
  QTest::addColumn<EntrySteps>("steps");
  QTest::addColumn<int>("mark");
  QTest::addColumn<bool>("isCheck");
  QTest::addColumn<int>("group");
  QTest::addColumn<bool>("moreArrow");
  QTest::addColumn<QString>("shown");

  // Joining a group gives the entry the mark mTick and removes the arrow, but nothing is drawn
  // until the entry is checked.
  QTest::newRow("a group makes a tick entry")
      << EntrySteps([](MenuButton& b) { b.SetMoreArrow(true), b.SetGroupIndex(2); })
      << int(mTick) << false << 2 << false << "";
  QTest::newRow("checking shows the tick and drops the picture")
      << EntrySteps([](MenuButton& b) { b.SetIconBitmap(Picture()), b.SetIsCheck(true); })
      << int(mTick) << true << 0 << false << "tick";
  QTest::newRow("the arrow ends tick, group and short cut")
      << EntrySteps([](MenuButton& b) { b.SetShortCut("Ctrl+N"), b.SetGroupIndex(1), b.SetIsCheck(true), b.SetMoreArrow(true); })
      << int(mNone) << false << 0 << true << "";
  QTest::newRow("a short cut ends the arrow")
      << EntrySteps([](MenuButton& b) { b.SetMoreArrow(true), b.SetShortCut("F5"); })
      << int(mNone) << false << 0 << false << "";
  QTest::newRow("a blank short cut keeps the arrow")
      << EntrySteps([](MenuButton& b) { b.SetMoreArrow(true), b.SetShortCut("  "); })
      << int(mNone) << false << 0 << true << "";
  // The picture wins over the tick: group 3 falls back to 0 and the check is dropped.
  QTest::newRow("a picture makes an icon entry")
      << EntrySteps([](MenuButton& b) { b.SetGroupIndex(3), b.SetIsCheck(true), b.SetIconBitmap(Picture()); })
      << int(mIcon) << false << 0 << false << "icon";
  QTest::newRow("a character mark drops the picture")
      << EntrySteps([](MenuButton& b) { b.SetIconBitmap(Picture()), b.SetChar(u'r'), b.SetMark(mChar); })
      << int(mChar) << false << 0 << false << "char";
  QTest::newRow("no mark shows none")
      << EntrySteps([](MenuButton& b) { b.SetMark(mChar), b.SetMark(mNone); })
      << int(mNone) << false << 0 << false << "";
  // Mark() tells the kind of mark, not its state: it stays mTick after unchecking while the drawn
  // tick is gone.
  QTest::newRow("unchecking hides the tick")
      << EntrySteps([](MenuButton& b) { b.SetIsCheck(true), b.SetIsCheck(false); })
      << int(mTick) << false << 0 << false << "";
  // The style comes first, so the later setters meet a main-bar button and have no effect. They
  // are ignored without a message, or cleanup would fail the row.
  QTest::newRow("a main-bar button has no marks, ticks or arrow")
      << EntrySteps([](MenuButton& b) { b.SetMenuButtonStyle(mbMainMenuButton), b.SetIsCheck(true), b.SetMoreArrow(true), b.SetMark(mTick); })
      << int(mNone) << false << 0 << false << "";
}

void TestMenus::entryRules() {
  QFETCH(EntrySteps, steps);
  QFETCH(int, mark);
  QFETCH(bool, isCheck);
  QFETCH(int, group);
  QFETCH(bool, moreArrow);
  QFETCH(QString, shown);
  MenuBar bar;
  auto* entry = new MenuButton(&bar);
  steps(*entry);
  QCOMPARE(int(entry->Mark()), mark);
  QCOMPARE(entry->IsCheck(), isCheck);
  QCOMPARE(entry->GroupIndex(), group);
  QCOMPARE(entry->MoreArrow(), moreArrow);
  QCOMPARE(ShownMarks(*entry), shown);
  // A picture is held only while the entry is an icon entry; with every other mark the bitmap has
  // to be null.
  QCOMPARE(entry->IconBitmap().isNull(), mark != mIcon);
}

void TestMenus::groupTicksAcrossTheTree() {
  MenuForm menus;
  MenuButton* tickA = menus.Get("mBtnTickA");
  MenuButton* tickB = menus.Get("mBtnTickB");
  MenuButton* wrap = menus.Get("mBtnWrap");
  // An entry of the side menu joins group 1, to show that a group is not confined to a single bar.
  MenuButton* inSideMenu = AddEntry(menus.Bar("mbRecent"), "mBtnRecentTick", QStringLiteral("丙"));
  inSideMenu->SetGroupIndex(1);

  tickA->SetIsCheck(true);
  wrap->SetIsCheck(true);
  inSideMenu->SetIsCheck(true);
  // Checking the entry in the side menu has unticked tickA, which shares its group; wrap does not
  // and stays checked.
  QVERIFY(!tickA->IsCheck());
  QVERIFY(!tickB->IsCheck());
  QVERIFY(inSideMenu->IsCheck());
  QVERIFY(wrap->IsCheck());

  tickB->SetIsCheck(true);
  QVERIFY(!inSideMenu->IsCheck());
  QVERIFY(wrap->IsCheck());
  QVERIFY(!wrap->Parts().IconMark && wrap->Parts().TickMark);
}

void TestMenus::imagesOfTheTree() {
  MenuForm menus;
  ImageList images;
  images.Add(QIcon(Picture()));
  images.Add(QIcon(Picture()));
  MenuButton* newEntry = menus.Get("mBtnNew");
  MenuButton* recent1 = menus.Get("mBtnRecent1");
  // An index may be set before there is a list. It is remembered but gives no mark until the list
  // arrives.
  newEntry->SetImageIndex(0);
  recent1->SetImageIndex(1);
  QCOMPARE(newEntry->Mark(), mNone);  // no list yet

  // Set on the lowest menu on purpose: the list must reach the bars above it as well as those
  // beside it.
  menus.Bar("mbRecent")->SetImages(&images);
  for (const MenuBar* bar : menus.Main->MenuBarList()) QCOMPARE(bar->Images(), &images);
  QCOMPARE(newEntry->Mark(), mImageList);
  QCOMPARE(ShownMarks(*recent1), QStringLiteral("image"));
  QCOMPARE(menus.Get("mBtnCopy")->Mark(), mNone);
  // An entry added after the list was set must receive it too.
  MenuButton* added = AddEntry(menus.Bar("mbEdit"), "mBtnAdded", QStringLiteral("加"));
  QCOMPARE(added->Images(), &images);

  // Removing the list clears the marks of the whole tree. It also ends the tree's use of images,
  // which is destroyed before menus at the end of the test.
  menus.Main->SetImages(nullptr);
  for (const MenuButton* entry : menus.Main->MenuButtonList()) QCOMPARE(entry->Mark(), mNone);
  QCOMPARE(ShownMarks(*recent1), QString());
}

void TestMenus::oneSetOfColoursPerTree() {
  MenuForm menus;
  // Has to be off, as painting would otherwise replace the colours set here with the default ones.
  menus.Main->SetDefaultMenubarColor(false);
  MenuBar* recentMenu = menus.Bar("mbRecent");
  recentMenu->SetBackgroundColor(0xFF102030);
  recentMenu->SetBorderColor(0xFF405060);
  recentMenu->SetSelectBarColor(0xFF708090);
  recentMenu->SetSelectBarOpacity(0.3f);
  // The font colour is set on another menu than the rest, so the loop shows that a setter on any
  // of these bars changes the shared set.
  menus.Bar("mbEdit")->SetFontColor(0xFFA0B0C0);
  for (const MenuBar* bar : menus.Main->MenuBarList()) {
    QCOMPARE(bar->DefaultMenubarColor(), false);
    QCOMPARE(bar->BackgroundColor(), QRgb(0xFF102030));
    QCOMPARE(bar->BorderColor(), QRgb(0xFF405060));
    QCOMPARE(bar->SelectBarColor(), QRgb(0xFF708090));
    QCOMPARE(bar->SelectBarOpacity(), 0.3f);
    QCOMPARE(bar->FontColor(), QRgb(0xFFA0B0C0));
    // Looks at the rectangle that draws the background, since a stored colour that never reached
    // it would pass the checks above.
    const auto* background = bar->findChild<Rectangle*>(QStringLiteral("F_BackgroundColor"));
    QCOMPARE(background->Fill(), QColor(0x10, 0x20, 0x30));
    QCOMPARE(background->Stroke(), QColor(0x40, 0x50, 0x60));
  }
  for (const MenuButton* entry : menus.Main->MenuButtonList()) QCOMPARE(entry->FontColor(), QRgb(0xFFA0B0C0));

  // A bar joining the tree takes its colours.
  MenuBar* joining = AddMenu(&menus.Form, "mbJoining", menus.Get("mBtnHelp"));
  QCOMPARE(joining->BackgroundColor(), QRgb(0xFF102030));
  QCOMPARE(joining->FontColor(), QRgb(0xFFA0B0C0));
  QCOMPARE(joining->DefaultMenubarColor(), false);
}

void TestMenus::selectBarOpacityIsClamped_data() {
  QTest::addColumn<float>("value");
  QTest::addColumn<float>("kept");
  // The opacity is held between 0 and 1, with values outside moved to the nearer end.
  QTest::newRow("below") << -0.5f << 0.0f;
  QTest::newRow("inside") << 0.25f << 0.25f;
  QTest::newRow("above") << 3.0f << 1.0f;
}

void TestMenus::selectBarOpacityIsClamped() {
  QFETCH(float, value);
  QFETCH(float, kept);
  MenuBar bar;
  bar.SetSelectBarOpacity(value);
  QCOMPARE(bar.SelectBarOpacity(), kept);
}

void TestMenus::applyDefaultColors_data() {
  QTest::addColumn<QByteArray>("style");  // a style document, empty for no style book
  QTest::addColumn<QColor>("formFill");  // invalid: no fill of its own
  QTest::addColumn<QRgb>("background");
  QTest::addColumn<QRgb>("font");
  // A style file that cannot be read gives an empty array, which the test takes as no style book;
  // the row then fails on its colours.
  const auto file = [](const QString& name) {
    QFile style(StylePath(name));
    return style.open(QIODevice::ReadOnly) ? style.readAll() : QByteArray();
  };
  const QByteArray whiteStyle =
      R"({"format": "tabulon-style", "version": 1, "name": "White", "resources": {
          "backgroundstyle": {"fill": "#FFFFFFFF"}, "buttonstyle": {"text": {"fontcolor": "#FF123456"}}}})";
  QTest::newRow("dark style") << file("dark") << QColor() << QRgb(0xFF1E1F22) << QRgb(0xFFDFE1E5);
  // The form is black here, yet the style's background is expected: a style's colour goes before
  // the form's own fill.
  QTest::newRow("light style") << file("light") << QColor(Qt::black) << QRgb(0xFFF3F4F6) << QRgb(0xFF1F2328);
  // A pure white background in the style does not count, so the form's black is used. The style's
  // font colour 123456 is dropped with it, and white is chosen to stand out on black.
  QTest::newRow("white style, black form") << whiteStyle << QColor(Qt::black) << QRgb(0xFF000000) << QRgb(0xFFFFFFFF);
  // Without a style the form's fill is the background and the font is black or white to suit it; a
  // grey of 0x80 still gets black.
  QTest::newRow("grey form") << QByteArray() << QColor(0x80, 0x80, 0x80) << QRgb(0xFF808080) << QRgb(0xFF000000);
  QTest::newRow("plain form") << QByteArray() << QColor() << QRgb(0xFFFFFFFF) << QRgb(0xFF000000);
}

void TestMenus::applyDefaultColors() {
  QFETCH(QByteArray, style);
  QFETCH(QColor, formFill);
  QFETCH(QRgb, background);
  QFETCH(QRgb, font);
  MenuForm menus;
  if (!style.isEmpty()) QVERIFY((new StyleBook(&menus.Form))->LoadFromData(style));
  if (formFill.isValid()) {
    QPalette palette = menus.Form.palette();
    palette.setColor(QPalette::Window, formFill);
    menus.Form.setPalette(palette);
  }
  MenuBar* recentMenu = menus.Bar("mbRecent");
  // Values unlike the defaults, so that the loop can tell a real reset from colours that were
  // never touched.
  recentMenu->SetBorderColor(0xFF000001);
  recentMenu->SetSelectBarColor(0xFF000002);
  recentMenu->SetSelectBarOpacity(0.1f);

  recentMenu->ApplyDefaultColors();
  for (const MenuBar* bar : menus.Main->MenuBarList()) {
    QCOMPARE(bar->BackgroundColor(), background);
    QCOMPARE(bar->FontColor(), font);
    // Border, select bar and opacity are the same in every row: they depend neither on the style
    // nor on the form.
    QCOMPARE(bar->BorderColor(), QRgb(0xFFA9A9A9));
    QCOMPARE(bar->SelectBarColor(), QRgb(0xFF6495ED));
    QCOMPARE(bar->SelectBarOpacity(), 0.6f);
  }
  QCOMPARE(menus.Get("mBtnFile")->FontColor(), font);
}

void TestMenus::defaultColoursFollowTheStyleOnPaint() {
  MenuForm menus;
  auto* book = new StyleBook(&menus.Form);
  QVERIFY(book->LoadFromFile(StylePath(QStringLiteral("dark"))));
  // With default colours still on, this red lasts only until the next paint. grab() paints at once
  // without a shown window, and the style's font colour is back.
  menus.Main->SetFontColor(0xFFFF0000);
  menus.Main->grab();
  QCOMPARE(menus.Get("mBtnFile")->FontColor(), QRgb(0xFFDFE1E5));

  menus.Main->SetDefaultMenubarColor(false);
  // Red is set again because the first paint replaced it. With default colours off it has to
  // survive the second.
  menus.Main->SetFontColor(0xFFFF0000);
  menus.Main->grab();
  QCOMPARE(menus.Get("mBtnFile")->FontColor(), QRgb(0xFFFF0000));
}

// The moc file is included below because a class with Q_OBJECT defined in a .cpp file needs its
// generated code in the same unit.
TABULON_TEST_MAIN(TestMenus)
#include "tst_menus.moc"
