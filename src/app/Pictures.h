#pragma once
// The program's own pictures for the tree and the menu, drawn as vector
// shapes so they stay sharp at every scale.
class ImageList;
class QObject;

namespace Pictures {
// Tree pictures: 0 database, 1 table.
ImageList* CreateTreeImages(QObject* owner);
// Menu pictures: 0 new database, 1 open database, 2 remove database,
// 3 back up database, 4 create table, 5 insert table, 6 close window,
// 7 insert record, 8 update record.
ImageList* CreateMenuImages(QObject* owner);
}  // namespace Pictures
