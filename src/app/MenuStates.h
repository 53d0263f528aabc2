#pragma once
// Which menu entries are enabled, from the state of the window: whether the
// design page is active, and the level of the selected tree node (0 when the
// tree is empty or nothing is selected).
struct MenuStates {
  bool NewAndOpen = false;       // "新建数据库", "打开数据库"
  bool DatabaseEntries = false;  // remove, remove all, optimise, back up
  bool DmlEntries = false;       // "Select", "Insert", "Update", "Delete"
  bool CreateAndSystem = false;  // "创建数据表", "显示系统表"
  bool TableEntries = false;     // modify, rename, delete table
};

inline MenuStates MenuStatesFor(bool designing, int selectedLevel) {
  MenuStates states;
  const bool selected = selectedLevel > 0;
  states.NewAndOpen = !designing;
  states.DatabaseEntries = selected && selectedLevel == 1 && !designing;
  states.DmlEntries = selected && !designing;
  states.CreateAndSystem = selected && !designing;
  states.TableEntries = selected && selectedLevel == 3 && !designing;
  return states;
}
