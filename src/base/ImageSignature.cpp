#include "base/ImageSignature.h"

namespace {
struct Signature {
  QByteArrayView magic;
  const char* format;
};

// PNG's eight-byte header, the JPEG start-of-image marker followed by the
// first segment's marker, both GIF versions and the BMP file header's "BM".
const Signature kSignatures[] = {
    {QByteArrayView("\x89PNG\r\n\x1A\n", 8), "png"},
    {QByteArrayView("\xFF\xD8\xFF", 3), "jpeg"},
    {QByteArrayView("GIF87a", 6), "gif"},
    {QByteArrayView("GIF89a", 6), "gif"},
    {QByteArrayView("BM", 2), "bmp"},
};
}  // namespace

namespace ImageSignature {

QByteArray FormatOf(const QByteArray& bytes) {
  for (const Signature& signature : kSignatures)
    if (bytes.startsWith(signature.magic)) return signature.format;
  return {};
}

}  // namespace ImageSignature
