// The fields page's reading of a declared type, on any text taken from the
// input.
#include "FuzzApplication.h"
#include "FuzzSupport.h"
#include "base/TextUtils.h"
#include "views/TableFields.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::StartApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString declared = fuzzsupport::Text(data, size);
  const FieldTypeCells cells = TypeCellsOf(declared);
  // A type without a size is one the page does not know: it is shown whole.
  if (cells.size.isEmpty() && cells.type != TextUtils::TrimControl(declared)) std::abort();
  return 0;
}
