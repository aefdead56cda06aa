/*
 * Tests data files from end to end: how numbers are written and read back, and how files are
 * opened, created and deleted. A test scripts keystrokes, hands Run a lambda or function that acts
 * as the whole program on a temporary drive, then compares the exit code, the window rows, the
 * bells, the report and the bytes left on the drive. Expected failures are exit codes from
 * ExitCodeOf, so one test can check both how a program ended and what it had written by then.
 * DataForm ties the halves together: its output is what the writer tests expect on disk and one of
 * the notations the reader accepts.
 */
#include "common/datafile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/ending.h"
#include "common/testing/program_bench.h"
#include "common/testing/temporary_drive.h"

namespace korvo {
namespace {

using testbench::CrLfLines;
using testbench::WindowRows;
using Rows = std::vector<std::string>;

// A program's surroundings: a drive, a scripted keyboard, a printer and a dialogue window
// of eight rows.
struct Bench : testbench::ProgramBench {
  explicit Bench(const std::string& script = "") : ProgramBench(script) {
    // Rows 5 to 12 make the eight rows that Padded assumes. A test that needs more sets its own
    // window and lists its rows in full.
    SetWindow(console, 5, 5, 64, 12);
  }
  Rows Window() const { return WindowRows(console); }
};

// Fills the expected rows up with empty strings, so a comparison also proves that the rest of the
// window is blank. A list longer than eight would be cut without notice.
Rows Padded(Rows rows) {
  rows.resize(8);
  return rows;
}

// --- The data form -------------------------------------------------------------------

TEST(DataForm, WritesSeventeenCharactersRoundedHalfUp) {
  // The width is sign, digit, point, ten decimals, E, exponent sign and two exponent digits: 17.
  // Rounding works on the magnitude, so the tie 1.23456789015 becomes 1.2345678902 with either
  // sign. When 9.99999999999 rounds to 10, the mantissa must shift back to 1 and the exponent rise
  // to 01. Negative zero has to print a blank, not a minus.
  const std::vector<std::pair<real, std::string>> cases = {
      {0, " 0.0000000000E+00"},
      {-0.0, " 0.0000000000E+00"},
      {0.001, " 1.0000000000E-03"},
      {-2.5, "-2.5000000000E+00"},
      {1234.5, " 1.2345000000E+03"},
      {3, " 3.0000000000E+00"},
      {9.99999999999, " 1.0000000000E+01"},  // the mantissa rounds up to 10
      {-0.000123456789012345, "-1.2345678901E-04"},
      {123456789015, " 1.2345678902E+11"},   // an exact tie goes up
      {-123456789015, "-1.2345678902E+11"},
      {1.7e38, " 1.7000000000E+38"},
      {2.9e-39, " 2.9000000000E-39"},
      {1e-40, " 0.0000000000E+00"},  // below the range of real
  };
  for (const auto& [value, form] : cases) {
    EXPECT_EQ(DataForm(value), form) << value;
    EXPECT_EQ(DataForm(value).size(), 17u);
  }
}

TEST(WriteDataValue, WritesEveryLineAsNineteenBytes) {
  Bench bench("NEW.DAT\r");
  const std::vector<real> values = {3, -2.5, 0, 1e-3, 1234.5};
  ASSERT_EQ(bench.Run([&](Session& session) {
    DataFile file = CreateDataFile(session, "New file: ", "File already exists overwrite ? (Y/N)");
    for (real value : values) WriteDataValue(file, value);
    CloseDataFile(file);
  }), 0);
  const std::string bytes = bench.drive.Read("NEW.DAT");
  ASSERT_EQ(bytes.size(), 19 * values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    // A line is the 17 characters plus CR and LF, so value i starts at byte 19 * i; value 2, for
    // example, at byte 38.
    EXPECT_EQ(bytes.substr(19 * i, 19), DataForm(values[i]) + "\r\n");
  }
}

// The writer has to refuse whatever the reader would reject, or a program could produce a file
// that it cannot load again. The value written before the refusal must still be on disk, with no
// partial line after it.
TEST(WriteDataValue, RefusesAValueNoReaderWouldTakeBack) {
  for (const real value : {1e39, -3.4e38, std::numeric_limits<real>::infinity(),
                           std::numeric_limits<real>::quiet_NaN()}) {
    Bench bench("NEW.DAT\r");
    EXPECT_EQ(bench.Run([&](Session& session) {
      DataFile file = CreateDataFile(session, "New file: ", "?");
      WriteDataValue(file, 1);
      WriteDataValue(file, value);
    }), ExitCodeOf(Failure::InvalidNumber)) << value;
    EXPECT_NE(bench.report.find("NEW.DAT"), std::string::npos) << bench.report;
    EXPECT_EQ(bench.drive.Read("NEW.DAT"), CrLfLines({" 1.0000000000E+00"}));
  }
}

// --- Reading values ------------------------------------------------------------------

// Reads `count` values from a file holding `bytes` through the whole open step.
struct ReadOutcome {
  int exitCode;
  std::vector<real> values;
  std::string report;
};

// Runs one program that opens IN.DAT and calls `read` exactly `count` times. The outcome is filled
// by reference, so when a read ends the program early, the values taken before it are still there
// to compare.
ReadOutcome ReadValues(const std::string& bytes, int count, real (*read)(DataFile&) = ReadDataValue) {
  Bench bench("IN.DAT\r");
  bench.drive.Write("IN.DAT", bytes);
  ReadOutcome outcome;
  outcome.exitCode = bench.Run([&](Session& session) {
    DataFile file = OpenDataFile(session, "File: ", OpenVariant{});
    for (int i = 0; i < count; ++i) outcome.values.push_back(read(file));
    CloseDataFile(file);
  });
  outcome.report = bench.report;
  return outcome;
}

// Gives ReadDataCount the signature that ReadValues expects and turns the count into a real, so
// both readers share one outcome type.
real ReadCount(DataFile& file) { return ReadDataCount(file); }

TEST(ReadDataValue, TakesWhatTheFormatAllows) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<real> values;
  };
  // The number of expected values sets the number of reads, so trailing zeros show that reading
  // past the end yields 0 and does not fail. The string starting with a NUL needs its length of 7,
  // since a plain literal would end at once. The literals after \x1a are split because a following
  // digit would join the hex escape. In the 64-character case, "2." and 62 zeros fill the limit
  // exactly; "junk" would otherwise touch the number and make it invalid, as in "12a".
  const std::vector<Case> cases = {
      {"any decimal notation", CrLfLines({"12", "-0.5", "1e3", "2.50E+01", ".5", "+7."}),
       {12, -0.5, 1000, 25, 0.5, 7}},
      {"the data form", CrLfLines({" 1.2000000000E+01", "-5.0000000000E-01"}), {12, -0.5}},
      {"empty lines, leading blanks and tabs", "\r\n\r\n   7\r\n\t\t8\r\n\r\n9", {7, 8, 9}},
      {"control characters are blanks", std::string("\0\x01\x1f 4\r\n", 7), {4}},
      {"the rest of the line ignored", CrLfLines({"5 apples and 3,4", "6\tsix"}), {5, 6}},
      {"lines ended by LF alone", "1\n2\n\n3\n", {1, 2, 3}},
      {"the end-of-file mark ends the data", "1\r\n2\r\n\x1a" "3\r\n", {1, 2, 0, 0}},
      {"a mark right after a number", "4\x1a" "5\r\n", {4, 0}},
      {"a file shorter than its header", CrLfLines({"1", "1", "3", "10"}), {1, 1, 3, 10, 0, 0, 0}},
      {"an empty file", "", {0, 0}},
      {"only the first 64 characters count", "2." + std::string(62, '0') + "junk\r\n7\r\n", {2, 7}},
      {"below the range of real", CrLfLines({"1e-45", "-2.8e-39"}), {0, 0}},
  };
  for (const auto& c : cases) {
    const ReadOutcome outcome = ReadValues(c.bytes, static_cast<int>(c.values.size()));
    EXPECT_EQ(outcome.exitCode, 0) << c.what << ": " << outcome.report;
    EXPECT_EQ(outcome.values, c.values) << c.what;
  }
}

