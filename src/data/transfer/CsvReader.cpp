/*
 * Splits a byte stream into CSV records with a four-state machine. Next takes bytes from the
 * current block and calls Fill when it runs out; state, record and line counters live outside the
 * block, so a field may span several blocks. The finished fields lie in one buffer that the next
 * call clears, so pointers from Field hold only until then.
 */
#include "data/transfer/CsvReader.h"

namespace {
constexpr qint64 kBlockBytes = 1 << 20;
enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
}  // namespace

CsvReader::CsvReader(QIODevice& device, const CsvFormat& format)
    : FDevice(device),
      FDecoder("GB18030"),
      FDecode(format.encoding == TextEncoding::Gb18030),
      FDelimiter(static_cast<char>(format.delimiter.unicode() < 128 ? format.delimiter.unicode() : ',')) {}

// Loops because a block can decode to nothing, which must not be taken for the end of the file.
// BytesRead counts raw bytes, before decoding and with any byte order mark.
bool CsvReader::Fill() {
  for (;;) {
    QByteArray raw = FDevice.read(kBlockBytes);
    if (raw.isEmpty()) return false;
    FBytesRead += raw.size();
    if (FFirstBlock) {
      FFirstBlock = false;
      if (raw.startsWith("\xEF\xBB\xBF")) raw.remove(0, 3);
      else if (FDecode && raw.startsWith("\x84\x31\x95\x33")) raw.remove(0, 4);
    }
    FBlock = FDecode ? QString(FDecoder.decode(raw)).toUtf8() : std::move(raw);
    FPos = 0;
    // A block may end inside a character: the decoder keeps its first bytes.
    if (!FBlock.isEmpty()) return true;
  }
}

// Stores where the field ends, then adds the NUL. The line ab,c becomes "ab", NUL, "c", NUL with
// ends 2 and 4, so field 1 starts at 3 and has size 1.
void CsvReader::EndField() {
  FEnds.push_back(static_cast<qsizetype>(FRecord.size()));
  FRecord.push_back('\0');
}

bool CsvReader::Next() {
  FRecord.clear();
  FEnds.clear();
  State state = State::FieldStart;
  bool content = false;
  FRecordLine = FLine;
  for (;;) {
    if (FPos == FBlock.size() && !Fill()) {
      // A last line without a line break still counts as a record, and "a," at the end of the file
      // gives two fields, the second empty.
      if (!content && state == State::FieldStart) return false;
      EndField();
      return true;
    }
    const char c = FBlock.at(FPos++);
    // The LF of a CRLF is dropped on the next byte read, so the pair counts as one line end even
    // when a block boundary splits it.
    if (FSkipLineFeed) {
      FSkipLineFeed = false;
      if (c == '\n') continue;
    }
    const bool lineEnd = c == '\n' || c == '\r';
    if (lineEnd && state != State::Quoted) {
      FSkipLineFeed = c == '\r';
      ++FLine;
      if (!content && state == State::FieldStart) {
        // An empty line: the record starts on the next one.
        FRecordLine = FLine;
        continue;
      }
      EndField();
      return true;
    }
    content = true;
    switch (state) {
      case State::FieldStart:
        if (c == '"') state = State::Quoted;
        else if (c == FDelimiter) EndField();
        else {
          // Gives the byte back so that the Unquoted case copies the whole run, this byte
          // included.
          --FPos;
          state = State::Unquoted;
        }
        break;
      case State::Unquoted:
        if (c == FDelimiter) {
          EndField();
          state = State::FieldStart;
        } else {
          // The rest of the field's run in this block at once.
          const qsizetype from = FPos - 1;
          const char* data = FBlock.constData();
          while (FPos < FBlock.size() && data[FPos] != FDelimiter && data[FPos] != '\n' && data[FPos] != '\r') ++FPos;
          FRecord.append(data + from, static_cast<std::size_t>(FPos - from));
        }
        break;
      case State::Quoted:
        if (c == '"') {
          state = State::QuoteInQuoted;
        } else {
          // The run below stops at each LF so that it passes through here and is counted.
          if (c == '\n') ++FLine;
          const qsizetype from = FPos - 1;
          const char* data = FBlock.constData();
          while (FPos < FBlock.size() && data[FPos] != '"' && data[FPos] != '\n') ++FPos;
          FRecord.append(data + from, static_cast<std::size_t>(FPos - from));
        }
        break;
      case State::QuoteInQuoted:
        // A second quote stands for one quote character: "a""b" is read as a"b.
        if (c == '"') {
          FRecord.push_back('"');
          state = State::Quoted;
        } else if (c == FDelimiter) {
          EndField();
          state = State::FieldStart;
        } else {
          // Text after a closing quote is kept as it stands.
          FRecord.push_back(c);
          state = State::Unquoted;
        }
        break;
    }
  }
}

QStringList CsvReader::Fields() const {
  QStringList fields;
  fields.reserve(FieldCount());
  for (int field = 0; field < FieldCount(); ++field)
    fields.append(QString::fromUtf8(Field(field), FieldSize(field)));
  return fields;
}
