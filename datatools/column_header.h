#pragma once
// The header of counts that the data file utilities read from their sources: the number of
// columns and the item counts, each as the file holds it and as the whole number it stands
// for, the bound on the number of columns, and the refusal of a source that the program
// cannot use.

#include <string>
#include <string_view>

#include "common/datafile/datafile.h"
#include "common/report/program_session.h"

namespace korvo {

// The count tables of the utilities hold this many columns.
inline constexpr int kColumnLimit = kMostColumns;

// "NUMBER OF COLUMNS = " and the value in width:0.
struct ColumnsLine {
  int width = 2;
  bool emptyLineFirst = false;
};

// Reads the source's number of columns as a 16-bit count, shows it as read (in width:0) on
// the screen and the printer and writes it, as read, to the new file.
HeaderValue CopyNumberOfColumns(ProgramSession& session, DataSource& source, NewDataFile& target, const ColumnsLine& line);
// The same for a number of columns already read.
void CopyNumberOfColumns(ProgramSession& session, const HeaderValue& columns, NewDataFile& target,
                         const ColumnsLine& line);

// A label, the column's number without width, " = " and the count in 5:0, e.g.
// "Number of items in column # 2 = " followed by "    5".
std::string ItemCountLine(std::string_view label, int column, real count);

// Ends the run when a source cannot be used: the bell and `line` on the screen, the line on
// the printer, the new file (which would hold nothing of value) removed, and the program
// ended with Failure::SourceRefused and the line as its report. The sources stay untouched.
[[noreturn]] void RefuseSource(ProgramSession& session, NewDataFile& newFile, std::string_view line);

// RefuseSource with `line` when the number of columns exceeds kColumnLimit.
void RefuseColumnsAboveLimit(ProgramSession& session, const HeaderValue& columns, NewDataFile& newFile,
                             std::string_view line);

}  // namespace korvo
