#pragma once
// Files of the source tree that tests read (the shipped styles ...).
#include <QString>

// The path of a file given relative to the repository's top folder.
QString SourceFile(const QString& relative);
