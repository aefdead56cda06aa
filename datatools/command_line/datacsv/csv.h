#pragma once
// CSV text as spreadsheets write it: records of cells split by a separator, quoted cells
// with "" for a quote inside, lines ended by CR LF, LF or CR, a UTF-8 byte-order mark at the
// start. The cells are text; what they mean is the converter's business.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::csv {

inline constexpr char kTab = '\t';

// A place in the text that cannot be read, as the user's editor counts: line and column
// (the cell's position in its record) from 1.
struct CsvError : std::runtime_error {
  CsvError(int line, int column, const std::string& what)
      : std::runtime_error(what), line(line), column(column) {}
  int line;
  int column;
};

// The separator the first line uses: a tab, else a semicolon, else a comma. Decimal commas
// rule the comma out, so a line without a tab is then read as semicolon-separated.
char DetectSeparator(std::string_view text, bool decimalComma);

struct Record {
  int line = 0;  // where the record starts; a quoted cell may hold line ends
  std::vector<std::string> cells;
};

// Reads the records of a text one after the other, never holding more than one.
struct Reader {
  std::string_view text;
  char separator = ',';
  std::size_t next = 0;
  int line = 1;
};

Reader StartReading(std::string_view text, char separator);

// The next record, or false at the end of the text. An empty line is a record of one empty
// cell. Blanks around a cell outside its quotes are dropped. Throws CsvError for a quote
// that is never closed and for text after a closing quote.
bool ReadRecord(Reader& reader, Record& record);

// Cells joined by the separator and ended by CR LF; a cell holding the separator, a quote
// or a line end is quoted.
std::string WriteRecord(const std::vector<std::string>& cells, char separator);

}  // namespace korvo::csv
