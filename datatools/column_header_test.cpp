/*
 * Tests the copying of the column count and the refusal of a source inside a whole program run,
 * with the source on a temporary drive and the names of both files typed ahead. After the run the
 * tests look at what it left behind: the rows in the window, the printer's paper, the exit code
 * with its report, and the files on the drive.
 */
#include "datatools/column_header.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/system/ending.h"
#include "common/testing/program_bench.h"

namespace korvo {
namespace {

using testbench::Answers;
using testbench::CrLfLines;
using Rows = std::vector<std::string>;

// SOURCE.DAT opened and NEW.DAT created in a window of eight rows, then `step` on them.
struct HeaderBench : testbench::ProgramBench {
  explicit HeaderBench(const std::string& source) {
    drive.Write("SOURCE.DAT", source);
    SetWindow(console, 5, 5, 64, 12);
  }
  int RunOnFiles(const std::function<void(ProgramSession&, DataSource& source, NewDataFile& target)>& step,
                 bool print = false) {
    session.printFlag = print;
    return Run(
        [&](ProgramSession& s) {
          DataSource source = OpenDataFile(s, s.settings.drive, "Source: ", OpenVariant{});
          NewDataFile target = CreateDataFile(s, s.settings.drive, {"New: ", "Overwrite?"});
          // Clearing the prompts away leaves only the rows that the step itself writes for
          // WrittenRows to find.
          ClearWindow(s.console);
          step(s, source, target);
          // Reached only when the step returns; a refusal ends the run inside the step, and
          // RefuseSource deals with the new file itself.
          CloseDataFile(target);
          CloseDataFile(source);
        },
        Answers({"SOURCE.DAT", "NEW.DAT"}));
  }
};

TEST(CopyNumberOfColumns, ShowsPrintsAndWritesTheValueAsRead) {
  struct Case {
    ColumnsLine line;
    Rows rows;
  };
  const std::vector<Case> cases = {
      {{2, false}, {"NUMBER OF COLUMNS =  3"}},
      {{5, true}, {"", "NUMBER OF COLUMNS =     3"}},
  };
  for (const auto& [line, rows] : cases) {
    // The count 2.6 keeps the two forms apart, 2.6 as read and 3 as a whole number. The 9 after it
    // must not turn up in the new file.
    HeaderBench bench(CrLfLines({"2.6", "9"}));
    HeaderValue columns;
    ASSERT_EQ(bench.RunOnFiles([&](ProgramSession& s, DataSource& source, NewDataFile& target) {
      columns = CopyNumberOfColumns(s, source, target, line);
    }, true), 0) << bench.report;
    EXPECT_EQ(columns.asRead, 2.6);
    EXPECT_EQ(columns.whole, 3);
    EXPECT_EQ(bench.WrittenRows(), rows);
    // Only the last row is expected on paper, because the empty line before it goes to the screen
    // alone.
    EXPECT_EQ(bench.printer.paper, rows.back() + "\r\n");
    EXPECT_EQ(bench.drive.Read("NEW.DAT"), CrLfLines({" 2.6000000000E+00"}));
  }
}

TEST(ItemCountLine, NumbersTheColumnAndShowsTheCountInFiveColumns) {
  EXPECT_EQ(ItemCountLine("Number of items in column # ", 2, 4.6), "Number of items in column # 2 =     5");
  // Six digits do not fit the width of five: the number is shown whole and not cut.
  EXPECT_EQ(ItemCountLine("Number of items in file #", 12, 123456), "Number of items in file #12 = 123456");
  // A half goes away from zero: -2.5 gives -3, where rounding to even would give -2.
  EXPECT_EQ(ItemCountLine("X ", 1, -2.5), "X 1 =    -3");
}

TEST(RefuseColumnsAboveLimit, FiveHundredColumnsPassAndMoreEndTheRunWithoutTheNewFile) {
  // 500 is the last count to pass, 501 the first to be refused, and 32767 the largest that a
  // signed 16-bit count holds.
  for (const int columns : {500, 501, 32767}) {
    HeaderBench bench(CrLfLines({std::to_string(columns)}));
    const int exitCode = bench.RunOnFiles([](ProgramSession& s, DataSource& source, NewDataFile& target) {
      // With a value already written, the refusal has to remove a file that has been used and not
      // merely created.
      WriteDataValue(target, 1);
      RefuseColumnsAboveLimit(s, ReadHeaderValue(source, HeaderPlace::kColumns, 0, true), target, "More than 500 columns");
    }, true);
    if (columns <= kColumnLimit) {
      EXPECT_EQ(exitCode, 0) << bench.report;
      EXPECT_TRUE(bench.drive.Exists("NEW.DAT"));
      EXPECT_EQ(bench.printer.paper, "");
      continue;
    }
    EXPECT_EQ(exitCode, ExitCodeOf(Failure::SourceRefused)) << columns;
    EXPECT_EQ(bench.report, ReportOf(Failure::SourceRefused, "More than 500 columns"));
    EXPECT_EQ(bench.WrittenRows(), Rows{"More than 500 columns"});
    EXPECT_EQ(bench.keys.bells, 1);
    EXPECT_EQ(bench.printer.paper, "More than 500 columns\r\n");
    EXPECT_FALSE(bench.drive.Exists("NEW.DAT"));
    // The source must still hold the same bytes after the refusal.
    EXPECT_EQ(bench.drive.Read("SOURCE.DAT"), CrLfLines({std::to_string(columns)}));
  }
}

TEST(RefuseSource, HasAnExitCodeOfItsOwn) {
  const int refused = ExitCodeOf(Failure::SourceRefused);
  // A code shared with another failure would leave a caller unable to tell a refused source from
  // it.
  for (const Failure other : {Failure::Break, Failure::TerminalUnusable, Failure::InvalidNumber,
                              Failure::FileOperation, Failure::PrinterFailed, Failure::Unexpected}) {
    EXPECT_NE(ExitCodeOf(other), refused);
  }
  EXPECT_NE(refused, 0);
}

}  // namespace
}  // namespace korvo
