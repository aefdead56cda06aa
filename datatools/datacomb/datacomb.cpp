/*
 * Joins two data files column by column into a new one, the second source's items of a column
 * ahead of the first's. RunDatacomb takes the files from front to back in step: kind and number of
 * columns, then the item counts of all columns, then the values. The sources' reading positions
 * are the shared state, so each header value has to be read in its turn even where it is not used.
 * Unusable column numbers or counts end the run through RefuseSource or RefuseColumnsAboveLimit
 * while the header is being written, before any value is copied.
 */
#include "datatools/datacomb/datacomb.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/datafile/datafile.h"
#include "common/dialogue/dialogue.h"
#include "common/numbers/numbers.h"
#include "common/report/report.h"
#include "common/dialogue/title_screen.h"
#include "datatools/column_header.h"
#include "datatools/copy_in_step.h"

namespace korvo {
namespace {

constexpr std::array<std::string_view, 4> kHelp = {
    "The Veltra Data File Combination Module will combine two data files",
    "into a new third file. The two original or source files will remain",
    "intact and unchanged. File one column X is added to file two column",
    "X in the new third file.",
};

// The title is built at the first call and kept, so the reference returned stays valid for the
// rest of the program.
const TitleScreen& DatacombTitle() {
  static const TitleScreen title = [] {
    TitleScreen pieces = CommonFrame(2, 24);
    pieces.push_back({30, 3, "Veltra Scientific Co."});
    pieces.push_back({27, 4, "Data File Combination Module"});
    Append(pieces, HelpBox(7, 17, 67, kHelp));
    return pieces;
  }();
  return title;
}

constexpr Rect kWindow{6, 6, 65, 15};

const PrintedReport kReport{
    .question = "Do you want a printout? (Y/N)",
    .heading = "Veltra data column combination",
    .retry = {.clearFirst = false,
              .lines = {"Printer error - correct printer",
                        "press ENTER to continue or ctrl+break to return to menu"}},
};

// The refusals that end the run without the final file.
constexpr std::string_view kTooManyColumns = "The first source file has more than 500 columns";
constexpr std::string_view kColumnsDiffer = "The source files have different numbers of columns";
std::string NegativeCount(int column) {
  return "A source file has a negative number of items in column # " + FormatInteger(column);
}
std::string TooManyItems(int column) {
  return "Column # " + FormatInteger(column) + " would hold more than 32767 items";
}

struct Files {
  NewDataFile final;
  DataSource first;
  DataSource second;
};

// The counts of one column in each source; the second source's items come first.
struct ColumnCounts {
  std::int16_t second = 0;
  std::int16_t first = 0;
};

constexpr NewFileTexts kFinalFile{
    .prompt = "Enter the file name to call the FINAL data file: ",
    .overwriteQuestion = "File already exists overwrite ?(Y/N)",
    .printedNamePrefix = "Enter the file name to call the final data file: ",
};

// The printer line of a source is its prompt and its name.
DataSource OpenSource(ProgramSession& session, std::string_view prompt, const NewDataFile& final) {
  EndLine(session.console);
  const OpenVariant variant{.clearBeforeMessage = false,
                            .lineAfterMessage = "Press enter to try again or ctrl+break to abort",
                            .printedNamePrefix = prompt,
                            .printNameOnceOpened = true,
                            .pairsRefusal = open_variant::kHoldsPairs};
  return OpenDataFile(session, session.settings.drive, prompt, variant, {&final});
}

// The final file comes before the sources, since OpenSource hands it on to OpenDataFile with each
// of them. Both prompts may be answered with the same file: each opening gives a DataSource of its
// own, and the column is then joined to itself.
Files OpenFiles(ProgramSession& session) {
  EndLine(session.console);
  NewDataFile final = CreateDataFile(session, session.settings.drive, kFinalFile);
  DataSource first = OpenSource(session, "Enter the file name of the first source data file: ", final);
  DataSource second = OpenSource(session, "Enter the file name of the second source data file: ", final);
  return {std::move(final), std::move(first), std::move(second)};
}

// The first source's kind code and number of columns stand for the final file's. A second
// source of another number of columns would give a file that matches neither.
int CopyKindAndColumns(ProgramSession& session, Files& files) {
  // Read only to bring the second source on to its number of columns; its kind is dropped.
  ReadHeaderValue(files.second, HeaderPlace::kKind, 0, false);
  WriteHeaderValue(files.final, ReadHeaderValue(files.first, HeaderPlace::kKind, 0, false));
  const HeaderValue secondColumns = ReadHeaderValue(files.second, HeaderPlace::kColumns, 0, true);
  const HeaderValue columns = CopyNumberOfColumns(session, files.first, files.final, {});
  // Checked ahead of the comparison, so a first source with too many columns is reported as that
  // even when the second has a different number.
  RefuseColumnsAboveLimit(session, columns, files.final, kTooManyColumns);
  // From here on one number of columns serves for both sources and the final file, and the loops
  // in RunDatacomb rely on that.
  if (secondColumns.whole != columns.whole) RefuseSource(session, files.final, kColumnsDiffer);
  return WholeCount(columns);
}

// A negative count would make the written sum differ from the values copied, and a sum
// above 32767 could not be read back as a count.
void RefuseUnusableCounts(ProgramSession& session, Files& files, int column, const ColumnCounts& counts) {
  if (counts.second < 0 || counts.first < 0) RefuseSource(session, files.final, NegativeCount(column));
  // The 16-bit counts are added as int, so the sum itself cannot overflow: 20000 and 12768 give
  // 32768 and are refused, while 16000 and 16000 give 32000 and pass.
  if (counts.second + counts.first > INT16_MAX) RefuseSource(session, files.final, TooManyItems(column));
}

// Reads a column's count from both sources, shows them and writes their sum: 3 items in the second
// source and 2 in the first give a count of 5. The separate counts are returned because
// CombineColumn must know how many values to take from each source.
ColumnCounts CombineItemCounts(ProgramSession& session, Files& files, int column) {
  const HeaderValue second = ReadHeaderValue(files.second, HeaderPlace::kCount, column, true);
  WriteText(session.console, ItemCountLine("Number of items in file # ", column, second.asRead));
  EndLine(session.console);
  const HeaderValue first = ReadHeaderValue(files.first, HeaderPlace::kCount, column, true);
  // The wording follows the order of the items in the final column, not the order of the prompts:
  // "second file" stands with the count of the first source.
  WriteText(session.console, ItemCountLine("Number of items in second file # ", column, first.asRead));
  EndLine(session.console);
  const ColumnCounts counts{WholeCount(second), WholeCount(first)};
  // The screen has shown both counts by now, so a refused one can still be read there; the final
  // file and the printer get their lines only for usable counts.
  RefuseUnusableCounts(session, files, column, counts);
  WriteHeaderValue(files.final, GivenHeaderValue(HeaderPlace::kCount, column, counts.second + counts.first));
  PrintLine(session, ItemCountLine("Number of items in file #", column, second.asRead));
  PrintLine(session, ItemCountLine("Number of items in second file # ", column, first.asRead));
  return counts;
}

// The first source's items are numbered on from the second source's.
void CombineColumn(ProgramSession& session, Files& files, int column, const ColumnCounts& counts) {
  // With 3 items from the second source and 2 from the first, the first copy echoes positions 1 to
  // 3 and the second one 3 + 1 and 3 + 2. A count of 0 copies nothing, and the other source's
  // items then make up the whole column.
  WriteAndPrint(session, "File " + FormatInteger(column));
  ItemEchoLines line(session.console);
  CopyValues(files.second, files.final, counts.second,
             [&](int position, real value) { WriteAndPrintItem(session, line, position, value); });
  CopyValues(files.first, files.final, counts.first,
             [&](int position, real value) { WriteAndPrintItem(session, line, counts.second + position, value); });
}

}  // namespace

void RunDatacomb(ProgramSession& session) {
  StartProgramScreen(session.console, DatacombTitle(), kWindow);
  EndLine(session.console);
  // The printout is settled before OpenFiles, because the file names given there have printer
  // lines of their own.
  StartPrinterReport(session, kReport, session.settings.exactSignificance);
  Files files = OpenFiles(session);
  const int columns = CopyKindAndColumns(session, files);
  std::vector<ColumnCounts> counts;
  // The counts of all columns have to be through before the first value: they stand together ahead
  // of the values in the sources, and the final file is written in the same layout. They are kept
  // in `counts`, as the copying below needs them again.
  for (int column = 1; column <= columns; ++column) {
    counts.push_back(CombineItemCounts(session, files, column));
  }
  // Columns are numbered from 1 and `counts` from 0. The values of a column follow those of the
  // column before, so this order cannot change without reading the wrong values.
  for (int column = 1; column <= columns; ++column) CombineColumn(session, files, column, counts[column - 1]);
  CloseDataFile(files.final);
  CloseDataFile(files.first);
  CloseDataFile(files.second);
}

}  // namespace korvo
