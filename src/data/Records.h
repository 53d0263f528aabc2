#pragma once
// Small records handed between the main window, the views and the dialogs.
#include <QColor>
#include <QString>

class QObject;

// What a dialog receives from the window that opens it.
struct CallBackParams {
  QString Caption;
  QRgb BackgroundColor = 0;
  float Scale = 1.0f;
  QObject* StyleBook = nullptr;  // not owned
  int TagInteger = 0;
  QObject* TagObject = nullptr;  // not owned
  QString TagString_1;
  QString TagString_2;
  QString TagString_3;
  float TagFloat = 0;

  static CallBackParams Create(const QString& caption) {
    CallBackParams params;
    params.Caption = caption;
    return params;
  }
};

// The database kind the field definition record is written for.
enum class DatabaseType { dtSQLite, dtMSSQL, dtMYSql };
