#pragma once
// The main menu of the window: five buttons on the main bar, three of them
// with drop-downs, each entry with its text, picture and command, enabled
// by the state of the window.
#include <QHash>
#include <QString>

class QWidget;
class TImageList;
class TQVMenuBar;
class TQVMenuButton;
struct TMenuStates;

class TMainMenu {
 public:
  // Builds the menu on `form` with the pictures of `images`.
  TMainMenu(QWidget& form, TImageList* images);

  TQVMenuBar* mbMainMenu() const { return FMainBar; }
  // An entry by its name ("mBtnNewDB", ...); none for an unknown name.
  TQVMenuButton* Entry(const QString& name) const { return FEntries.value(name); }
  void ApplyStates(const TMenuStates& states);

 private:
  TQVMenuButton* AddMainButton(const char* name, const char* text);
  TQVMenuBar* AddDropDown(const char* name, TQVMenuButton* target);
  TQVMenuButton* AddEntry(TQVMenuBar* bar, const char* name, const char* text, int image = -1);
  void BuildDropDowns();

  QWidget& FForm;
  TImageList* FImages;
  TQVMenuBar* FMainBar;
  QHash<QString, TQVMenuButton*> FEntries;
};
