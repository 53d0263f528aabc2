// The fields page's reader of one column definition, on any definition and
// name taken from the input (split at its first line break).
#include "FuzzApplication.h"
#include "FuzzSupport.h"
#include "kit/grid/StringGrid.h"
#include "views/TableFields.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::StartApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString input = fuzzsupport::Text(data, size);
  const qsizetype split = input.indexOf(QLatin1Char('\n'));
  const QString name = split < 0 ? input : input.left(split);
  const QString definition = split < 0 ? input : input.mid(split + 1);
  static StringGrid grid;
  if (grid.ColumnCount() == 0)
    for (const char* header : {"字段名称", "类型", "大小"}) grid.AddColumn(QString::fromUtf8(header), 80);
  grid.SetRowCount(1);
  int row = 0;
  ParseFieldDefinition(grid, definition, name, row);
  if (row < 0 || row > 1) std::abort();
  return 0;
}
