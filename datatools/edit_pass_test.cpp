#include "datatools/edit_pass.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "common/system/ending.h"
#include "common/testing/memory_bytes.h"
#include "common/testing/edit_bench.h"
#include "common/testing/file_size_limit.h"

namespace korvo {
namespace {

using testbench::DataLines;
using testbench::Answers;
using testbench::CrLfLines;
using Rows = std::vector<std::string>;

constexpr std::string_view kRule[] = {"In order"};

// Short texts, so that the tests see the pass rather than a program's wording.
EditTexts TextsOf(EditKind kind) {
  return {
      .kind = kind,
      .report = {.question = "Print?", .heading = "HEADING", .retry = {.lines = {"Printer"}}},
      .sourcePrompt = "Source: ",
      .sourceVariant = {.lineAfterMessage = "Enter", .printedNamePrefix = "SOURCE ", .printNameOnceOpened = true},
      .newFile = {.prompt = "New: ", .overwriteQuestion = "Overwrite?", .printedNamePrefix = "NEW "},
      .orderRuleLines = kRule,
      .columnsLine = {},
      .columnsAboveLimit = "Too many columns",
      .countDivider = "",
      .countLabel = "Count # ",
      .emptyLineAfterCount = false,
      .editCountEntry = {.prompt = "Edit # ", .error = "Bad"},
      .printedCountLabel = "COUNT #",
      .printedEditCountLabel = "EDIT # ",
      .aboveCountLabel = "Items in # ",
      .clearBeforeColumn = false,
      .columnLabel = "Column ",
      .printedColumnLabel = "COLUMN ",
      .clearBeforeItem = false,
      .itemEntry = {.prompt = "Item = ", .error = "Bad"},
      .printedItemLabel = "ITEM ",
      .correction = {.value = {.prompt = "Value = ", .error = "Bad"}, .printedLabel = "VALUE "},
      .orderFailure = {.firstLine = "Out of order", .secondLine = "Start again", .wait = "Enter"},
  };
}

struct PassBench : testbench::EditBench {
  int Edit(EditKind kind, const std::string& source, const std::string& answers) {
    return EditBench::Edit(PassOf(kind), source, answers);
  }
  int EditWritten(EditKind kind, const std::string& source, const std::string& answers) {
    return EditBench::EditWritten(PassOf(kind), source, answers);
  }
  static Program PassOf(EditKind kind) {
    return [texts = TextsOf(kind)](ProgramSession& s) { RunEdit(s, texts); };
  }
};

TEST(RunEdit, TheNewFilesCountsMatchItsValuesForBothKinds) {
  struct Case {
    const char* name;
    EditKind kind;
    std::string source;
    std::string answers;
    std::string copy;
  };
  const std::string twoColumns = DataLines({3, 2, 3, 2, 1, 2, 3, 4, 5});
  const std::vector<Case> cases = {
      {"corrections in both columns", EditKind::Correct, twoColumns, Answers({"1", "2", "3", "30", "1", "40", "2", "50"}),
       DataLines({3, 2, 3, 2, 1, 2, 30, 40, 50})},
      {"deletions in both columns", EditKind::Delete, twoColumns, Answers({"1", "1", "3", "2"}),
       DataLines({3, 2, 2, 1, 1, 2, 4})},
      // A negative count holds no values; only none can be edited in it.
      {"a negative count corrected", EditKind::Correct, DataLines({3, 2, -2, 1, 9}), Answers({"0", "1", "1", "8"}),
       DataLines({3, 2, -2, 1, 8})},
      {"a negative count deleted", EditKind::Delete, DataLines({3, 2, -2, 1, 9}), Answers({"0", "1", "1"}),
       DataLines({3, 2, -2, 0})},
      {"a negative number of columns has no columns", EditKind::Delete, DataLines({1, -1, 5}), "",
       DataLines({1, -1})},
  };
  for (const Case& c : cases) {
    PassBench bench;
    ASSERT_EQ(bench.Edit(c.kind, c.source, c.answers), 0) << c.name << ": " << bench.report;
    EXPECT_EQ(bench.drive.Read("NEW.DAT"), c.copy) << c.name;
  }
}

TEST(RunEdit, TheLastPositionOfTheLongestColumn) {
  // 32767 items, all missing from the source: the position after the last one is past the
  // 16-bit range.
  PassBench bench;
  ASSERT_EQ(bench.Edit(EditKind::Correct, DataLines({1, 1, 32767}), Answers({"1", "32767", "7"})), 0) << bench.report;
  const std::string copy = bench.drive.Read("NEW.DAT");
  ASSERT_EQ(copy.size(), 19u * (3 + 32767));
  EXPECT_EQ(copy.substr(19 * 3, 19), DataForm(0) + "\r\n");
  EXPECT_EQ(copy.substr(copy.size() - 19), DataForm(7) + "\r\n");
}

TEST(RunEdit, ANegativeNumberToCorrectIsNoneButToDeleteIsRefused) {
  PassBench correct;
  EXPECT_EQ(correct.Edit(EditKind::Correct, DataLines({1, 1, 2, 5, 6}), Answers({"-1"})), 0) << correct.report;
  EXPECT_EQ(correct.keys.bells, 0);
  PassBench remove;
  EXPECT_EQ(remove.Edit(EditKind::Delete, DataLines({1, 1, 2, 5, 6}), Answers({"-1"})), testbench::kStillWaiting);
  EXPECT_EQ(remove.WrittenRows(), (Rows{"", "In order", "NUMBER OF COLUMNS =  1", "", "Count # 1 =     2",
                                        "Edit # 1 = -1", "Items in # 1 is 2", "Edit # 1 ="}));
  EXPECT_EQ(remove.keys.bells, 1);
}

TEST(RunEdit, TheOrderFailureRemovesTheNewFileForBothKinds) {
  for (EditKind kind : {EditKind::Correct, EditKind::Delete}) {
    const std::string values = kind == EditKind::Correct ? Answers({"4", "40", "2", ""}) : Answers({"4", "2", ""});
    PassBench bench;
    EXPECT_EQ(bench.Edit(kind, DataLines({1, 1, 5, 1, 2, 3, 4, 5}), Answers({"2"}) + values),
              ExitCodeOf(Failure::EditsOutOfOrder));
    EXPECT_EQ(bench.drive.Names(), Rows{"SRC.DAT"});
    EXPECT_EQ(bench.report, ReportOf(Failure::EditsOutOfOrder));
  }
  // A caller can tell that no new file came out.
  for (const Failure other : {Failure::Break, Failure::TerminalUnusable, Failure::InvalidNumber, Failure::FileOperation,
                              Failure::PrinterFailed, Failure::SourceRefused, Failure::Unexpected}) {
    EXPECT_NE(ExitCodeOf(other), ExitCodeOf(Failure::EditsOutOfOrder));
  }
  EXPECT_NE(ExitCodeOf(Failure::EditsOutOfOrder), 0);
}

TEST(RunEdit, TheSourcesNameIsRefusedForTheNewFileInAnyCase) {
  PassBench bench;
  bench.drive.Write("SRC.DAT", DataLines({1, 1, 1, 5}));
  const EditTexts texts = TextsOf(EditKind::Correct);
  EXPECT_EQ(bench.Run([&](ProgramSession& s) { RunEdit(s, texts); }, Answers({"n", "SRC.DAT", "src.dat", "NEW.DAT", "0"})), 0)
      << bench.report;
  EXPECT_EQ(bench.drive.Read("SRC.DAT"), DataLines({1, 1, 1, 5}));
  EXPECT_EQ(bench.drive.Read("NEW.DAT"), DataLines({1, 1, 1, 5}));
  EXPECT_EQ(bench.keys.bells, 1);
}

TEST(RunEdit, MoreThan500ColumnsAreRefusedAndTheNewFileRemoved) {
  PassBench bench;
  EXPECT_EQ(bench.Edit(EditKind::Delete, DataLines({4, 501, 1, 1}), ""), ExitCodeOf(Failure::SourceRefused));
  EXPECT_EQ(bench.WrittenRows(), (Rows{"", "In order", "NUMBER OF COLUMNS = 501", "Too many columns"}));
  EXPECT_EQ(bench.drive.Names(), Rows{"SRC.DAT"});
}

TEST(RunEdit, AFailedWriteEndsTheRunWithTheReport) {
  PassBench bench;
  const std::string source = DataLines({1, 1, 3, 1, 2, 3});
  bench.drive.Write("SRC.DAT", source);
  int exitCode = 0;
  {
    const testbench::ScopedFileSizeLimit limit(4 * 19);
    ASSERT_TRUE(limit.IsSet());
    exitCode = bench.EditWritten(EditKind::Correct, source, Answers({"1", "2", "20"}));
  }
  EXPECT_EQ(exitCode, ExitCodeOf(Failure::FileOperation));
  EXPECT_NE(bench.report.find("writing NEW.DAT"), std::string::npos) << bench.report;
  EXPECT_EQ(bench.drive.Names(), Rows{"SRC.DAT"});
}

TEST(RunEdit, AnInvalidNumberInTheSourceEndsTheRunWithoutTheNewFile) {
  PassBench bench;
  EXPECT_EQ(bench.Edit(EditKind::Delete, CrLfLines({"1", "1", "3", "1", "2,5", "3"}), Answers({"0"})),
            ExitCodeOf(Failure::InvalidNumber));
  EXPECT_EQ(bench.drive.Names(), Rows{"SRC.DAT"});
}

// The file that the new one was to replace stays as it was.
TEST(RunEdit, CtrlBreakLeavesTheFileOfTheNewName) {
  PassBench bench;
  bench.drive.Write("NEW.DAT", "old\r\n");
  EXPECT_EQ(bench.Edit(EditKind::Correct, DataLines({1, 1, 3, 1, 2, 3}), Answers({"y", "1", "2"}) + "\x03"),
            ExitCodeOf(Failure::Break));
  EXPECT_EQ(bench.drive.Names(), (Rows{"NEW.DAT", "SRC.DAT"}));
  EXPECT_EQ(bench.drive.Read("NEW.DAT"), "old\r\n");
}

}  // namespace
}  // namespace korvo