TEST(ReadDataValue, EndsTheProgramAtAValueThatIsNoNumber) {
  // A number ends at a blank, not at a comma or letter: "5 apples" reads as 5, while "5,3" fails
  // as a whole. The last three have valid notation but lie outside the range; 1.7000001e38 is just
  // above the 1.7e38 that DataForm still writes.
  for (const std::string number : {"5,3", "abc", "12a", "1e", "--1", "1.7000001e38", "-2e38", "1.5e99999"}) {
    const ReadOutcome outcome = ReadValues(CrLfLines({"1", number, "2"}), 3);
    EXPECT_EQ(outcome.exitCode, ExitCodeOf(Failure::InvalidNumber)) << number;
    // Only the 1 before the bad line arrives; the program ends there, so the 2 after it is not
    // read.
    EXPECT_EQ(outcome.values, std::vector<real>{1}) << number;
    EXPECT_NE(outcome.report.find("invalid numeric format"), std::string::npos) << outcome.report;
    EXPECT_NE(outcome.report.find("\"" + number + "\" in file IN.DAT"), std::string::npos) << outcome.report;
  }
}

TEST(ReadDataCount, RoundsHalvesAwayFromZero) {
  // The range check applies to the rounded count: 32767.4 passes because it becomes 32767. The
  // last value is the lowest 16-bit count.
  const std::string counts = CrLfLines({"2.5", "2.4", "-2.5", "3", "32767.4", "-32768"});
  const ReadOutcome outcome = ReadValues(counts, 6, ReadCount);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.report;
  EXPECT_EQ(outcome.values, (std::vector<real>{3, 2, -3, 3, 32767, -32768}));
}

