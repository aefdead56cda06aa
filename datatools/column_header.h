#pragma once
// The header of counts that the data file utilities read from their sources: the number of
// columns and the item counts, each as the file holds it and as the whole number it stands
// for, the bound on the number of columns, and the refusal of a source that the program
// cannot use.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/datafile/datafile.h"
#include "common/report/program_session.h"

namespace korvo {

// The count tables of the utilities hold this many columns.
inline constexpr int kColumnLimit = kMostColumns;

// A header value: as read (the lines in 5:0 and 2:0 and the values copied show it so), and
// rounded half away from zero to the 16-bit count it stands for.
struct HeaderCount {
  real asRead = 0;
  std::int16_t rounded = 0;
};

// A count outside the 16-bit range ends the program as an invalid number, like
// ReadDataCount.
HeaderCount ReadHeaderCount(DataSource& source);
// A value read through the header's one step with `sixteenBit`.
HeaderCount HeaderCountOf(const HeaderValue& value);

// "NUMBER OF COLUMNS = " and the value in width:0.
struct ColumnsLine {
  int width = 2;
  bool emptyLineFirst = false;
};

// Reads the source's number of columns, shows it on the screen and the printer and writes
// it, as read, to the new file.
HeaderCount CopyNumberOfColumns(ProgramSession& session, DataSource& source, NewDataFile& target, const ColumnsLine& line);
// The same for a number of columns already read.
HeaderCount CopyNumberOfColumns(ProgramSession& session, const HeaderValue& columns, NewDataFile& target,
                                const ColumnsLine& line);

// A label, the column's number without width, " = " and the count in 5:0, e.g.
// "Number of items in column # 2 = " followed by "    5".
std::string ItemCountLine(std::string_view label, int column, real count);

// Ends the run when a source cannot be used: the bell and `line` on the screen, the line on
// the printer, the new file (which would hold nothing of value) removed, and the program
// ended with Failure::SourceRefused and the line as its report. The sources stay untouched.
[[noreturn]] void RefuseSource(ProgramSession& session, NewDataFile& newFile, std::string_view line);

// RefuseSource with `line` when the number of columns exceeds kColumnLimit.
void RefuseColumnsAboveLimit(ProgramSession& session, const HeaderCount& columns, NewDataFile& newFile,
                             std::string_view line);

}  // namespace korvo
