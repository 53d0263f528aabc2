#pragma once
// The window's look: the style book chosen by the user (remembered in the
// settings store) and the change-style command.
class StyleBook;
class DataModule;

class Appearance {
 public:
  Appearance(DataModule& dm, StyleBook& styleBook);

  // "更换样式": a style file chosen by the user becomes the window's style
  // and is remembered; a file that is not a usable style changes nothing.
  void btnChangeStyleClick();
  // At start-up: the remembered style file, when it still exists.
  void GetStyleFileParamsAndSetStyle();

 private:
  DataModule& FDm;
  StyleBook& FStyleBook;
};
