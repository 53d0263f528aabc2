#pragma once
// Entry point for the Qt Test executables: every run gets a fresh, private
// XDG_DATA_HOME so that the settings store of one test never leaks into another.
#include <QApplication>
#include <QTest>

namespace testsupport {
// Points XDG_DATA_HOME at a new temporary folder that lives until exit.
void UsePrivateDataHome();
// Empties the private XDG_DATA_HOME (between test functions).
void ClearDataHome();
QString DataHome();
}  // namespace testsupport

#define TABULON_TEST_MAIN(TestObject)              \
  int main(int argc, char** argv) {                \
    testsupport::UsePrivateDataHome();             \
    QApplication app(argc, argv);                  \
    TestObject tc;                                 \
    return QTest::qExec(&tc, argc, argv);          \
  }
