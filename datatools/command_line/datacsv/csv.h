#pragma once
// CSV text as spreadsheets, R and pandas write it: records of cells split by a separator
// (or by runs of blanks), quoted cells with "" for a quote inside, lines ended by CR LF, LF
// or CR, a UTF-8 byte-order mark at the start, a DOS end-of-file mark (Ctrl+Z) at the end. The text is read as a stream, a record at a
// time. The cells are text; what they mean is the converter's business.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/format/data_reader.h"

namespace korvo::csv {

inline constexpr char kTab = '\t';
// The separator of R's write.table: a run of blanks (spaces and tabs) separates two cells.
inline constexpr char kBlanks = ' ';
// No record takes more bytes than this, so that an endless line is refused, not held.
inline constexpr std::size_t kLongestRecord = 1024 * 1024;

// A place in the text that cannot be read, as the user's editor counts: line and column
// (the cell's position in its record) from 1.
struct CsvError : std::runtime_error {
  CsvError(int line, int column, const std::string& what)
      : std::runtime_error(what), line(line), column(column) {}
  int line;
  int column;
};

struct Record {
  int line = 0;  // where the record starts; a quoted cell may hold line ends
  std::vector<std::string> cells;
  std::vector<bool> quoted;  // of each cell: written in quotes
};

// Reads the records of a byte source one after the other, holding no more than one and
// the chunk it stands in.
struct Reader {
  ByteSource* source = nullptr;
  char separator = ',';
  std::string buffer;
  std::size_t next = 0;
  bool ended = false;
  bool heldEndMark = false;  // a DOS end-of-file mark last read, dropped if nothing follows
  int line = 1;
};

Reader StartReading(ByteSource& source);

// The separator the first line uses: a tab, else a semicolon, else a comma. Decimal commas
// rule the comma out, so a line without a tab is then read as semicolon-separated.
char DetectSeparator(Reader& reader, bool decimalComma);

// The next record, or false at the end of the text. An empty line is a record of one empty
// cell. Blanks around a cell outside its quotes are dropped. Throws CsvError for a quote
// that is never closed, for text after a closing quote and for a record beyond
// kLongestRecord, empty cells and all.
bool ReadRecord(Reader& reader, Record& record);

// Cells joined by the separator and ended by CR LF; a cell holding the separator, a quote
// or a line end is quoted.
std::string WriteRecord(const std::vector<std::string>& cells, char separator);

}  // namespace korvo::csv
