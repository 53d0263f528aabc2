#pragma once
// XLSX through libxlsxwriter in its constant-memory mode (each row goes to
// the sheet's file as it comes): numbers as numbers, texts as texts, a bold
// header row, the sheet named after the table by Excel's rules; past
// kSheetRows data rows the rows go on on a further sheet.
#include <QString>

#include "data/transfer/RowWriter.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

class XlsxWriter : public RowWriter {
 public:
  static constexpr int kSheetRows = 1048575;

  XlsxWriter(const QString& path, const QString& name, bool header);
  ~XlsxWriter() override;
  void Begin(const std::vector<std::string>& names) override;
  void Row(sqlite3_stmt* stmt) override;
  void End() override;
  int Sheets() const { return FSheets; }

  // The name Excel accepts for the table's sheet `number` (from 1): no
  // []:*?/\ characters, no quote at either end, at most 31 characters with
  // " (n)" after the name from the second sheet on, never empty.
  static QString SheetName(const QString& name, int number);

 private:
  void AddSheet();
  void WriteText(int column, std::string_view text);

  QString FPath;
  QString FName;
  bool FHeader;
  lxw_workbook* FBook = nullptr;
  lxw_worksheet* FSheet = nullptr;
  lxw_format* FBold = nullptr;
  std::vector<std::string> FNames;
  int FSheets = 0;
  int FRow = 0;  // the next row of the current sheet
  qint64 FRowsWritten = 0;
};