TEST(ReadDataCount, EndsTheProgramAtACountBeyondSixteenBits) {
  const ReadOutcome outcome = ReadValues(CrLfLines({"40000"}), 1, ReadCount);
  EXPECT_EQ(outcome.exitCode, ExitCodeOf(Failure::InvalidNumber));
  EXPECT_NE(outcome.report.find("IN.DAT"), std::string::npos) << outcome.report;
}

// --- Opening a file to read ----------------------------------------------------------

constexpr OpenVariant kDatafixVariant{.lineAfterMessage = "Press ENTER to try again / ctrl+break to abort"};
// Differs from kDatafixVariant only in leaving the window as it is before the message, so the
// failed prompt stays visible above it.
constexpr OpenVariant kDatadelVariant{.clearBeforeMessage = false,
                                      .lineAfterMessage = "Press ENTER to try again / ctrl+break to abort"};
constexpr OpenVariant kFtestVariant{.bell = false,
                                    .emptyLineBeforeMessage = true,
                                    .lineAfterMessage = "Press enter to continue...",
                                    .endLineAfterMessage = true,
                                    .clearAfterEnter = false,
                                    .printedNamePrefix = "ENTER FILE NAME TO CALL THE DATA: "};

// Each case runs the same program twice, because the window during the failure and the window
// after the retry cannot both be seen in one run. The first script stops at the failure message,
// the second goes on to a name that opens.
TEST(OpenDataFile, ShowsTheProgramsVariantAndAsksAgain) {
  struct Case {
    const char* what;
    OpenVariant variant;
    const char* prompt;
    Rows waiting;  // while the failure waits for Enter
    Rows opened;   // once the second name has opened
    int bells;
    const char* paper;
  };
  const std::vector<Case> cases = {
      {"cleared, bell, cleared again", kDatafixVariant, "Name: ",
       {"Can not find file NOPE", "Press ENTER to try again / ctrl+break to abort"},
       {"Name: A.DAT"}, 1, ""},
      {"not cleared before the message", kDatadelVariant, "Name: ",
       {"Name: NOPE", "Can not find file NOPE", "Press ENTER to try again / ctrl+break to abort"},
       {"Name: A.DAT"}, 1, ""},
      {"two-sample tests: below, no bell, the name printed", kFtestVariant, "ENTER DATA FILE NAME: ",
       {"", "Can not find file NOPE", "Press enter to continue..."},
       {"", "Can not find file NOPE", "Press enter to continue...", "", "ENTER DATA FILE NAME: A.DAT"}, 0,
       "ENTER FILE NAME TO CALL THE DATA: NOPE\r\nENTER FILE NAME TO CALL THE DATA: A.DAT\r\n"},
  };
  for (const auto& c : cases) {
    Bench bench("NOPE\r");
    // Set for all cases, so the empty paper of the first two shows that a variant without a
    // printedNamePrefix prints nothing. With a prefix, the name that failed is printed too.
    bench.session.printFlag = true;
    bench.drive.Write("A.DAT", CrLfLines({"42"}));
    std::optional<real> first;
    auto program = [&](Session& session) {
      DataFile file = OpenDataFile(session, c.prompt, c.variant);
      EXPECT_EQ(NameOf(file), "A.DAT");
      first = ReadDataValue(file);
    };
    // The script is used up while the program waits for Enter, which Run reports as kStillWaiting
    // and not as an exit code.
    EXPECT_EQ(bench.Run(program), testbench::kStillWaiting) << c.what;
    EXPECT_EQ(bench.Window(), Padded(c.waiting)) << c.what;
    EXPECT_EQ(bench.keys.bells, c.bells) << c.what;

    // The lone second Enter answers the failure message; without it, A.DAT would be typed into
    // that wait instead of the next prompt.
    Bench again("NOPE\r\rA.DAT\r");
    again.session.printFlag = true;
    again.drive.Write("A.DAT", CrLfLines({"42"}));
    EXPECT_EQ(again.Run(program), 0) << c.what;
    EXPECT_EQ(again.Window(), Padded(c.opened)) << c.what;
    EXPECT_EQ(first, 42) << c.what;
    EXPECT_EQ(again.printer.paper, c.paper) << c.what;
  }
}

