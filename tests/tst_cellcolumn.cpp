// The compact cell column read against a plain vector of optional texts:
// each case applies its edits to both, then every cell, its null mark and
// the column's text bytes must agree.
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/CellColumn.h"
#include "support/TestMain.h"

namespace {
// Runs table-driven checks on CellColumn. Each data row carries a function that edits a Twin,
// whose methods change the column and a vector of optional strings in step. The test slots then
// call Mismatch, which walks both and returns the first difference as text. A second pair of slots
// edits a copy and checks that the original still reads as before. Row numbers are built from B,
// the column's own block size, so the edits stay on block borders if that size changes.
constexpr int B = CellColumn::kBlockRows;

// A column and the plain cells it must read like.
struct Twin {
  CellColumn column;
  std::vector<std::optional<std::string>> cells;

  int Last() const { return static_cast<int>(cells.size()) - 1; }
  void Append(const std::string& text) {
    column.Append(text);
    cells.emplace_back(text);
  }
  void AppendNull() {
    column.AppendNull();
    cells.emplace_back();
  }
  // The vector is indexed without a bounds check, so row must exist; cases that go out of range
  // call the column directly.
  void Set(int row, const std::string& text) {
    column.Set(row, text);
    cells[row] = text;
  }
  void SetNull(int row) {
    column.SetNull(row);
    cells[row].reset();
  }
  void Swap(int rowA, int rowB) {
    column.Swap(rowA, rowB);
    std::swap(cells[rowA], cells[rowB]);
  }
  void Remove(int row) {
    column.Remove(row);
    cells.erase(cells.begin() + row);
  }
  void RemoveRows(const std::vector<int>& rows) {
    column.RemoveRows(rows);
    // Erasing from the back keeps the smaller indexes valid, which requires rows to be ascending
    // and free of duplicates.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) cells.erase(cells.begin() + *row);
  }
  void Resize(int rows) {
    column.Resize(rows);
    // Rows gained by growing are empty texts, not NULL, and the column is held to the same.
    cells.resize(rows, std::string());
  }
};

// Texts of varied lengths, some empty, some beyond ASCII.
std::string TextOf(int row, int width = 0) {
  // An empty text is distinct from a NULL, and it stays empty whatever the width.
  if (row % 7 == 3) return {};
  return "r" + std::to_string(row) + std::string(row % 13, 'x') + (row % 3 ? "" : "ü漢") + std::string(width, 'w');
}

// Appends rows cells, every fifth one NULL.
void Fill(Twin& twin, int rows, int width = 0) {
  for (int i = 0; i < rows; ++i) {
    // Numbering goes on from the current size, so a refill after removals picks its texts and
    // NULLs by the new positions.
    const int row = static_cast<int>(twin.cells.size());
    if (row % 5 == 4) twin.AppendNull();
    else twin.Append(TextOf(row, width));
  }
}

// The first difference between the column and its plain cells; empty when none.
QString Mismatch(const Twin& twin) {
  // Sizes are compared first because the loop below uses the column's row numbers to index the
  // vector.
  if (twin.column.Size() != static_cast<int>(twin.cells.size()))
    return QStringLiteral("size %1, expected %2").arg(twin.column.Size()).arg(twin.cells.size());
  qsizetype bytes = 0;
  for (int row = 0; row < twin.column.Size(); ++row) {
    const std::optional<std::string>& cell = twin.cells[row];
    if (twin.column.IsNull(row) != !cell) return QStringLiteral("row %1: null mark").arg(row);
    // A NULL must read as an empty text, and so adds nothing to the byte count.
    const std::string expected = cell.value_or(std::string());
    if (twin.column.Utf8(row) != expected)
      return QStringLiteral("row %1: \"%2\", expected \"%3\"")
          .arg(row)
          .arg(twin.column.Text(row).left(40), QString::fromStdString(expected).left(40));
    bytes += static_cast<qsizetype>(expected.size());
  }
  // The sum covers current cells only, so text that was overwritten or removed must no longer be
  // counted.
  if (twin.column.TextBytes() != bytes) return QStringLiteral("text bytes %1, expected %2").arg(twin.column.TextBytes()).arg(bytes);
  return {};
}

using Edits = std::function<void(Twin&)>;
}  // namespace

