#include "datatools/datamerge/datamerge.h"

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

constexpr std::array<std::string_view, 2> kHelp = {
    "The merge facility merges files of single column data into a file of  ",
    "up to Ten columns. The original or source files remain unchanged.     ",
};

const TitleScreen& DatamergeTitle() {
  static const TitleScreen title = [] {
    TitleScreen pieces = CommonFrame(1, 24);
    pieces.push_back({21, 2, "Veltra Scientific Co. - Data File Merge"});
    Append(pieces, HelpBox(5, 19, 70, kHelp));
    return pieces;
  }();
  return title;
}

constexpr Rect kWindow{4, 4, 75, 15};

const PrintedReport kReport{
    .question = "Do you want a printout? (Y/N)",
    .heading = "Veltra data column merge",
    .retry = {.clearFirst = false,
              .lines = {"Printer error - correct printer",
                        "and press ENTER to CONTINUE or ctrl+break to abort"}},
};

constexpr std::string_view kNotAnInteger = "That was not a valid integer - please re-enter";
constexpr std::int16_t kMostSources = 10;

constexpr NewFileTexts kFinalFile{
    .prompt = "Enter the name to assign to the FINAL file: ",
    .overwriteQuestion = "File already exists overwrite ? (Y/N)",
    .printedNamePrefix = "NAME OF FINAL FILE: ",
};

// Without a source there is no kind code, and beyond ten the prompt's own bound is passed:
// such a number is refused like one that is not an integer.
std::int16_t ReadNumberOfSources(ProgramSession& session) {
  EndLine(session.console);
  const std::int16_t sources =
      ReadIntegerEntry(session.console, {"Number of single column files to merge (UP TO 10) = ", kNotAnInteger},
                       {1, kMostSources, kNotAnInteger});
  PrintLine(session, "NUMBER OF COLUMNS TO MERGE (UP TO 10) = " + FormatInteger(sources));
  return sources;
}

std::vector<DataSource> OpenSources(ProgramSession& session, int count, const NewDataFile& final) {
  std::vector<DataSource> sources;
  for (int i = 1; i <= count; ++i) {
    EndLine(session.console);
    const std::string prompt = "Enter the name of the source file " + FormatInteger(i) + " to merge: ";
    const std::string printed = "NAME OF FILE " + FormatInteger(i) + " TO MERGE: ";
    const OpenVariant variant{.lineAfterMessage = open_variant::kTryAgain,
                              .printedNamePrefix = printed,
                              .printNameOnceOpened = true,
                              .pairsRefusal = open_variant::kHoldsPairs};
    sources.push_back(OpenDataFile(session, session.settings.drive, prompt, variant, {&final}));
  }
  return sources;
}

// The kind code is not examined; the number of columns tells how many counts stand before
// the values. Every source's number of columns is read before any count, one header value
// at a time, so that a refused value ends the program where it always has.
std::vector<std::int16_t> ReadNumbersOfColumns(std::vector<DataSource>& sources) {
  std::vector<std::int16_t> columns;
  for (DataSource& source : sources) {
    ReadHeaderValue(source, HeaderPlace::kKind, 0, false);
    columns.push_back(WholeCount(ReadHeaderValue(source, HeaderPlace::kColumns, 0, true)));
  }
  return columns;
}

// Each source's first count goes to the final file as read. The counts of its further
// columns are passed over, so that what is copied next is its first column and nothing of
// its header.
std::vector<std::int16_t> WriteItemCounts(std::vector<DataSource>& sources,
                                          const std::vector<std::int16_t>& columns, NewDataFile& final) {
  std::vector<std::int16_t> counts;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const HeaderValue count = ReadHeaderValue(sources[i], HeaderPlace::kCount, 1, true);
    WriteHeaderValue(final, count);
    for (int further = 2; further <= columns[i]; ++further) ReadHeaderValue(sources[i], HeaderPlace::kCount, further, false);
    counts.push_back(WholeCount(count));
  }
  return counts;
}

void MergeColumns(std::vector<DataSource>& sources, NewDataFile& final) {
  const std::vector<std::int16_t> columns = ReadNumbersOfColumns(sources);
  const std::vector<std::int16_t> counts = WriteItemCounts(sources, columns, final);
  for (std::size_t i = 0; i < sources.size(); ++i) CopyValues(sources[i], final, counts[i]);
}

}  // namespace

void RunDatamerge(ProgramSession& session) {
  // The title screen in the colours the terminal has: no colour is set.
  StartScreen(session.console, DatamergeTitle(), kWindow, ScreenColors{});
  EndLine(session.console);
  StartPrinterReport(session, kReport, session.settings.exactSignificance);
  EndLine(session.console);
  NewDataFile final = CreateDataFile(session, session.settings.drive, kFinalFile);
  const std::int16_t count = ReadNumberOfSources(session);
  WriteHeaderValue(final, GivenHeaderValue(HeaderPlace::kKind, 0, KindCodeFor(count)));
  WriteHeaderValue(final, GivenHeaderValue(HeaderPlace::kColumns, 0, count));
  std::vector<DataSource> sources = OpenSources(session, count, final);
  MergeColumns(sources, final);
  for (DataSource& source : sources) CloseDataFile(source);
  CloseDataFile(final);
}

}  // namespace korvo
