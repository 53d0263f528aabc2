// The field content viewer's two views on any value: the long-text view
// must give back exactly the text it was given, and the hex-dump view must
// dump any bytes; both are painted once.
#include <QImage>
#include <QPainter>

#include "FuzzApplication.h"
#include "FuzzSupport.h"
#include "kit/text/HexDumpView.h"
#include "kit/text/LongTextView.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::StartApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static LongTextView* text = [] {
    auto* view = new LongTextView;
    view->resize(320, 200);
    return view;
  }();
  static HexDumpView* bytes = [] {
    auto* view = new HexDumpView;
    view->resize(320, 200);
    return view;
  }();
  const QString content = fuzzsupport::Text(data, size);
  text->SetContent(content);
  if (text->Content() != content) std::abort();
  bytes->SetBytes(fuzzsupport::Bytes(data, size));
  QImage image(320, 200, QImage::Format_ARGB32);
  text->render(&image);
  bytes->render(&image);
  return 0;
}
