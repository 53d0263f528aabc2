#pragma once
// A Qt application on the offscreen platform, for the fuzz targets that make
// widgets.
#include <QApplication>

namespace fuzzsupport {

// One application for the whole run, made before the first input.
inline void StartApplication() {
  static int argc = 1;
  static char name[] = "tabulon_fuzz";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

}  // namespace fuzzsupport