// Types `name` at the prompt; returns what the first value of the file that opened is, or
// nothing when the name did not open (the failure variant then waits for Enter).
std::optional<real> FirstValueOpened(Bench& bench, const std::string& name) {
  // The keys are added here, not in the constructor, so a caller can first put its files on the
  // drive. Run's result is dropped, since an empty `value` already tells that no file opened.
  bench.keys.Type(name + "\r");
  std::optional<real> value;
  bench.Run([&](Session& session) {
    DataFile file = OpenDataFile(session, "Name: ", kDatafixVariant);
    value = ReadDataValue(file);
  });
  return value;
}

// The files behind "../x" and "a/b" really exist, so these names must be refused for their form
// and not because nothing is found. SUB and PIPE are found but are not regular files; opening a
// pipe with no writer for reading would normally block the test.
TEST(OpenDataFile, NamesNeverLeaveTheDataDirectory) {
  for (const std::string name : {"", "../x", "a/b", "a\\b", ".", "..", "SUB", "PIPE", "B.DAT"}) {
    Bench bench;
    bench.drive.Write("A.DAT", CrLfLines({"1"}));
    bench.drive.Write("../x", CrLfLines({"2"}));
    std::filesystem::create_directories(bench.drive.DataDirectory() / "a");
    bench.drive.Write("a/b", CrLfLines({"3"}));
    std::filesystem::create_directories(bench.drive.DataDirectory() / "SUB");
    ASSERT_EQ(mkfifo((bench.drive.DataDirectory() / "PIPE").c_str(), 0600), 0);
    EXPECT_EQ(FirstValueOpened(bench, name), std::nullopt) << "'" << name << "'";
    const std::string message = "Can not find file " + name;
    // Window rows come without trailing blanks, so the expected message is trimmed too. This
    // matters for the empty name, where the message ends in the blank after "file".
    EXPECT_EQ(bench.Window()[0], message.substr(0, message.find_last_not_of(' ') + 1)) << "'" << name << "'";
  }
}