// Lets QTest keep the function in a data column and QFETCH take it out again; the macro has to
// stand outside the namespace.
Q_DECLARE_METATYPE(Edits)

class TestCellColumn : public QObject {
  Q_OBJECT
 private slots:
  void readsLikePlainCells_data() {
    QTest::addColumn<Edits>("edits");
    QTest::newRow("one block") << Edits([](Twin& t) { Fill(t, B); });
    QTest::newRow("across block borders") << Edits([](Twin& t) { Fill(t, 3 * B + 5); });
    // Ends with nothing but NULLs and empty texts, so the text bytes must be back at 0 after
    // "text" was stored.
    QTest::newRow("null, empty and grown cells") << Edits([](Twin& t) {
      t.AppendNull();
      t.Append("");
      t.Append("text");
      t.SetNull(2);
      t.Set(0, "");
      t.Resize(B + 2);
      t.SetNull(B);
    });
    QTest::newRow("overwrites at block borders") << Edits([](Twin& t) {
      Fill(t, 3 * B + 5);
      t.Set(B - 1, "a longer text than before");
      t.Set(B, "");
      t.Set(0, "ü");
      t.Set(t.Last(), "last");
      t.SetNull(B + 1);
      t.Set(4, "no longer null");
      t.Set(B - 1, "written twice");
      t.Set(B + 3, "written, then NULL");
      t.SetNull(B + 3);
      Fill(t, B);
    });
    QTest::newRow("overwrite the last row, then append") << Edits([](Twin& t) {
      Fill(t, B + 3);
      t.Set(t.Last(), "z");
      t.Append("after");
      t.SetNull(t.Last());
      t.Append("after null");
    });
    QTest::newRow("remove rows across blocks") << Edits([](Twin& t) {
      Fill(t, 4 * B);
      t.Set(B + 1, "overwritten");
      t.Set(2 * B + 10, "overwritten, after the removed rows");
      t.Swap(3 * B, 5);
      // Row B + 1 goes together with its overwritten text, while the one at 2 * B + 10 has five
      // removed rows before it and must then read at 2 * B + 5.
      t.RemoveRows({0, B - 1, B, B + 1, 2 * B + 7, 4 * B - 1});
      Fill(t, 3);
    });
    QTest::newRow("scattered removals, then more edits") << Edits([](Twin& t) {
      Fill(t, 6 * B);
      std::vector<int> every3rd;
      for (int row = 1; row < 6 * B; row += 3) every3rd.push_back(row);
      // Takes out 2 * B of the 6 * B rows, leaving 4 * B for the edits that follow.
      t.RemoveRows(every3rd);
      t.Set(B + 7, "x");
      t.Swap(2, 2 * B + 1);
      t.Remove(B);
      t.Resize(3 * B - 1);
      Fill(t, B);
      t.RemoveRows({0, 1, 2, B + 5});
    });
    QTest::newRow("removals outweighing the text") << Edits([](Twin& t) {
      Fill(t, 4 * B, 6000);
      std::vector<int> most;
      for (int row = 0; row < 4 * B; ++row)
        if (row % 10 != 0) most.push_back(row);
      // Only rows 0, 10, 20 and so on stay, so far more text is dropped than kept.
      t.RemoveRows(most);
      Fill(t, 2);
    });
    QTest::newRow("remove single rows") << Edits([](Twin& t) {
      Fill(t, 2 * B + 1);
      // Row 2 * B is the only one in the third block, so this removal empties that block.
      t.Remove(t.Last());
      t.Remove(B - 1);
      t.Remove(0);
      Fill(t, 2);
    });
    QTest::newRow("swaps across blocks") << Edits([](Twin& t) {
      Fill(t, 2 * B);
      t.Swap(0, B + 3);
      t.Swap(4, B);  // a NULL with a text
      t.Swap(9, 14);  // two NULLs
      // Swapping a row with itself must leave it unchanged.
      t.Swap(B - 1, B - 1);
      t.Swap(3, 1);  // an empty text with a text
    });
    QTest::newRow("shrink into a block, then append and grow") << Edits([](Twin& t) {
      Fill(t, 3 * B);
      t.Set(B + 20, "gone with the shrink");
      t.Resize(B + 10);
      Fill(t, B + 40);
      t.Resize(3 * B + 5);
      // Cuts exactly at a block border, so the next Fill starts a new block.
      t.Resize(2 * B);
      Fill(t, 3);
      t.Set(2 * B - 1, "end");
    });
    QTest::newRow("shrink to nothing, then refill") << Edits([](Twin& t) {
      Fill(t, B + 1);
      t.Resize(0);
      Fill(t, 5);
    });
    QTest::newRow("texts longer than a chunk") << Edits([](Twin& t) {
      Fill(t, B - 2);
      t.Append(std::string(100000, 'a'));
      t.Append(std::string(3 << 20, 'b'));
      t.Append("short");
      t.Set(1, std::string(3 << 20, 'c'));
      // Moves the 100000 bytes of 'a' to row 1 and the 'c' text to B - 2; the removal below then
      // drops the 'b' text, and "short" ends at row B - 2.
      t.Swap(1, B - 2);
      t.RemoveRows({0, B - 1});
    });
    QTest::newRow("blocks larger than a chunk") << Edits([](Twin& t) { Fill(t, 2 * B + 3, 40000); });
    QTest::newRow("many overwrites") << Edits([](Twin& t) {
      Fill(t, 20 * B);
      // Using the text of row + 1 changes the lengths, and rows that were NULL become texts: row 4
      // turns into "r5xxxxx".
      for (int row = 0; row <= t.Last(); ++row) t.Set(row, TextOf(row + 1));
    });
    QTest::newRow("overwrites outweighing the text") << Edits([](Twin& t) {
      Fill(t, 10);
      // Each of the ten rows is written eight times; only rounds 70 to 79 survive, 1000745 bytes
      // out of about 8 million written.
      for (int round = 0; round < 80; ++round) t.Set(round % 10, std::string(100000 + round, 'g'));
    });
    QTest::newRow("squeezed, then written") << Edits([](Twin& t) {
      Fill(t, 20 * B, 150);
      // Called on the column alone, since squeezing must not change what any cell reads.
      t.column.Squeeze();
      Fill(t, B + 1, 150);
      t.Set(3, "after the squeeze");
    });
    QTest::newRow("writes out of range change nothing") << Edits([](Twin& t) {
      Fill(t, 3);
      // These calls bypass Twin, whose vector would be indexed out of bounds. Valid rows are 0 to
      // 2, so 3 is just past the end, and Swap(0, 7) must leave row 0 alone too.
      t.column.Set(-1, std::string_view("x"));
      t.column.Set(3, std::string_view("x"));
      t.column.SetNull(5);
      t.column.Swap(0, 7);
      t.column.Remove(9);
      t.column.RemoveRows({7, 8});
    });
  }

