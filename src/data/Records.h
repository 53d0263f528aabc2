#pragma once
// Small records handed between the main window, the views and the dialogs.
#include <QColor>
#include <QString>

class QObject;

// What a dialog receives from the window that opens it.
struct TRecord_CallBack_Params {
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

  static TRecord_CallBack_Params Create(const QString& caption) {
    TRecord_CallBack_Params params;
    params.Caption = caption;
    return params;
  }
};

// The database kind the field definition record is written for.
enum class TQVDatabaseType { dtSQLite, dtMSSQL, dtMYSql };
