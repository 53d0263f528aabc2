#include "support/SourceFiles.h"

// The source folder is compiled into this one file only, so the tests
// themselves compile the same in every clone (and a build cache serves them).
QString SourceFile(const QString& relative) { return QStringLiteral(TABULON_SOURCE_DIR "/") + relative; }
