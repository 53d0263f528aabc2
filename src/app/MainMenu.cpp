/*
 * Creates the bar, its buttons and their drop-downs once, in the constructor, and files each
 * button under its name in FEntries. Later work goes through that hash: the window looks entries
 * up to connect their commands, and ApplyStates looks them up to switch them on and off. The names
 * are therefore keys that must stay in step with the window's command table.
 */
#include "app/MainMenu.h"

#include "app/MenuStates.h"
#include "kit/menu/Menus.h"

MainMenu::MainMenu(QWidget& form, ImageList* images) : FForm(form), FMainBar(new MenuBar(&form)) {
  FMainBar->setObjectName(QStringLiteral("mbMainMenu"));
  FMainBar->SetMenuBarStyle(msMainMenuBar);
  FMainBar->SetImages(images);
  BuildDropDowns();
}

MenuButton* MainMenu::AddMainButton(const char* name, const char* text) {
  return AddEntry(FMainBar, name, text);
}

MenuBar* MainMenu::AddDropDown(const char* name, MenuButton* target) {
  return Menus::AddMenu(&FForm, name, target);
}

// A negative image leaves the entry without a picture; 0 is a real index, as mBtnNewDB shows. A
// name used twice would replace the earlier button in the hash, and Entry could no longer find
// that one.
MenuButton* MainMenu::AddEntry(MenuBar* bar, const char* name, const char* text, int image) {
  MenuButton* entry = Menus::AddEntry(bar, name, QString::fromUtf8(text));
  if (image >= 0) {
    entry->SetMark(mImageList);
    entry->SetImageIndex(image);
  }
  FEntries.insert(QLatin1String(name), entry);
  return entry;
}

// The main buttons come first because each drop-down is attached to one of them.
void MainMenu::BuildDropDowns() {
  MenuButton* database = AddMainButton("mBtnDBOperation", "数据库操作");
  MenuButton* dml = AddMainButton("mBtnDMLOperation", "DML 操作");
  MenuButton* table = AddMainButton("mBtnTableOperation", "数据表操作");
  AddMainButton("mBtnTools", "工具");
  AddMainButton("mBtnAbout", "关于");

  MenuBar* databaseMenu = AddDropDown("mbDBOperation", database);
  AddEntry(databaseMenu, "mBtnNewDB", "新建数据库", 0);
  AddEntry(databaseMenu, "mBtnOpenDB", "打开数据库", 1);
  AddEntry(databaseMenu, "mBtnRemoveDB", "移走数据库", 2);
  AddEntry(databaseMenu, "mBtnRemoveAllDB", "移走全部数据库");
  AddEntry(databaseMenu, "mBtnOptimizeDB", "优化数据库");
  AddEntry(databaseMenu, "mBtnBackupDB", "备份数据库", 3);
  AddEntry(databaseMenu, "mBtnImportCsv", "导入 CSV…");
  AddEntry(databaseMenu, "mBtnExportDatabase", "导出数据库 SQL…");
  // A separator is an entry with empty text and lands in the hash too, so the two separators need
  // different names.
  AddEntry(databaseMenu, "mBtnSpe", "")->SetMenuButtonStyle(mbSeparatorBar);
  AddEntry(databaseMenu, "mBtnExit", "退出", 6);

  MenuBar* dmlMenu = AddDropDown("mbDMLOperation", dml);
  AddEntry(dmlMenu, "mBtnDMLSelect", "Select");
  AddEntry(dmlMenu, "mBtnDMLInsert", "Insert", 7);
  AddEntry(dmlMenu, "mBtnDMLUpdate", "Update", 8);
  AddEntry(dmlMenu, "mBtnDMLDelete", "Delete");

  MenuBar* tableMenu = AddDropDown("mbTableOperation", table);
  AddEntry(tableMenu, "mBtnCreateTable", "创建数据表", 4);
  AddEntry(tableMenu, "mBtnModifyTable", "修改数据表");
  AddEntry(tableMenu, "mBtnTableUpdateName", "数据表更名");
  AddEntry(tableMenu, "mBtnDeleteTable", "删除数据表");
  AddEntry(tableMenu, "mBtnImportCsvTable", "导入 CSV…");
  AddEntry(tableMenu, "mBtnExportData", "导出数据…");
  AddEntry(tableMenu, "mBtnTableSpe", "")->SetMenuButtonStyle(mbSeparatorBar);
  AddEntry(tableMenu, "mBtnShowSystemTable", "显示系统表");
}

// Each name listed here must have been added by BuildDropDowns, since the button found is used
// without a null check. Main buttons and separators are not listed and keep their state.
void MainMenu::ApplyStates(const MenuStates& states) {
  const struct {
    const char* name;
    bool enabled;
  } entries[] = {{"mBtnNewDB", states.NewAndOpen},         {"mBtnOpenDB", states.NewAndOpen},
                 {"mBtnRemoveDB", states.DatabaseEntries}, {"mBtnRemoveAllDB", states.DatabaseEntries},
                 {"mBtnOptimizeDB", states.DatabaseEntries}, {"mBtnBackupDB", states.DatabaseEntries},
                 {"mBtnDMLSelect", states.DmlEntries},     {"mBtnDMLInsert", states.DmlEntries},
                 {"mBtnDMLUpdate", states.DmlEntries},     {"mBtnDMLDelete", states.DmlEntries},
                 {"mBtnCreateTable", states.CreateAndSystem}, {"mBtnShowSystemTable", states.CreateAndSystem},
                 {"mBtnModifyTable", states.TableEntries}, {"mBtnTableUpdateName", states.TableEntries},
                 {"mBtnDeleteTable", states.TableEntries}, {"mBtnExportData", states.TableEntries},
                 {"mBtnExportDatabase", states.DatabaseEntries}, {"mBtnImportCsv", states.DatabaseEntries},
                 {"mBtnImportCsvTable", states.TableEntries}, {"mBtnExit", true}};
  for (const auto& entry : entries) {
    MenuButton* button = Entry(QLatin1String(entry.name));
    // The window runs this from the bar's paint signal, so an entry is touched only when its state
    // differs.
    if (button->isEnabled() != entry.enabled) button->setEnabled(entry.enabled);
  }
}
