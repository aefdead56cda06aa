/*
 * Checks the CSV reader and writer on texts held in memory. ReadAll feeds a text to StartReading
 * in small pieces and collects what ReadRecord gives until it returns false, so the tables of
 * cases also exercise the refilling of the buffer. The tests cover the splitting into cells, the
 * place named in an error, the choice of a separator from the first line, and writing, whose
 * result is read back through ReadAll.
 */
#include "datatools/command_line/datacsv/csv.h"

#include <gtest/gtest.h>

#include "datatools/command_line/datacsv/datacsv_bench.h"

#include <string>
#include <utility>
#include <vector>

namespace korvo::csv {
namespace {

using Cells = std::vector<std::string>;
using Records = std::vector<std::pair<int, Cells>>;  // each record's line and cells

// The text in chunks of a few bytes, so that records and line ends span chunks.
Records ReadAll(std::string_view text, char separator) {
  // Pieces of 3 cut "1,2\r\n3,4\r\n\x1A" between the second CR and its LF, so TakeLineEnd has to
  // refill before it can see that both are one line end.
  const auto bytes = testbench::MemoryBytes::InPiecesOf(text, 3);
  Reader reader = StartReading(*bytes);
  // Set before the first ReadRecord, which splits by it; StartReading leaves the comma.
  reader.separator = separator;
  Records records;
  // One record serves the whole loop: ReadRecord clears its cells, and the list keeps copies.
  Record record;
  while (ReadRecord(reader, record)) records.emplace_back(record.line, record.cells);
  return records;
}

TEST(ReadRecord, SplitsLinesAndCellsAsSpreadsheetsWriteThem) {
  struct Case {
    const char* what;
    std::string text;
    char separator;
    Records records;
  };
  const std::vector<Case> cases = {
      {"LF lines", "1,2\n3,4\n", ',', {{1, {"1", "2"}}, {2, {"3", "4"}}}},
      {"CR LF lines, the last without its end", "1;2\r\n3;4", ';', {{1, {"1", "2"}}, {2, {"3", "4"}}}},
      {"CR alone", "1\r2\r", ',', {{1, {"1"}}, {2, {"2"}}}},
      {"the byte-order mark dropped", "\xEF\xBB\xBF" "a,b\r\n", ',', {{1, {"a", "b"}}}},
      {"a trailing separator: an empty last cell", "1,2,\r\n", ',', {{1, {"1", "2", ""}}}},
      {"an empty line: one empty cell", "1\n\n2\n", ',', {{1, {"1"}}, {2, {""}}, {3, {"2"}}}},
      {"blanks around cells dropped, a tab among them", " 1 ,\t2\t\n", ',', {{1, {"1", "2"}}}},
      {"tab-separated: empty cells kept", "1\t\t3\n", kTab, {{1, {"1", "", "3"}}}},
      {"quoted cells: separators, quotes and blanks inside",
       "\"a,b\",\"say \"\"hi\"\"\", \" x \" ,\"\"\n", ',', {{1, {"a,b", "say \"hi\"", " x ", ""}}}},
      {"a quoted line end: the next record's line counts it",
       "\"two\r\nlines\",1\r\n2,3\r\n", ',', {{1, {"two\r\nlines", "1"}}, {3, {"2", "3"}}}},
      {"a quote inside an unquoted cell is text", "5\"x,1\n", ',', {{1, {"5\"x", "1"}}}},
      {"no text: no record", "", ',', {}},
      {"blanks as R's write.table writes them: runs of them, quoted labels", "\"x\" \"y\"\n\"1\"  4.17\t\"ctrl\" \n",
       kBlanks, {{1, {"x", "y"}}, {2, {"1", "4.17", "ctrl"}}}},
      {"blanks: a quoted blank kept, leading blanks dropped", "  \"a b\" NA\n", kBlanks, {{1, {"a b", "NA"}}}},
      {"a DOS end-of-file mark after the last line end dropped", "1,2\r\n3,4\r\n\x1A", ',',
       {{1, {"1", "2"}}, {2, {"3", "4"}}}},
      {"a DOS end-of-file mark ending the last line dropped", "1,2\r\n3,4\x1A", ',', {{1, {"1", "2"}}, {2, {"3", "4"}}}},
      {"marks with text after them are bytes of a cell", "1\x1A,2\n\x1A\x1A" "3\n", ',',
       {{1, {"1\x1A", "2"}}, {2, {"\x1A\x1A" "3"}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAll(c.text, c.separator), c.records) << c.what;
}

TEST(ReadRecord, NamesTheLineAndColumnOfABrokenQuote) {
  struct Case {
    const char* what;
    std::string text;
    int line;
    int column;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"never closed", "1,2\n3,\"4\n5\n", 2, 2, "a quote that is never closed"},
      {"text after the closing quote", "1,2\n\"a\nb\"c,3\n", 3, 1, "text after the closing quote of a cell"},
      {"blanks between quoted cells where commas are expected", "\"x\" \"y\"\n", 1, 1,
       "text after the closing quote of a cell and a blank: if blanks separate the cells, give --separator space"},
      {"an endless line", "1," + std::string(kLongestRecord, '2'), 1, 2, "a line of more than 1048576 bytes"},
      {"an endless quoted cell", "\"" + std::string(kLongestRecord, '2'), 1, 1, "a line of more than 1048576 bytes"},
      {"an endless line of empty cells", std::string(kLongestRecord + 1, ','), 1, static_cast<int>(kLongestRecord) + 2,
       "a line of more than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    try {
      ReadAll(c.text, ',');
      // Reached when ReadAll throws nothing; without it such a case would pass unnoticed.
      ADD_FAILURE() << c.what << ": read without an error";
    } catch (const CsvError& error) {
      EXPECT_EQ(error.line, c.line) << c.what;
      EXPECT_EQ(error.column, c.column) << c.what;
      EXPECT_EQ(error.what(), c.message) << c.what;
    }
  }
}

TEST(DetectSeparator, TakesATabThenASemicolonThenAComma) {
  struct Case {
    std::string firstLine;
    bool decimalComma;
    char separator;
  };
  // In the first case the semicolon stands on the second line and has no say. With decimal commas
  // "5,3" gives ';' though it holds none, since the comma is ruled out.
  const std::vector<Case> cases = {
      {"1,2,3\n4;5\n", false, ','},
      {"1;2\n", false, ';'},
      {"5,3;6,1\n", false, ';'},  // decimal commas in a semicolon file
      {"5,3\t6,1\n", false, kTab},
      {"\"a;b\",c\n", false, ','},  // a quoted separator does not count
      {"\xEF\xBB\xBF" "1;2", false, ';'},
      {"12\n", false, ','},        // one column
      {"5,3\n", true, ';'},        // decimal commas: never the comma
      {"5,3\t1\n", true, kTab},
  };
  for (const Case& c : cases) {
    // Pieces of 2 split the three bytes of the byte-order mark, so StartReading must read twice
    // before it can recognise it.
    const auto bytes = testbench::MemoryBytes::InPiecesOf(c.firstLine, 2);
    Reader reader = StartReading(*bytes);
    EXPECT_EQ(DetectSeparator(reader, c.decimalComma), c.separator) << c.firstLine;
  }
}

TEST(WriteRecord, QuotesOnlyTheCellsThatNeedIt) {
  EXPECT_EQ(WriteRecord({"1.5", "", "-2"}, ','), "1.5,,-2\r\n");
  // With ';' as the separator the comma in "1,5" is plain text and needs no quotes.
  EXPECT_EQ(WriteRecord({"1,5", "2"}, ';'), "1,5;2\r\n");
  EXPECT_EQ(WriteRecord({"a,b", "say \"hi\"", "x\ny"}, ','), "\"a,b\",\"say \"\"hi\"\"\",\"x\ny\"\r\n");
  const std::string written = WriteRecord({"a,b", "say \"hi\"", "3"}, ',');
  EXPECT_EQ(ReadAll(written, ','), (Records{{1, {"a,b", "say \"hi\"", "3"}}}));
}

}  // namespace
}  // namespace korvo::csv