  void readsLikePlainCells() {
    QFETCH(Edits, edits);
    Twin twin;
    edits(twin);
    // Comparing with an empty string makes a failure print the difference that was found.
    QCOMPARE(Mismatch(twin), QString());
  }

  void copiesShareUntilWritten_data() {
    QTest::addColumn<Edits>("write");
    QTest::newRow("set") << Edits([](Twin& t) { t.Set(1, "new"); });
    QTest::newRow("set null") << Edits([](Twin& t) { t.SetNull(1); });
    // Rows 1 and B + 1 lie in different blocks, so the write reaches both blocks of the copy.
    QTest::newRow("swap") << Edits([](Twin& t) { t.Swap(1, B + 1); });
    QTest::newRow("remove") << Edits([](Twin& t) { t.Remove(0); });
    QTest::newRow("remove rows") << Edits([](Twin& t) { t.RemoveRows({1, B}); });
    QTest::newRow("shrink") << Edits([](Twin& t) { t.Resize(B - 1); });
    QTest::newRow("append") << Edits([](Twin& t) { t.Append("more"); });
  }

  void copiesShareUntilWritten() {
    QFETCH(Edits, write);
    Twin original;
    Fill(original, B + 5);
    Twin copy = original;
    // Shared: the copy reads the very bytes of the original.
    QCOMPARE(static_cast<const void*>(copy.column.Utf8(1).data()),
             static_cast<const void*>(original.column.Utf8(1).data()));
    write(copy);
    QCOMPARE(Mismatch(copy), QString());
    // The original is checked after the write, so a change leaking through shared storage would
    // show here.
    QCOMPARE(Mismatch(original), QString());
  }
};

TABULON_TEST_MAIN(TestCellColumn)
#include "tst_cellcolumn.moc"