TEST(OpenDataFile, MatchesTheNameWithoutRegardToCase) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::string typed;
    std::optional<real> opened;
  };
  // An exact match wins, then a single match in other case; two such matches are ambiguous and
  // open nothing. The pairs a.dat and A.DAT need a host file system that tells case apart. The
  // last name has 16 characters, and its first twelve are the file's name.
  const std::vector<Case> cases = {
      {"the one match in other case", {{"Sample.Dat", "5"}}, "SAMPLE.DAT", 5},
      {"the exact name first", {{"a.dat", "1"}, {"A.DAT", "2"}}, "a.dat", 1},
      {"two matches in other case: none", {{"a.dat", "1"}, {"A.DAT", "2"}}, "A.Dat", std::nullopt},
      {"a name cut to twelve characters", {{"ABCDEFGHIJKL", "12"}}, "ABCDEFGHIJKLMNOP", 12},
  };
  for (const auto& c : cases) {
    Bench bench;
    for (const auto& [name, content] : c.files) bench.drive.Write(name, CrLfLines({content}));
    EXPECT_EQ(FirstValueOpened(bench, c.typed), c.opened) << c.what;
  }
}

// --- Creating a file to write --------------------------------------------------------

constexpr std::string_view kQuestion = "File already exists overwrite ? (Y/N)";

// Also passed to Run as a complete program; the returned file is then dropped at once, which
// leaves it empty on the drive.
DataFile CreateNew(Session& session) { return CreateDataFile(session, "New: ", kQuestion); }

TEST(CreateDataFile, CreatesTheFileEmptyAtOnce) {
  Bench bench("NEW.DAT\r");
  ASSERT_EQ(bench.Run([&](Session& session) {
    DataFile file = CreateNew(session);
    EXPECT_EQ(NameOf(file), "NEW.DAT");
    // Read while the file is still open, which shows that creation itself puts it on the drive,
    // not the first write or the close.
    EXPECT_EQ(bench.drive.Read("NEW.DAT"), "");
  }), 0);
  EXPECT_EQ(bench.Window(), Padded({"New: NEW.DAT"}));
}

TEST(CreateDataFile, AsksBeforeOverwritingAndOnlyYesOverwrites) {
  Bench asking("A.DAT\r");
  asking.drive.Write("A.DAT", CrLfLines({"1"}));
  EXPECT_EQ(asking.Run(CreateNew), testbench::kStillWaiting);
  EXPECT_EQ(asking.Window(), Padded({"", std::string(kQuestion)}));

  // The first character decides, in either case, so "yes" counts as consent. Truncation follows at
  // once: the old line is gone although nothing was written.
  for (const std::string yes : {"y", "Y", "yes"}) {
    Bench bench("A.DAT\r" + yes + "\r");
    bench.drive.Write("A.DAT", CrLfLines({"1"}));
    EXPECT_EQ(bench.Run(CreateNew), 0) << yes;
    EXPECT_EQ(bench.drive.Read("A.DAT"), "") << yes;
    EXPECT_EQ(bench.Window(), Padded({})) << yes;
  }

  // Three refusals in a row: "n", a bare Enter, and " y", whose leading blank keeps it from
  // counting as yes. After each one the program asks for a name again, until B.DAT needs no
  // question.
  Bench declining("A.DAT\rn\rA.DAT\r\rA.DAT\r y\rB.DAT\r");
  declining.drive.Write("A.DAT", CrLfLines({"1"}));
  EXPECT_EQ(declining.Run(CreateNew), 0);
  EXPECT_EQ(declining.drive.Read("A.DAT"), CrLfLines({"1"}));
  EXPECT_EQ(declining.drive.Names(), (std::vector<std::string>{"A.DAT", "B.DAT"}));
  EXPECT_EQ(declining.Window(), Padded({"New: B.DAT"}));
}

