#pragma once
// The file an export writes: "<destination>.partial" beside the destination,
// renamed over it by Commit(); destroyed before that, it removes the
// partial file, so a failed or stopped export leaves the destination as it
// was. The partial file is made at once, so an unwritable folder fails
// before any row is read.
#include <QString>

class PartialFile {
 public:
  explicit PartialFile(const QString& destination);
  ~PartialFile();
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  const QString& Path() const { return FPartial; }
  // Replaces the destination with the written partial file; throws SqlError.
  void Commit();

 private:
  QString FDestination;
  QString FPartial;
  bool FCommitted = false;
};

// The message of a file that cannot be written.
[[noreturn]] void ThrowFileError(const QString& path, const QString& reason);
