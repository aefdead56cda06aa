/*
 * Runs the column merge on a bench with its own console, printer and drive, typing the dialogue as
 * one string of keys and then checking the exit code, window rows, paper and files. The fixture
 * puts FIVE.DAT and THREE.DAT on the drive; tests that compare several dialogues make a new
 * ProgramBench for each. A script that runs out early gives kStillWaiting, so a test can stop at a
 * chosen prompt and look at the window. Expected final files hold the kind code, the number of
 * columns, one count per column, then the columns one after the other. Runs that fail or are
 * broken off must leave the drive's files as they were.
 */
#include "datatools/datamerge/datamerge.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "common/datafile/datafile.h"
#include "common/system/ending.h"
#include "common/system/signal_notes.h"
#include "common/testing/memory_bytes.h"
#include "common/testing/program_bench.h"
#include "common/dialogue/title_screen.h"
#include "common/testing/file_size_limit.h"

namespace korvo {
namespace {

using testbench::DataLines;
using testbench::Answers;
using testbench::CrLfLines;
using testbench::RowText;
using Rows = std::vector<std::string>;
using Names = std::vector<std::string>;

// A row as the screen shows it, without its trailing blanks.
std::string Trimmed(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// The lines are kind code 1, one column, a count of 5, then five values. The item 4e1 is read as
// 40 and is expected as 40 in the final files.
const std::string kFive = CrLfLines({"1", "1", "5", "1.5", "2", "-3", "4e1", "5"});
const std::string kThree = CrLfLines({"1", "1", "3", "10", "20", "30"});

// GoogleTest builds the fixture anew for each test, so both sources are back in place whatever an
// earlier test wrote.
struct DatamergeTest : ::testing::Test, testbench::ProgramBench {
  DatamergeTest() {
    drive.Write("FIVE.DAT", kFive);
    drive.Write("THREE.DAT", kThree);
  }
  // Hides the bench's own Run so that a test gives only the keys. The result is the program's exit
  // code, or kStillWaiting if the keys run out first.
  int Run(const std::string& script) { return ProgramBench::Run(RunDatamerge, script); }
  // The whole dialogue without a printout: the final file's name, the sources.
  int Merge(const std::string& final, const std::vector<std::string>& sources) {
    // The number of sources is taken from the list, so the program asks for exactly as many names
    // as follow. Two sources give the answers n, the final name, 2, then each name with its Enter.
    std::string script = Answers({"n", final, std::to_string(sources.size())});
    for (const std::string& source : sources) script += source + "\r";
    return Run(script);
  }
};

// The colours are set before the run and must survive it, because the merge starts its screen with
// ScreenColors{}. With no keys at all the program stops at its first question, while the whole
// title screen is still in view.
TEST_F(DatamergeTest, TitleScreenInTheColorsTheTerminalHas) {
  SetTextBackground(console, 0);
  SetTextColor(console, 2);
  EXPECT_EQ(Run(""), testbench::kStillWaiting);
  EXPECT_EQ(testbench::RowsOf(ScreenOf(console), {1, 1, kScreenColumns, kScreenRows}), (std::vector<std::string>{
      " ╔════════════════════════════════════════════════════════════════════════════╗",
      " ║                  Veltra Scientific Co. - Data File Merge                   ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║ Do you want a printout? (Y/N)                                              ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║  ┌──────────────────────────────────────────────────────────────────────┐  ║",
      " ║  │The merge facility merges files of single column data into a file of  │  ║",
      " ║  │up to Ten columns. The original or source files remain unchanged.     │  ║",
      " ║  └──────────────────────────────────────────────────────────────────────┘  ║",
      " ║                                                                            ║",
      " ╚════════════════════════════════════════════════════════════════════════════╝",
      "",
  }));
  // The points sampled are the frame's corner, the title, the help box's edge, an empty place
  // inside the window and the last cell of the screen, outside the frame.
  for (const auto& [column, row] : {std::pair{2, 1}, {21, 2}, {5, 20}, {40, 10}, {80, 25}}) {
    EXPECT_EQ(ScreenOf(console).At(column, row).textColor, 2) << column << "," << row;
    EXPECT_EQ(ScreenOf(console).At(column, row).background, 0) << column << "," << row;
  }
  EXPECT_EQ(console.window.left, 4);
  EXPECT_EQ(console.window.top, 4);
  EXPECT_EQ(console.window.right, 75);
  EXPECT_EQ(console.window.bottom, 15);
  EXPECT_EQ(WrittenRows(), (Rows{"", "Do you want a printout? (Y/N)"}));
  // The window starts at row 4 and the program ends one line before asking, so the question's
  // first letter stands at column 4, row 5.
  EXPECT_EQ(ScreenOf(console).At(4, 5), (Cell{U'D', 2, 0}));
}

TEST_F(DatamergeTest, TwoSourcesWithAPrintout) {
  EXPECT_EQ(Run(Answers({"y", "MERGED.DAT", "2", "FIVE.DAT", "THREE.DAT"})), 0) << report;
  EXPECT_EQ(WrittenRows(), (Rows{"", "Do you want a printout? (Y/N)y", "",
                                 "Enter the name to assign to the FINAL file: MERGED.DAT", "",
                                 "Number of single column files to merge (UP TO 10) = 2", "",
                                 "Enter the name of the source file 1 to merge: FIVE.DAT", "",
                                 "Enter the name of the source file 2 to merge: THREE.DAT"}));
  EXPECT_EQ(printer.paper,
            "Veltra data column merge\r\n"
            "NAME OF FINAL FILE: MERGED.DAT\r\n"
            "NUMBER OF COLUMNS TO MERGE (UP TO 10) = 2\r\n"
            "NAME OF FILE 1 TO MERGE: FIVE.DAT\r\n"
            "NAME OF FILE 2 TO MERGE: THREE.DAT\r\n");
  // Two columns give kind code 3 and the number 2; the counts 5 and 3 follow, then five values of
  // FIVE.DAT and three of THREE.DAT.
  EXPECT_EQ(drive.Read("MERGED.DAT"), DataLines({3, 2, 5, 3, 1.5, 2, -3, 40, 5, 10, 20, 30}));
  EXPECT_EQ(drive.Read("FIVE.DAT"), kFive);
  EXPECT_EQ(drive.Read("THREE.DAT"), kThree);
  // The full list of names also shows that no working file is left beside the final one.
  EXPECT_EQ(drive.Names(), (Rows{"FIVE.DAT", "MERGED.DAT", "THREE.DAT"}));
}

TEST_F(DatamergeTest, TheFinalFileByteForByte) {
  // A count of 4.6 is rounded to 5 for copying but written as 4.6, so the values 1 to 5 are copied
  // and 99 is left behind.
  drive.Write("ROUNDED.DAT", CrLfLines({"1", "1", "4.6", "1", "2", "3", "4", "5", "99"}));
  // The count promises four values and the file holds two; the copy still writes four, filling up
  // with zeros, so the next column starts where the counts say it does.
  drive.Write("SHORT.DAT", CrLfLines({"1", "1", "4", "7", "8"}));
  // Two columns with the counts 2 and 3: the second count has to be passed over, or 3 would be
  // copied as the first value. Only 1 and 2 belong to the first column.
  drive.Write("TWOCOL.DAT", CrLfLines({"3", "2", "2", "3", "1", "2", "100", "200", "300"}));
  // 3.4 columns are rounded to 3, so the counts 1, 2 and 2 are read and the one value copied is 6.
  // Rounding up to 4 would take the 6 for a count and copy a 0.
  drive.Write("THREECOL.DAT", CrLfLines({"4", "3.4", "1", "2", "2", "6", "0", "0", "0", "0"}));
  struct Case {
    const char* what;
    std::vector<std::string> sources;
    std::vector<real> lines;
  };
  const std::vector<Case> cases = {
      {"one source", {"THREE.DAT"}, {1, 1, 3, 10, 20, 30}},
      {"three sources", {"THREE.DAT", "FIVE.DAT", "THREE.DAT"},
       {4, 3, 3, 5, 3, 10, 20, 30, 1.5, 2, -3, 40, 5, 10, 20, 30}},
      {"a count of 4.6 written as read, 5 values", {"ROUNDED.DAT"}, {1, 1, 4.6, 1, 2, 3, 4, 5}},
      {"the same name twice", {"THREE.DAT", "three.dat"}, {3, 2, 3, 3, 10, 20, 30, 10, 20, 30}},
      {"a short source copied with zeros", {"SHORT.DAT", "THREE.DAT"}, {3, 2, 4, 3, 7, 8, 0, 0, 10, 20, 30}},
      {"the first column of two", {"TWOCOL.DAT", "THREE.DAT"}, {3, 2, 2, 3, 1, 2, 10, 20, 30}},
      {"a number of columns rounded", {"THREECOL.DAT"}, {1, 1, 1, 6}},
  };
  for (const auto& c : cases) {
    // Each case gets its own drive with copies of the sources. On a shared one OUT.DAT would exist
    // from the second case on, and the overwrite question would take the first source's name as
    // its answer.
    ProgramBench bench;
    for (const std::string& name : drive.Names()) bench.drive.Write(name, drive.Read(name));
    std::string script = Answers({"n", "OUT.DAT", std::to_string(c.sources.size())});
    for (const std::string& source : c.sources) script += source + "\r";
    EXPECT_EQ(bench.Run(RunDatamerge, script), 0) << c.what << ": " << bench.report;
    EXPECT_EQ(bench.drive.Read("OUT.DAT"), DataLines(c.lines)) << c.what;
    for (const std::string& name : drive.Names()) EXPECT_EQ(bench.drive.Read(name), drive.Read(name)) << c.what;
  }
}

// anova reads a file in the column layout: the kind code, the number of columns, each
// column's count, then the columns one after the other. Read that way, the final file gives
// back each source's column.
TEST_F(DatamergeTest, TheFinalFileReadsBackInTheColumnLayout) {
  ASSERT_EQ(Merge("GROUPS.DAT", {"FIVE.DAT", "THREE.DAT", "FIVE.DAT"}), 0) << report;
  std::vector<std::vector<real>> columns;
  // The second run, on the same bench, has a small reading program in place of the merge; its one
  // answer is the name of the file just made.
  ASSERT_EQ(ProgramBench::Run(
                [&](Session& session) {
                  DataSource file = OpenDataFile(session, "", OpenVariant{});
                  EXPECT_EQ(ReadDataValue(file), 4);
                  // The number of columns, 3 here, sets the size of the list, and the loop then
                  // reads one count into each place. All counts must be read before the first
                  // value.
                  std::vector<int> counts(ReadDataCount(file));
                  for (int& count : counts) count = ReadDataCount(file);
                  for (int count : counts) {
                    columns.emplace_back();
                    for (int i = 0; i < count; ++i) columns.back().push_back(ReadDataValue(file));
                  }
                  // Reading past the end yields 0 rather than a failure, so the 0 alone could be a
                  // stored value; physicalEnd on the next line settles it.
                  EXPECT_EQ(ReadDataValue(file), 0);  // nothing after the last column
                  EXPECT_TRUE(file.reader.physicalEnd);
                },
                Answers({"GROUPS.DAT"})),
            0);
  const std::vector<real> five = {1.5, 2, -3, 40, 5};
  const std::vector<real> three = {10, 20, 30};
  EXPECT_EQ(columns, (std::vector<std::vector<real>>{five, three, five}));
}

// The entries cover text, both sides of the range 1 to 10, a decimal form, an empty answer,
// hexadecimal $B, which is 11, and 40000, which is more than a 16-bit integer holds.
TEST_F(DatamergeTest, ANumberOfSourcesOutsideOneToTenIsAskedAgain) {
  const std::string prompt = "Number of single column files to merge (UP TO 10) = ";
  const std::string error = "That was not a valid integer - please re-enter";
  for (const char* entry : {"abc", "0", "11", "-1", "7.0", "", "$B", "40000"}) {
    ProgramBench bench;
    EXPECT_EQ(bench.Run(RunDatamerge, Answers({"n", "OUT.DAT", entry})), testbench::kStillWaiting) << entry;
    // The rows carry no trailing blanks, so the expected prompt is trimmed too; with the empty
    // entry even the first prompt would otherwise end in one.
    EXPECT_EQ(bench.WrittenRows(), (Rows{"", "Do you want a printout? (Y/N)n", "",
                                         "Enter the name to assign to the FINAL file: OUT.DAT", "",
                                         Trimmed(prompt + entry), error, Trimmed(prompt)}))
        << entry;
    EXPECT_EQ(bench.keys.bells, 1) << entry;
    EXPECT_EQ(bench.drive.Names(), Names{}) << "the final file before its first value: " << entry;
  }
  // After three refusals $A is taken as ten, the upper bound, and ten source names follow. The
  // refused entries cost one bell each and leave nothing in the file.
  EXPECT_EQ(Run(Answers({"n", "OUT.DAT", "abc", "0", "11", "$A", "THREE.DAT", "THREE.DAT", "THREE.DAT", "THREE.DAT",
                         "THREE.DAT", "THREE.DAT", "THREE.DAT", "THREE.DAT", "THREE.DAT", "THREE.DAT"})),
            0)
      << report;
  EXPECT_EQ(keys.bells, 3);
  // Ten columns have kind code 4. With ten counts of 3 and ten times three values the file has 2 +
  // 10 + 30 = 42 lines.
  std::vector<real> lines = {4, 10};
  for (int i = 0; i < 10; ++i) lines.push_back(3);
  for (int i = 0; i < 10; ++i) lines.insert(lines.end(), {10, 20, 30});
  EXPECT_EQ(drive.Read("OUT.DAT"), DataLines(lines));
}

TEST_F(DatamergeTest, AnExistingFinalFileIsOverwrittenOnlyOnYes) {
  const std::string old = CrLfLines({"old"});
  drive.Write("OUT.DAT", old);
  // The name is typed in small letters and still finds OUT.DAT, so the question cannot be missed
  // through a difference in case.
  EXPECT_EQ(Run(Answers({"n", "out.dat"})), testbench::kStillWaiting);
  EXPECT_EQ(WrittenRows(), (Rows{"", "File already exists overwrite ? (Y/N)"}));
  // Any answer but yes clears the window and asks for a name again; the file is untouched.
  for (const char* refusal : {"n", "", "x", " y"}) {
    ProgramBench refused;
    refused.drive.Write("OUT.DAT", old);
    EXPECT_EQ(refused.Run(RunDatamerge, Answers({"n", "OUT.DAT", refusal})), testbench::kStillWaiting);
    EXPECT_EQ(refused.WrittenRows(), (Rows{"Enter the name to assign to the FINAL file:"})) << refusal;
    EXPECT_EQ(refused.drive.Read("OUT.DAT"), old) << refusal;
  }
  // After a refusal the same name may be given again and accepted with y; the answer n is not
  // remembered against it.
  EXPECT_EQ(Run(Answers({"n", "OUT.DAT", "n", "OUT.DAT", "y", "1", "THREE.DAT"})), 0) << report;
  EXPECT_EQ(drive.Read("OUT.DAT"), DataLines({1, 1, 3, 10, 20, 30}));
  EXPECT_EQ(WrittenRows(), (Rows{"", "Number of single column files to merge (UP TO 10) = 1", "",
                                 "Enter the name of the source file 1 to merge: THREE.DAT"}));
}

// The first run stops at the message, which has replaced the prompt in the window. The second
// answers it with an empty Enter and then gives a name that exists.
TEST_F(DatamergeTest, AMissingSourceShowsTheDatamergeVariantAndIsAskedAgain) {
  EXPECT_EQ(Run(Answers({"y", "OUT.DAT", "1", "NOPE.DAT"})), testbench::kStillWaiting);
  EXPECT_EQ(WrittenRows(), (Rows{"Can not find file NOPE.DAT", "Press ENTER to try again or ctrl+break to abort"}));
  EXPECT_EQ(keys.bells, 1);

  ProgramBench again;
  again.drive.Write("THREE.DAT", kThree);
  EXPECT_EQ(again.Run(RunDatamerge, Answers({"y", "OUT.DAT", "1", "NOPE.DAT", "", "THREE.DAT"})), 0) << again.report;
  EXPECT_EQ(again.WrittenRows(), (Rows{"Enter the name of the source file 1 to merge: THREE.DAT"}));
  // NOPE.DAT is not on the paper, because a source's name is printed only once its file has been
  // opened.
  EXPECT_EQ(again.printer.paper,
            "Veltra data column merge\r\nNAME OF FINAL FILE: OUT.DAT\r\n"
            "NUMBER OF COLUMNS TO MERGE (UP TO 10) = 1\r\nNAME OF FILE 1 TO MERGE: THREE.DAT\r\n");
  EXPECT_EQ(again.drive.Read("OUT.DAT"), DataLines({1, 1, 3, 10, 20, 30}));
}

// The file the final file replaces at the end is refused as well.
TEST_F(DatamergeTest, TheFinalFileIsRefusedAsASource) {
  drive.Write("OUT.DAT", kThree);
  // The new file is still being written when out.dat is named as its source. The refusal needs no
  // Enter of its own: the next answer is already the new name, and the prompt appears again below
  // the message.
  EXPECT_EQ(Run(Answers({"n", "OUT.DAT", "y", "1", "out.dat", "THREE.DAT"})), 0) << report;
  EXPECT_EQ(keys.bells, 1);
  EXPECT_EQ(WrittenRows(), (Rows{"",
                                 "Number of single column files to merge (UP TO 10) = 1", "",
                                 "Enter the name of the source file 1 to merge: out.dat", std::string(kNameOfANewFile),
                                 "Enter the name of the source file 1 to merge: THREE.DAT"}));
  EXPECT_EQ(drive.Read("OUT.DAT"), DataLines({1, 1, 3, 10, 20, 30}));
}

// The printer rejects one write only. The message goes below the question without clearing the
// window, and the program waits for Enter before it tries again.
TEST_F(DatamergeTest, APrinterThatRejectsTheHeadingIsRetried) {
  printer.rejectFirst = 1;
  EXPECT_EQ(Run(Answers({"y"})), testbench::kStillWaiting);
  EXPECT_EQ(WrittenRows(), (Rows{"", "Do you want a printout? (Y/N)y", "Printer error - correct printer",
                                 "and press ENTER to CONTINUE or ctrl+break to abort"}));
  EXPECT_EQ(keys.bells, 1);

  ProgramBench again;
  again.printer.rejectFirst = 1;
  EXPECT_EQ(again.Run(RunDatamerge, Answers({"y", ""})), testbench::kStillWaiting);
  EXPECT_EQ(again.WrittenRows(), (Rows{"", "Enter the name to assign to the FINAL file:"}));
  // The heading appears once: the rejected attempt left nothing on the paper, and the retry
  // printed the line in full.
  EXPECT_EQ(again.printer.paper, "Veltra data column merge\r\n");
}

TEST_F(DatamergeTest, AValueThatIsNoNumberEndsTheProgramWithoutTheFinalFile) {
  // The second value is written with the letter O in place of a zero. By the time it is read, the
  // header and the value 10 have already been passed to the final file.
  const std::string junk = CrLfLines({"1", "1", "3", "10", "2O", "30"});
  drive.Write("JUNK.DAT", junk);
  EXPECT_EQ(Merge("OUT.DAT", {"JUNK.DAT"}), ExitCodeOf(Failure::InvalidNumber));
  EXPECT_NE(report.find("JUNK.DAT"), std::string::npos) << report;
  EXPECT_EQ(drive.Names(), (Names{"FIVE.DAT", "JUNK.DAT", "THREE.DAT"}));
  EXPECT_EQ(drive.Read("JUNK.DAT"), junk);
}

TEST_F(DatamergeTest, AFullDiskEndsTheProgramAndLeavesTheFilesAlone) {
  drive.Write("OUT.DAT", kFive);
  // Declared outside the block so that the exit code outlives the limit, which is lifted before
  // the files are read back.
  int exitCode = 0;
  {
    // The limit of 95 bytes is set after the sources are written and lets the final file begin but
    // not hold all of its twelve lines.
    const testbench::ScopedFileSizeLimit limit(5 * 19);
    ASSERT_TRUE(limit.IsSet());
    exitCode = Run(Answers({"n", "OUT.DAT", "y", "2", "FIVE.DAT", "THREE.DAT"}));
  }
  EXPECT_EQ(exitCode, ExitCodeOf(Failure::FileOperation));
  EXPECT_NE(report.find("writing OUT.DAT"), std::string::npos) << report;
  EXPECT_EQ(drive.Names(), (Names{"FIVE.DAT", "OUT.DAT", "THREE.DAT"}));
  // The answer y alone does not destroy the old file; it is replaced only when the new one is
  // complete, so a failed run keeps it.
  EXPECT_EQ(drive.Read("OUT.DAT"), kFive) << "the file the final file was to replace";
  EXPECT_EQ(drive.Read("FIVE.DAT"), kFive);
  EXPECT_EQ(drive.Read("THREE.DAT"), kThree);
}

TEST_F(DatamergeTest, CtrlBreakAtASourceNameLeavesNoFinalFile) {
  // The break comes in the middle of the second name, when the kind code and the number of columns
  // have already been given to the final file.
  EXPECT_EQ(Run(Answers({"n", "OUT.DAT", "2", "FIVE.DAT"}) + "THR\x03"), ExitCodeOf(Failure::Break));
  EXPECT_EQ(drive.Names(), (Names{"FIVE.DAT", "THREE.DAT"}));
  EXPECT_EQ(drive.Read("FIVE.DAT"), kFive);
}

// The copy reads and writes without a key or a screen write, so only its own look at the
// signal notes ends it. The source's last item is invalid: a copy that went on to the end
// would report it (exit 3) instead of the Ctrl+C.
TEST_F(DatamergeTest, CtrlBreakDuringTheCopyEndsItBeforeTheCopyIsDone) {
  // This is also the largest count a 16-bit integer holds. The loop below writes one item fewer,
  // and the invalid x makes up the full number.
  constexpr int kItems = 32767;  // many pieces of reading and writing
  std::string longSource = CrLfLines({"1", "1", std::to_string(kItems)});
  for (int item = 1; item < kItems; ++item) longSource += "1\r\n";
  longSource += "x\r\n";
  drive.Write("LONG.DAT", longSource);
  drive.Write("OUT.DAT", kThree);
  const std::string script = Answers({"n", "OUT.DAT", "y", "1", "LONG.DAT"});
  // Setting the note at a fixed key, rather than from a timer, makes sure that it is there before
  // the copy starts, however fast the machine is.
  keys.beforeKey = [&](std::size_t read) {
    if (read == script.size() - 1) NoteBreakSignal(SIGINT);  // before the last Enter
  };
  EXPECT_EQ(Run(script), ExitCodeOf(Failure::Break)) << report;
  // The note is set through a free function and not through the bench, so it is taken back here to
  // keep it from reaching a later test.
  TakeBreakNote();
  EXPECT_EQ(WrittenRows().back(), "^C");
  EXPECT_EQ(drive.Names(), (Names{"FIVE.DAT", "LONG.DAT", "OUT.DAT", "THREE.DAT"}));
  EXPECT_EQ(drive.Read("OUT.DAT"), kThree) << "the file the final file was to replace";
}

}  // namespace
}  // namespace korvo