TEST(CreateDataFile, ReplacesTheFileThatMatchesInOtherCase) {
  Bench bench("A.DAT\ry\r");
  bench.drive.Write("a.dat", CrLfLines({"1"}));
  ASSERT_EQ(bench.Run([](Session& session) {
    DataFile file = CreateNew(session);
    WriteDataValue(file, 7);
  }), 0);
  // The existing spelling is kept. Creating A.DAT beside a.dat would leave two files that differ
  // only in case, and a later name in a third spelling would then open neither.
  EXPECT_EQ(bench.drive.Names(), std::vector<std::string>{"a.dat"});
  EXPECT_EQ(bench.drive.Read("a.dat"), CrLfLines({" 7.0000000000E+00"}));
}

TEST(CreateDataFile, RefusesNamesOutsideTheDataDirectory) {
  Bench bench("\r../x\ra/b\ra\\b\r..\r.\rSUB\rOK.DAT\r");
  // Seven refused names take two rows each, and the accepted one takes a row and moves to the
  // next: 16 rows. The usual eight would scroll the first refusals away.
  SetWindow(bench.console, 1, 1, 40, 16);
  std::filesystem::create_directories(bench.drive.DataDirectory() / "SUB");
  ASSERT_EQ(bench.Run(CreateNew), 0);
  EXPECT_EQ(bench.keys.bells, 7);
  EXPECT_EQ(bench.Window(), (Rows{"New:", "Not a valid file name", "New: ../x", "Not a valid file name",
                                  "New: a/b", "Not a valid file name", "New: a\\b", "Not a valid file name",
                                  "New: ..", "Not a valid file name", "New: .", "Not a valid file name",
                                  "New: SUB", "Not a valid file name", "New: OK.DAT", ""}));
  EXPECT_EQ(bench.drive.Names(), (std::vector<std::string>{"OK.DAT", "SUB"}));
  // Looks one level above the data files: had "../x" been created, it would show up as a second
  // entry.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(bench.drive.root() / "KORVO"),
                          std::filesystem::directory_iterator()), 1);
}

TEST(CreateDataFile, RefusesTheNameOfAFileBeingRead) {
  Bench bench("SOURCE.DAT\rsource.dat\rNEW.DAT\r");
  bench.drive.Write("SOURCE.DAT", CrLfLines({"5"}));
  ASSERT_EQ(bench.Run([](Session& session) {
    DataFile source = OpenDataFile(session, "Source: ", kDatafixVariant);
    // The last argument lists open files that must not be chosen. The name differs from the source
    // only in case and is refused before any overwrite question, since emptying the file would
    // destroy data still being read.
    DataFile target = CreateDataFile(session, "New: ", kQuestion, {&source});
    EXPECT_EQ(NameOf(target), "NEW.DAT");
  }), 0);
  EXPECT_EQ(bench.keys.bells, 1);
  EXPECT_EQ(bench.Window(), Padded({"Source: SOURCE.DAT", "New: source.dat", std::string(kNameOfASource),
                                    "New: NEW.DAT"}));
  EXPECT_EQ(bench.drive.Read("SOURCE.DAT"), CrLfLines({"5"}));
}

TEST(OpenDataFile, RefusesTheNameOfAFileBeingWritten) {
  Bench bench("NEW.DAT\rnew.dat\rLINK.DAT\rSOURCE.DAT\r");
  bench.drive.Write("SOURCE.DAT", CrLfLines({"5"}));
  const auto directory = bench.drive.DataDirectory();
  ASSERT_EQ(bench.Run([&](Session& session) {
    DataFile target = CreateDataFile(session, "New: ", kQuestion);
    WriteDataValue(target, 7);
    // The link gives the new file a second name, so comparing names is not enough to recognise it;
    // the check has to see that both lead to the same file.
    std::filesystem::create_hard_link(directory / "NEW.DAT", directory / "LINK.DAT");
    ClearWindow(session.console);
    DataFile source = OpenDataFile(session, "Source: ", kDatafixVariant, {&target});
    EXPECT_EQ(NameOf(source), "SOURCE.DAT");
    EXPECT_EQ(ReadDataValue(source), 5);
  }), 0) << bench.report;
  EXPECT_EQ(bench.keys.bells, 2);
  EXPECT_EQ(bench.Window(), Padded({"Source: new.dat", std::string(kNameOfANewFile), "Source: LINK.DAT",
                                    std::string(kNameOfANewFile), "Source: SOURCE.DAT"}));
}

