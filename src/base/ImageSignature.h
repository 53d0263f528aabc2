#pragma once
// Recognises the picture formats a value may hold by their first bytes.
#include <QByteArray>

namespace ImageSignature {

// The Qt image format name ("png", "jpeg", "gif" or "bmp") whose magic bytes
// the value starts with; empty for anything else.
QByteArray FormatOf(const QByteArray& bytes);

}  // namespace ImageSignature
