#pragma once
// The main menu of the window: five buttons on the main bar, three of them
// with drop-downs, each entry with its text, picture and command, enabled
// by the state of the window.
#include <QHash>
#include <QString>

class QWidget;
class ImageList;
class MenuBar;
class MenuButton;
struct MenuStates;

class MainMenu {
 public:
  // Builds the menu on `form` with the pictures of `images`.
  MainMenu(QWidget& form, ImageList* images);

  MenuBar* mbMainMenu() const { return FMainBar; }
  // An entry by its name ("mBtnNewDB", ...); none for an unknown name.
  MenuButton* Entry(const QString& name) const { return FEntries.value(name); }
  void ApplyStates(const MenuStates& states);

 private:
  MenuButton* AddMainButton(const char* name, const char* text);
  MenuBar* AddDropDown(const char* name, MenuButton* target);
  MenuButton* AddEntry(MenuBar* bar, const char* name, const char* text, int image = -1);
  void BuildDropDowns();

  QWidget& FForm;
  MenuBar* FMainBar;
  QHash<QString, MenuButton*> FEntries;
};
