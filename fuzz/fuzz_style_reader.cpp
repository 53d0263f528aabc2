// The .style reader on any bytes: it answers a style or a reason, never
// anything else.
#include "FuzzSupport.h"
#include "kit/style/StyleFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QString error;
  const std::optional<StyleData> style = StyleFormat::Read(fuzzsupport::Bytes(data, size), &error);
  if (!style && error.isEmpty()) std::abort();  // a refusal always says why
  return 0;
}