// The name itself is valid, so asking again would not help: the program ends with a file failure,
// and the missing directory is not created.
TEST(CreateDataFile, EndsTheProgramWhenTheDataDirectoryIsMissing) {
  Bench bench("NEW.DAT\r");
  bench.drive.RemoveDataDirectory();
  EXPECT_EQ(bench.Run(CreateNew), ExitCodeOf(Failure::FileOperation));
  EXPECT_NE(bench.report.find("file operation failed: creating NEW.DAT"), std::string::npos) << bench.report;
  EXPECT_FALSE(std::filesystem::exists(bench.drive.DataDirectory()));
}

// --- Ending with files open ----------------------------------------------------------

TEST(DataFile, AFailureLeavesTheNewFileAsFarAsWritten) {
  Bench bench("IN.DAT\rOUT.DAT\r");
  bench.drive.Write("IN.DAT", CrLfLines({"1", "2", "x", "4"}));
  EXPECT_EQ(bench.Run([](Session& session) {
    DataFile source = OpenDataFile(session, "Source: ", kDatafixVariant);
    DataFile target = CreateNew(session);
    // The loop ends only through the failure at "x". The argument is evaluated before
    // WriteDataValue starts, so no part of a third line reaches the target.
    for (;;) WriteDataValue(target, ReadDataValue(source));
  }), ExitCodeOf(Failure::InvalidNumber));
  EXPECT_EQ(bench.drive.Read("OUT.DAT"), CrLfLines({" 1.0000000000E+00", " 2.0000000000E+00"}));
}

// A disk that fills up after two values, by the file size limit of the process.
TEST(DataFile, AFailedWriteEndsTheProgram) {
  Bench bench("OUT.DAT\r");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal kills the process when a write passes the limit. Ignored, it lets the
  // write fail with an error that the program can report.
  const auto savedHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Two lines of 19 bytes fit exactly, so the third finds no room at all and leaves no partial
  // line. Only the soft limit is lowered, because an unprivileged process could not raise the hard
  // one again.
  small.rlim_cur = 2 * 19;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int exitCode = bench.Run([](Session& session) {
    DataFile file = CreateNew(session);
    for (real value : {1.0, 2.0, 3.0}) WriteDataValue(file, value);
    CloseDataFile(file);
  });
  // The limit holds for the whole process, so it is lifted before the checks and before later
  // tests write files.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, savedHandler);
  EXPECT_EQ(exitCode, ExitCodeOf(Failure::FileOperation));
  EXPECT_NE(bench.report.find("writing OUT.DAT"), std::string::npos) << bench.report;
  EXPECT_EQ(bench.drive.Read("OUT.DAT"), CrLfLines({" 1.0000000000E+00", " 2.0000000000E+00"}));
}

TEST(DeleteDataFile, ClosesAndRemovesTheNewFile) {
  Bench bench("OUT.DAT\r");
  ASSERT_EQ(bench.Run([](Session& session) {
    DataFile file = CreateNew(session);
    WriteDataValue(file, 1);
    DeleteDataFile(file);
    // Deleting also closes, so the caller needs no CloseDataFile afterwards.
    EXPECT_FALSE(IsOpen(file));
  }), 0);
  EXPECT_FALSE(bench.drive.Exists("OUT.DAT"));
}

}  // namespace
}  // namespace korvo
