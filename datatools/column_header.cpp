/*
 * Passes the column count from a source to the new file while showing it, and ends the run when a
 * source is refused. A HeaderValue carries two forms of the count: asRead is what is shown and
 * written, whole is what the limit is checked against.
 */
#include "datatools/column_header.h"

#include "common/system/ending.h"
#include "common/numbers/numbers.h"
#include "common/report/report.h"

namespace korvo {

HeaderValue CopyNumberOfColumns(ProgramSession& session, DataSource& source, NewDataFile& target, const ColumnsLine& line) {
  const HeaderValue columns = ReadHeaderValue(source, HeaderPlace::kColumns, 0, true);
  CopyNumberOfColumns(session, columns, target, line);
  return columns;
}

void CopyNumberOfColumns(ProgramSession& session, const HeaderValue& columns, NewDataFile& target,
                         const ColumnsLine& line) {
  if (line.emptyLineFirst) EndLine(session.console);
  // A count of 2.6 is shown as " 3" in width 2, while the new file still receives 2.6.
  WriteAndPrint(session, "NUMBER OF COLUMNS = " + FormatFixed(columns.asRead, line.width, 0));
  WriteHeaderValue(target, columns);
}

std::string ItemCountLine(std::string_view label, int column, real count) {
  return std::string(label) + FormatInteger(column) + " = " + FormatFixed(count, 5, 0);
}

void RefuseSource(ProgramSession& session, NewDataFile& newFile, std::string_view line) {
  WriteText(session.console, kBell);
  WriteAndPrint(session, line);
  // The removal has to come before EndProgram, which does not return.
  DeleteDataFile(newFile);
  EndProgram(Failure::SourceRefused, std::string(line));
}

void RefuseColumnsAboveLimit(ProgramSession& session, const HeaderValue& columns, NewDataFile& newFile,
                             std::string_view line) {
  // A count equal to the limit still passes.
  if (columns.whole > kColumnLimit) RefuseSource(session, newFile, line);
}

}  // namespace korvo
