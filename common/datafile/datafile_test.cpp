/*
 * Runs small programs on a Bench, which types file names from a script, and compares what they
 * leave: exit code, window, bells, paper and the files on the drive. When a script runs out at a
 * prompt, Run returns kStillWaiting, which lets a test see the window while a question is open.
 * Values go out as lines of 19 bytes, so written files are checked by offset. A new file takes its
 * name on the drive when it is closed, so after a failure the tests expect the old content, or no
 * file where there was none.
 */
#include "common/datafile/datafile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/numbers/decimal.h"
#include "common/system/ending.h"
#include "common/testing/program_bench.h"
#include "common/testing/temporary_drive.h"
#include "common/testing/file_size_limit.h"

namespace korvo {
namespace {

using testbench::Answers;
using testbench::CrLfLines;
using testbench::WindowRows;
using Rows = std::vector<std::string>;

// A program's surroundings: a drive, a scripted keyboard, a printer and a dialogue window
// of eight rows.
struct Bench : testbench::ProgramBench {
  explicit Bench(const std::string& script = "") : ProgramBench(script) {
    // Columns 5 to 64 and rows 5 to 12 give 60 columns by eight rows; Padded counts on the eight.
    SetWindow(console, 5, 5, 64, 12);
  }
  Rows Window() { return WindowRows(console); }
};

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// WindowRows gives an entry for each row of the window, blank ones as empty strings, so an
// expected list is filled up to eight; a longer list would be cut.
Rows Padded(Rows rows) {
  rows.resize(8);
  return rows;
}

// Texts of values as people and other programs write them: short decimals, every tie of
// 12 to 15 digits with its neighbours, the carries into a new first digit, and what has too
// many digits to be rounded from its text.
std::vector<std::string> ValueTextsOfFewDigits() {
  std::vector<std::string> texts = {"123.456", "-0.001", "50", "+7.25", "1e5", "1E-22", "-2.5e+3", ".5", "5.",
                                    "0", "-0.0", "0e99", "123456789012345", "1234567890123456", "9.99999999995",
                                    "-9.999999999949999", "99999999999.5", "0.0000999999999995", "1.7e38",
                                    "12345678901.500000000", "000000000012345678901.5"};
  // The seed is fixed and the digits are taken with a remainder rather than a library
  // distribution, so a failing text comes up again on the next run.
  std::mt19937_64 random(23);
  auto digitsOf = [&](int count) {
    std::string digits(1, static_cast<char>('1' + random() % 9));
    while (static_cast<int>(digits.size()) < count) digits += static_cast<char>('0' + random() % 10);
    return digits;
  };
  auto spelt = [&](std::string digits) {
    const auto point = static_cast<std::size_t>(random() % (digits.size() + 1));
    std::string text = (random() % 2 == 0 ? "-" : "") + digits.insert(point, ".");
    // About one text in three gets an exponent, from 0 - 15 = -15 to 30 - 15 = 15.
    if (random() % 3 == 0) text += "E" + std::to_string(static_cast<int>(random() % 31) - 15);
    return text;
  };
  for (int length = 12; length <= 15; ++length) {
    for (int i = 0; i < 400; ++i) {
      // The data form keeps eleven digits, so eleven digits, a 5 and zeros lie exactly halfway
      // between two values it can hold; at length 14 the tail is 500.
      const std::string tie = digitsOf(11) + "5" + std::string(static_cast<std::size_t>(length - 12), '0');
      std::string below = tie;
      std::string above = tie;
      // Below the tie: at length 12 the lone 5 becomes 4, at length 14 the tail 500 becomes 509
      // here and 409 on the next line.
      below.back() = length == 12 ? '4' : '9';
      if (length > 12) below[11] = '4';
      // Above the tie: a lone 5 becomes 6, and the tail 500 becomes 501, which differs from the
      // tie in its last digit alone.
      above.back() = length == 12 ? '6' : '1';
      for (const std::string& digits : {tie, below, above}) texts.push_back(spelt(digits));
    }
  }
  for (int i = 0; i < 5000; ++i) texts.push_back(spelt(digitsOf(1 + static_cast<int>(random() % 16))));
  return texts;
}

// A copy writes, from the digits of what it read, exactly the data form of the value read.
TEST(CopyDataValue, WritesTheDataFormOfTheValueReadWhateverItsSpelling) {
  const std::vector<std::string> texts = ValueTextsOfFewDigits();
  Bench bench(Answers({"NEW.DAT"}));
  std::string source;
  for (const std::string& text : texts) source += text + "\r\n";
  bench.drive.Write("SOURCE.DAT", source);
  std::vector<real> values;
  ASSERT_EQ(bench.Run([&](Session& session) {
    DataSource read = *OpenDataSourceNamed(DataDirectory(session), "SOURCE.DAT");
    NewDataFile file = CreateDataFile(session, {"New file: ", "?"});
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // CopyDataValue returns the value it read, which is kept to compare the written bytes with
      // its data form once the file is closed.
      values.push_back(CopyDataValue(read, file));
    }
    CloseDataFile(file);
  }), 0);
  const std::string bytes = bench.drive.Read("NEW.DAT");
  ASSERT_EQ(bytes.size(), 19 * texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    ASSERT_EQ(bytes.substr(19 * i, 19), DataForm(values[i]) + "\r\n") << texts[i];
  }
}

// A place for the sign, one digit, the point, ten digits and an exponent of four characters make
// 17, and CR LF makes 19. The sign's place is blank when there is no minus, so -2.5 is as long as
// 3 and value i starts at byte 19 * i.
TEST(WriteDataValue, WritesEveryLineAsNineteenBytes) {
  Bench bench(Answers({"NEW.DAT"}));
  const std::vector<real> values = {3, -2.5, 0, 1e-3, 1234.5};
  ASSERT_EQ(bench.Run([&](Session& session) {
    NewDataFile file = CreateDataFile(session, {"New file: ", "File already exists overwrite ? (Y/N)"});
    for (real value : values) WriteDataValue(file, value);
    CloseDataFile(file);
  }), 0);
  const std::string bytes = bench.drive.Read("NEW.DAT");
  ASSERT_EQ(bytes.size(), 19 * values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(bytes.substr(19 * i, 19), DataForm(values[i]) + "\r\n");
  }
}

// Values are handed to the system 64 KiB at a time: every one arrives, in order, across the
// hand-overs and the rest at the close.
TEST(WriteDataValue, ValuesOfManyHandOversArriveWholeAndInOrder) {
  Bench bench(Answers({"NEW.DAT"}));
  // That is two blocks of 65536 bytes and 58928 more, so the values cross two hand-overs and leave
  // a rest for the close. 65536 is not a multiple of 19, so lines and blocks do not end together.
  constexpr int kValues = 10000;  // 190000 bytes
  ASSERT_EQ(bench.Run([&](Session& session) {
    NewDataFile file = CreateDataFile(session, {"New file: ", "?"});
    for (int i = 0; i < kValues; ++i) WriteDataValue(file, i * 0.25);
    CloseDataFile(file);
  }), 0);
  const std::string bytes = bench.drive.Read("NEW.DAT");
  ASSERT_EQ(bytes.size(), 19u * kValues);
  // Every 997th line is looked at, eleven from 0 to 9970; the last line, 9999, is not among them
  // and has its own check, which runs to the end of the bytes.
  for (int i = 0; i < kValues; i += 997) EXPECT_EQ(bytes.substr(19 * i, 19), DataForm(i * 0.25) + "\r\n") << i;
  EXPECT_EQ(bytes.substr(19 * (kValues - 1)), DataForm((kValues - 1) * 0.25) + "\r\n");
}

TEST(WriteDataValue, RefusesAValueNoReaderWouldTakeBack) {
  // 1.7e38 passes in the copy test and -3.4e38 is refused here, so the limit on the size lies
  // between them; infinity and a value that is not a number fail as well.
  for (const real value : {1e39, -3.4e38, std::numeric_limits<real>::infinity(),
                           std::numeric_limits<real>::quiet_NaN()}) {
    Bench bench(Answers({"NEW.DAT"}));
    EXPECT_EQ(bench.Run([&](Session& session) {
      NewDataFile file = CreateDataFile(session, {"New file: ", "?"});
      // A good value goes first, so the failure meets a file that has already been given something
      // and must still leave no file behind.
      WriteDataValue(file, 1);
      WriteDataValue(file, value);
    }), ExitCodeOf(Failure::InvalidNumber)) << value;
    EXPECT_NE(bench.report.find("NEW.DAT"), std::string::npos) << bench.report;
    EXPECT_EQ(bench.drive.Names(), std::vector<std::string>{}) << value;
  }
}

// --- Reading the file that opened ------------------------------------------------

// Reads `count` values from a file holding `bytes` through the whole open step.
struct ReadOutcome {
  int exitCode;
  std::vector<real> values;
  std::string report;
};

// A failed read ends the lambda early, and the values pushed before it stay in the outcome. The
// count may be larger than the number of values in the file, as reading past the end gives 0.
ReadOutcome ReadValues(const std::string& bytes, std::size_t count, const std::string& typed = "IN.DAT") {
  Bench bench(Answers({typed}));
  bench.drive.Write("IN.DAT", bytes);
  ReadOutcome outcome;
  outcome.exitCode = bench.Run([&](Session& session) {
    DataSource file = OpenDataFile(session, "File: ", OpenVariant{});
    while (outcome.values.size() < count) outcome.values.push_back(ReadDataValue(file));
    CloseDataFile(file);
  });
  outcome.report = bench.report;
  return outcome;
}

// Lines ended by CR alone, as older editors write them.
TEST(ReadDataValue, ReadsAFileWhoseLinesEndInCrAlone) {
  const ReadOutcome outcome = ReadValues("1\r1\r3\r2\r4\r6\r", 7);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.report;
  EXPECT_EQ(outcome.values, (std::vector<real>{1, 1, 3, 2, 4, 6, 0}));
}

TEST(ReadDataValue, ReadsAFileOfManyChunksToItsEnd) {
  std::string bytes;
  std::vector<real> values;
  for (int value = 0; value < 30000; ++value) {
    // One line in three ends in a lone CR and the rest in CR LF, so line ends of both lengths meet
    // the edges of the chunks; the whole comes to 188890 bytes.
    bytes += std::to_string(value) + (value % 3 == 0 ? "\r" : "\r\n");
    values.push_back(value);
  }
  values.push_back(0);
  const ReadOutcome outcome = ReadValues(bytes, values.size());
  EXPECT_EQ(outcome.exitCode, 0) << outcome.report;
  EXPECT_EQ(outcome.values, values);
}

TEST(ReadDataValue, TheInvalidNumberReportNamesTheFileAsTyped) {
  // The comma makes the second line invalid, so only the 1 before it is kept; the report has
  // in.dat as typed although the file is IN.DAT.
  const ReadOutcome outcome = ReadValues(CrLfLines({"1", "5,3", "2"}), 3, "in.dat");
  EXPECT_EQ(outcome.exitCode, ExitCodeOf(Failure::InvalidNumber));
  EXPECT_EQ(outcome.values, std::vector<real>{1});
  EXPECT_EQ(outcome.report, "Input/output error: invalid numeric format: \"5,3\" in file in.dat");
}

TEST(ReadDataCount, RoundsTheValueOfTheFileThatOpened) {
  Bench bench(Answers({"IN.DAT"}));
  bench.drive.Write("IN.DAT", CrLfLines({"2.5", "40000"}));
  EXPECT_EQ(bench.Run([](Session& session) {
    DataSource file = OpenDataFile(session, "File: ", OpenVariant{});
    EXPECT_EQ(ReadDataCount(file), 3);
    // 40000 reads well as a number but is too large for a count, so the program ends here with the
    // count, not the text, in its report.
    ReadDataCount(file);
  }), ExitCodeOf(Failure::InvalidNumber));
  EXPECT_EQ(bench.report, "Input/output error: invalid numeric format: the count 40000 in file IN.DAT");
}

// --- Opening a file to read ----------------------------------------------------------

constexpr OpenVariant kDatafixVariant{.lineAfterMessage = "Press ENTER to try again / ctrl+break to abort"};
// Designated initializers have to follow the order in which OpenVariant declares its members. With
// printNameOnceOpened set, a name that fails, such as NOPE, stays off the paper.
constexpr OpenVariant kDatadelVariant{.clearBeforeMessage = false,
                                      .lineAfterMessage = "Press ENTER to try again / ctrl+break to abort",
                                      .printedNamePrefix = "SOURCE: ",
                                      .printNameOnceOpened = true};
// With printNameOnceOpened left false, the name goes to the printer as soon as it is typed, so
// NOPE appears on the paper before A.DAT.
constexpr OpenVariant kFtestVariant{.bell = false,
                                    .emptyLineBeforeMessage = true,
                                    .lineAfterMessage = "Press enter to continue...",
                                    .endLineAfterMessage = true,
                                    .clearAfterEnter = false,
                                    .printedNamePrefix = "ENTER FILE NAME TO CALL THE DATA: "};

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
       {"Name: A.DAT"}, 1, "SOURCE: A.DAT\r\n"},
      {"two-sample tests: below, no bell, the name printed", kFtestVariant, "ENTER DATA FILE NAME: ",
       {"", "Can not find file NOPE", "Press enter to continue..."},
       {"", "Can not find file NOPE", "Press enter to continue...", "", "ENTER DATA FILE NAME: A.DAT"}, 0,
       "ENTER FILE NAME TO CALL THE DATA: NOPE\r\nENTER FILE NAME TO CALL THE DATA: A.DAT\r\n"},
  };
  for (const auto& c : cases) {
    // The script stops after the failing name, so the run halts at the wait for Enter and the
    // message can be seen as the user sees it.
    Bench bench(Answers({"NOPE"}));
    bench.session.printFlag = true;
    bench.drive.Write("A.DAT", CrLfLines({"42"}));
    std::optional<real> first;
    auto program = [&](Session& session) {
      DataSource file = OpenDataFile(session, c.prompt, c.variant);
      EXPECT_EQ(NameOf(file), "A.DAT");
      first = ReadDataValue(file);
    };
    EXPECT_EQ(bench.Run(program), testbench::kStillWaiting) << c.what;
    EXPECT_EQ(bench.Window(), Padded(c.waiting)) << c.what;
    EXPECT_EQ(bench.keys.bells, c.bells) << c.what;

    // The empty answer is the Enter that the message waits for; A.DAT then answers the repeated
    // prompt.
    Bench again(Answers({"NOPE", "", "A.DAT"}));
    again.session.printFlag = true;
    again.drive.Write("A.DAT", CrLfLines({"42"}));
    EXPECT_EQ(again.Run(program), 0) << c.what;
    EXPECT_EQ(again.Window(), Padded(c.opened)) << c.what;
    EXPECT_EQ(first, 42) << c.what;
    EXPECT_EQ(again.printer.paper, c.paper) << c.what;
  }
}

// A reader of columns refuses a file whose kind code rounds to 2, as it refuses a name that
// does not open; the file it then opens is read from its first value.
TEST(OpenDataFile, AReaderOfColumnsRefusesAFileOfPairs) {
  OpenVariant columns = kDatadelVariant;
  columns.pairsRefusal = open_variant::kHoldsPairs;
  const OpenVariant pairs = kDatadelVariant;
  struct Case {
    const char* kindCode;
    bool refused;
  };
  // Codes from 1.5 up to but not including 2.5 round to 2 and mean pairs; 2.5 itself goes up to 3
  // and 1.49 down to 1, so both open.
  const std::vector<Case> cases = {
      {"2", true}, {" 2.0000000000E+00", true}, {"1.5", true}, {"2.499", true},
      {"2.5", false}, {"1.49", false}, {"3", false}, {"-2", false},
  };
  for (const Case& c : cases) {
    // An accepted file opens at the first name and leaves the other answers unread; a refused one
    // uses the empty answer as Enter and goes on to C.DAT.
    Bench bench(Answers({"P.DAT", "", "C.DAT"}));
    bench.session.printFlag = true;
    bench.drive.Write("P.DAT", CrLfLines({c.kindCode, "5"}));
    bench.drive.Write("C.DAT", CrLfLines({"3", "2"}));
    std::string opened;
    std::optional<real> first;
    ASSERT_EQ(bench.Run([&](Session& session) {
      DataSource file = OpenDataFile(session, "Name: ", columns);
      opened = NameOf(file);
      first = ReadDataValue(file);
    }), 0) << c.kindCode;
    EXPECT_EQ(opened, c.refused ? "C.DAT" : "P.DAT") << c.kindCode;
    // An accepted file gives its kind code again here, though HoldsPairs has read it once: without
    // the rewind this would be 5.
    EXPECT_EQ(first, c.refused ? 3 : std::strtod(c.kindCode, nullptr)) << c.kindCode;
    if (!c.refused) continue;
    EXPECT_EQ(bench.keys.bells, 1) << c.kindCode;
    EXPECT_EQ(bench.printer.paper, "SOURCE: C.DAT\r\n") << c.kindCode;
  }
  // The same refusal cut short at the wait for Enter; the prompt's row is still there because the
  // variant does not clear before the message.
  Bench waiting(Answers({"P.DAT"}));
  waiting.drive.Write("P.DAT", CrLfLines({"2", "5"}));
  EXPECT_EQ(waiting.Run([&](Session& session) { OpenDataFile(session, "Name: ", columns); }),
            testbench::kStillWaiting);
  EXPECT_EQ(waiting.Window(), Padded({"Name: P.DAT", "P.DAT holds pairs, not columns",
                                      "Press ENTER to try again / ctrl+break to abort"}));
  // Without a pairsRefusal the first value is not looked at beforehand, and the same file opens.
  Bench reader(Answers({"P.DAT"}));
  reader.drive.Write("P.DAT", CrLfLines({"2", "5"}));
  ASSERT_EQ(reader.Run([&](Session& session) {
    DataSource file = OpenDataFile(session, "Name: ", pairs);
    EXPECT_EQ(ReadDataValue(file), 2);
    EXPECT_EQ(ReadDataCount(file), 5);
  }), 0);
}

// Types `name` at the prompt; returns what the first value of the file that opened is, or
// nothing when the name did not open (the failure variant then waits for Enter).
std::optional<real> FirstValueOpened(Bench& bench, const std::string& name) {
  bench.keys.Type(Answers({name}));
  std::optional<real> value;
  // The exit code is ignored: when the name does not open, the script is used up at the wait for
  // Enter and the value stays empty.
  bench.Run([&](Session& session) {
    DataSource file = OpenDataFile(session, "Name: ", kDatafixVariant);
    value = ReadDataValue(file);
  });
  return value;
}

TEST(OpenDataFile, NamesNeverLeaveTheDataDirectory) {
  // The files and directories made below let ../x and a/b lead to something real, so that it is
  // the name that is refused and not a missing file. B.DAT is the plain missing file for
  // comparison.
  for (const std::string name : {"", "../x", "a/b", "a\\b", ".", "..", "SUB", "PIPE", "B.DAT"}) {
    Bench bench;
    bench.drive.Write("A.DAT", CrLfLines({"1"}));
    bench.drive.Write("../x", CrLfLines({"2"}));
    std::filesystem::create_directories(bench.drive.DataDirectory() / "a");
    bench.drive.Write("a/b", CrLfLines({"3"}));
    std::filesystem::create_directories(bench.drive.DataDirectory() / "SUB");
    // Opening a pipe for reading waits until there is a writer, so a check that let this name
    // through would hang the test.
    ASSERT_EQ(mkfifo((bench.drive.DataDirectory() / "PIPE").c_str(), 0600), 0);
    EXPECT_EQ(FirstValueOpened(bench, name), std::nullopt) << "'" << name << "'";
    const std::string message = "Can not find file " + name;
    // WindowRows drops the blanks at the end of a row, so with the empty name the expected message
    // loses its last blank.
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
  // The two files that differ in case alone need a file system that tells case apart. A.Dat equals
  // neither name, and with two candidates none is chosen. The last name is cut from 16 characters
  // to 12 before it is looked up.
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

TEST(OpenDataFile, ReadsThroughALink) {
  Bench bench;
  std::ofstream(bench.drive.root() / "OUTSIDE.TXT") << "5\r\n";
  // A relative target counts from the directory of the link, and the data directory lies two
  // levels below the drive's root.
  std::filesystem::create_symlink("../../OUTSIDE.TXT", bench.drive.DataDirectory() / "LINK.DAT");
  EXPECT_EQ(FirstValueOpened(bench, "LINK.DAT"), 5);
}

// --- Creating a file to write --------------------------------------------------------

constexpr std::string_view kQuestion = "File already exists overwrite ? (Y/N)";

NewDataFile CreateNew(Session& session) { return CreateDataFile(session, {"New: ", kQuestion}); }

// The new file written and closed, holding the value 7.
void CreateSeven(Session& session) {
  NewDataFile file = CreateNew(session);
  WriteDataValue(file, 7);
  CloseDataFile(file);
}

const std::string kSeven = CrLfLines({" 7.0000000000E+00"});

// Beside the name, until it is closed; a file closed with no value is empty.
TEST(CreateDataFile, PutsTheFileUnderItsNameWhenItIsClosed) {
  Bench bench(Answers({"NEW.DAT"}));
  ASSERT_EQ(bench.Run([&](Session& session) {
    NewDataFile file = CreateNew(session);
    EXPECT_EQ(NameOf(file), "NEW.DAT");
    EXPECT_FALSE(bench.drive.Exists("NEW.DAT"));
    CloseDataFile(file);
    EXPECT_EQ(bench.drive.Read("NEW.DAT"), "");
  }), 0);
  EXPECT_EQ(bench.Window(), Padded({"New: NEW.DAT"}));
  EXPECT_EQ(bench.drive.Names(), std::vector<std::string>{"NEW.DAT"});
}

TEST(CreateDataFile, AsksBeforeOverwritingAndOnlyYesOverwrites) {
  Bench asking(Answers({"A.DAT"}));
  asking.drive.Write("A.DAT", CrLfLines({"1"}));
  EXPECT_EQ(asking.Run(CreateNew), testbench::kStillWaiting);
  EXPECT_EQ(asking.Window(), Padded({"", std::string(kQuestion)}));

  // The first character decides: yes is taken like y, while the answer in the script below that
  // has a blank before its y counts as no.
  for (const std::string yes : {"y", "Y", "yes"}) {
    Bench bench(Answers({"A.DAT", yes}));
    bench.drive.Write("A.DAT", CrLfLines({"1"}));
    EXPECT_EQ(bench.Run(CreateSeven), 0) << yes;
    EXPECT_EQ(bench.drive.Read("A.DAT"), kSeven) << yes;
    EXPECT_EQ(bench.Window(), Padded({})) << yes;
  }

  // Overwriting is declined three times, by n, by an empty answer and by a blank before the y, and
  // the prompt comes again until B.DAT needs no question.
  Bench declining(Answers({"A.DAT", "n", "A.DAT", "", "A.DAT", " y", "B.DAT"}));
  declining.drive.Write("A.DAT", CrLfLines({"1"}));
  EXPECT_EQ(declining.Run(CreateSeven), 0);
  EXPECT_EQ(declining.drive.Read("A.DAT"), CrLfLines({"1"}));
  EXPECT_EQ(declining.drive.Names(), (std::vector<std::string>{"A.DAT", "B.DAT"}));
  EXPECT_EQ(declining.Window(), Padded({"New: B.DAT"}));
}

TEST(CreateDataFile, ReplacesTheFileThatMatchesInOtherCase) {
  Bench bench(Answers({"A.DAT", "y"}));
  bench.drive.Write("a.dat", CrLfLines({"1"}));
  ASSERT_EQ(bench.Run(CreateSeven), 0);
  // The file keeps the spelling it has on the drive; taking the typed one would leave A.DAT beside
  // a.dat.
  EXPECT_EQ(bench.drive.Names(), std::vector<std::string>{"a.dat"});
  EXPECT_EQ(bench.drive.Read("a.dat"), kSeven);
}

TEST(CreateDataFile, RefusesNamesOutsideTheDataDirectory) {
  Bench bench(Answers({"", "../x", "a/b", "a\\b", "..", ".", "SUB", "OK.DAT"}));
  // Seven refused names take two rows each and the last prompt one, 15 in all, which would scroll
  // out of the bench's eight rows.
  SetWindow(bench.console, 1, 1, 40, 16);
  std::filesystem::create_directories(bench.drive.DataDirectory() / "SUB");
  ASSERT_EQ(bench.Run(CreateSeven), 0);
  EXPECT_EQ(bench.keys.bells, 7);
  EXPECT_EQ(bench.Window(), (Rows{"New:", "Not a valid file name", "New: ../x", "Not a valid file name",
                                  "New: a/b", "Not a valid file name", "New: a\\b", "Not a valid file name",
                                  "New: ..", "Not a valid file name", "New: .", "Not a valid file name",
                                  "New: SUB", "Not a valid file name", "New: OK.DAT", ""}));
  EXPECT_EQ(bench.drive.Names(), (std::vector<std::string>{"OK.DAT", "SUB"}));
  // The data directory is the one entry expected in KORVO, so a file made there through ../x would
  // show as a second.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(bench.drive.root() / "KORVO"),
                          std::filesystem::directory_iterator()), 1);
}

// A link is refused wherever it leads: writing through it would empty a file of another
// name, and perhaps one outside the data directory.
TEST(CreateDataFile, RefusesANameThatIsALink) {
  struct Case {
    const char* what;
    const char* link;
    const char* target;  // as the link holds it, from the data directory
    const char* typed;
  };
  const std::vector<Case> cases = {
      {"to a file outside", "OUT.DAT", "../../PRECIOUS.TXT", "OUT.DAT"},
      {"to a file outside, matched in other case", "out.dat", "../../PRECIOUS.TXT", "OUT.DAT"},
      {"to a file inside", "LINK.DAT", "A.DAT", "LINK.DAT"},
      {"dangling, to a name outside", "GONE.DAT", "../../GONE.TXT", "GONE.DAT"},
  };
  for (const auto& c : cases) {
    // Y.DAT answers the overwrite question with yes if it comes; else it is the next name.
    Bench bench(Answers({c.typed, "Y.DAT"}));
    bench.drive.Write("A.DAT", CrLfLines({"1"}));
    std::ofstream(bench.drive.root() / "PRECIOUS.TXT") << "2\r\n";
    std::filesystem::create_symlink(c.target, bench.drive.DataDirectory() / c.link);
    EXPECT_EQ(bench.Run(CreateSeven), 0) << c.what;
    EXPECT_EQ(bench.keys.bells, 1) << c.what;
    EXPECT_EQ(bench.Window(), Padded({"New: " + std::string(c.typed), "Not a valid file name", "New: Y.DAT"}))
        << c.what;
    EXPECT_EQ(bench.drive.Read("A.DAT"), CrLfLines({"1"})) << c.what;
    EXPECT_EQ(ReadAll(bench.drive.root() / "PRECIOUS.TXT"), CrLfLines({"2"})) << c.what;
    // Opening the dangling link for writing would create the file it points to, which this check
    // would find.
    EXPECT_FALSE(std::filesystem::exists(bench.drive.root() / "GONE.TXT")) << c.what;
    std::vector<std::string> names = {"A.DAT", c.link, "Y.DAT"};
    // Names gives the names in byte order, in which out.dat comes after Y.DAT, so the expected
    // list is sorted rather than written out.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(bench.drive.Names(), names) << c.what;
  }
}

// The user may take long over the overwrite question; a link put under the name meanwhile
// is replaced, never written through.
TEST(CreateDataFile, NeverWritesThroughALinkPutUnderTheNameDuringTheQuestion) {
  Bench bench(Answers({"A.DAT", "y"}));
  const auto name = bench.drive.DataDirectory() / "A.DAT";
  bench.drive.Write("A.DAT", CrLfLines({"1"}));
  std::ofstream(bench.drive.root() / "PRECIOUS.TXT") << "2\r\n";
  bench.keys.beforeKey = [&](std::size_t keysRead) {
    // A.DAT and its Enter are six keys, so the hook acts just before the y, when the name has been
    // resolved and the question is on the window.
    if (keysRead != 6) return;
    std::filesystem::remove(name);
    std::filesystem::create_symlink("../../PRECIOUS.TXT", name);
  };
  EXPECT_EQ(bench.Run(CreateSeven), 0) << bench.report;
  EXPECT_FALSE(std::filesystem::is_symlink(name));
  EXPECT_EQ(bench.drive.Read("A.DAT"), kSeven);
  EXPECT_EQ(ReadAll(bench.drive.root() / "PRECIOUS.TXT"), CrLfLines({"2"}));
}

TEST(CreateDataFile, RefusesTheNameOfAFileBeingRead) {
  Bench bench(Answers({"SOURCE.DAT", "source.dat", "NEW.DAT"}));
  bench.drive.Write("SOURCE.DAT", CrLfLines({"5"}));
  ASSERT_EQ(bench.Run([](Session& session) {
    DataSource source = OpenDataFile(session, "Source: ", kDatafixVariant);
    NewDataFile target = CreateDataFile(session, {"New: ", kQuestion}, {&source});
    EXPECT_EQ(NameOf(target), "NEW.DAT");
  }), 0);
  EXPECT_EQ(bench.keys.bells, 1);
  EXPECT_EQ(bench.Window(), Padded({"Source: SOURCE.DAT", "New: source.dat", std::string(kNameOfASource),
                                    "New: NEW.DAT"}));
  EXPECT_EQ(bench.drive.Read("SOURCE.DAT"), CrLfLines({"5"}));
}

// The printer gets the name of the file started alone: not a refused name, nor one whose
// overwrite was declined; without a prefix it gets nothing.
TEST(CreateDataFile, PrintsTheNameOfTheFileStarted) {
  for (const std::string_view prefix : {"NEW FILE: ", ""}) {
    Bench bench(Answers({"../x", "A.DAT", "n", "B.DAT"}));
    bench.session.printFlag = true;
    bench.drive.Write("A.DAT", CrLfLines({"1"}));
    EXPECT_EQ(bench.Run([&](Session& session) {
      NewDataFile file = CreateDataFile(session, {"New: ", kQuestion, prefix});
      CloseDataFile(file);
    }), 0) << prefix;
    EXPECT_EQ(bench.printer.paper, prefix.empty() ? "" : "NEW FILE: B.DAT\r\n") << prefix;
    EXPECT_EQ(bench.drive.Names(), (std::vector<std::string>{"A.DAT", "B.DAT"})) << prefix;
  }
}

// The file that the new one replaces when it is closed, by any of its names.
TEST(OpenDataFile, RefusesTheNameOfAFileBeingWritten) {
  // The answers in order: the new file, yes to overwriting it, two names of the file being
  // replaced, which are refused, and the source.
  Bench bench("NEW.DAT\ry\rnew.dat\rLINK.DAT\rSOURCE.DAT\r");
  bench.drive.Write("SOURCE.DAT", CrLfLines({"5"}));
  bench.drive.Write("NEW.DAT", CrLfLines({"6"}));
  const auto directory = bench.drive.DataDirectory();
  // A hard link has a path of its own, so the comparison has to go by the file itself and not by
  // its name.
  std::filesystem::create_hard_link(directory / "NEW.DAT", directory / "LINK.DAT");
  ASSERT_EQ(bench.Run([&](Session& session) {
    NewDataFile target = CreateDataFile(session, {"New: ", kQuestion});
    WriteDataValue(target, 7);
    ClearWindow(session.console);
    DataSource source = OpenDataFile(session, "Source: ", kDatafixVariant, {&target});
    EXPECT_EQ(NameOf(source), "SOURCE.DAT");
    EXPECT_EQ(ReadDataValue(source), 5);
  }), 0) << bench.report;
  EXPECT_EQ(bench.keys.bells, 2);
  EXPECT_EQ(bench.Window(), Padded({"Source: new.dat", std::string(kNameOfANewFile), "Source: LINK.DAT",
                                    std::string(kNameOfANewFile), "Source: SOURCE.DAT"}));
}

// The same rules without the dialogue, for a writer given its name.
TEST(ResolveNewFileName, FindsTheFileToReplaceOrSaysWhyNot) {
  testbench::TemporaryDrive drive;
  drive.Write("a.dat", CrLfLines({"1"}));
  std::filesystem::create_directories(drive.DataDirectory() / "SUB");
  std::filesystem::create_symlink("a.dat", drive.DataDirectory() / "LINK.DAT");
  struct Case {
    std::string name;
    std::string path;  // in the data directory
    bool exists;
    std::string_view refusal;
  };
  // The path is the spelling found on the drive, a.dat for A.DAT, or the typed one where nothing
  // matches.
  const std::vector<Case> cases = {
      {"NEW.DAT", "NEW.DAT", false, ""},
      {"A.DAT", "a.dat", true, ""},
      {"a.dat", "a.dat", true, ""},
      {"", "", false, kNotAFileName},
      {"..", "..", false, kNotAFileName},
      {"x/y", "x/y", false, kNotAFileName},
      {"SUB", "SUB", false, kNotAFileName},
      {"LINK.DAT", "LINK.DAT", true, kNotAFileName},
  };
  for (const Case& c : cases) {
    const NewFileName target = ResolveNewFileName(drive.DataDirectory(), c.name);
    EXPECT_EQ(target.refusal, c.refusal) << c.name;
    // The path and exists columns are not compared for a refused name, as the refusal alone
    // settles what the caller does.
    if (!c.refusal.empty()) continue;
    EXPECT_EQ(target.path, drive.DataDirectory() / c.path) << c.name;
    EXPECT_EQ(target.exists, c.exists) << c.name;
  }
}

TEST(CreateDataFile, EndsTheProgramWhenTheDataDirectoryIsMissing) {
  Bench bench(Answers({"NEW.DAT"}));
  bench.drive.RemoveDataDirectory();
  EXPECT_EQ(bench.Run(CreateNew), ExitCodeOf(Failure::FileOperation));
  EXPECT_NE(bench.report.find("file operation failed: creating NEW.DAT"), std::string::npos) << bench.report;
  EXPECT_FALSE(std::filesystem::exists(bench.drive.DataDirectory()));
}

// --- Ending with files open ----------------------------------------------------------

TEST(NewDataFile, AFailureLeavesTheFileOfTheNewName) {
  Bench bench(Answers({"IN.DAT", "OUT.DAT", "y"}));
  bench.drive.Write("IN.DAT", CrLfLines({"1", "2", "x", "4"}));
  bench.drive.Write("OUT.DAT", "old");
  EXPECT_EQ(bench.Run([](Session& session) {
    DataSource source = OpenDataFile(session, "Source: ", kDatafixVariant);
    NewDataFile target = CreateNew(session);
    // The loop has no end of its own: reading past the end gives 0, so it is the invalid x on the
    // third line that stops it, with two values written and the new file not closed.
    for (;;) WriteDataValue(target, ReadDataValue(source));
  }), ExitCodeOf(Failure::InvalidNumber));
  EXPECT_EQ(bench.drive.Names(), (std::vector<std::string>{"IN.DAT", "OUT.DAT"}));
  EXPECT_EQ(bench.drive.Read("OUT.DAT"), "old");
}

// A disk that fills up after two values, by the file size limit of the process.
TEST(NewDataFile, AFailedWriteEndsTheProgram) {
  Bench bench(Answers({"OUT.DAT"}));
  int exitCode = 0;
  {
    // 38 bytes hold two lines of 19, so the third does not fit. The block ends before the checks,
    // so the limit does not outlast the run.
    const testbench::ScopedFileSizeLimit limit(2 * 19);
    ASSERT_TRUE(limit.IsSet());
    exitCode = bench.Run([](Session& session) {
      NewDataFile file = CreateNew(session);
      for (real value : {1.0, 2.0, 3.0}) WriteDataValue(file, value);
      // The three lines, 57 bytes, are far below the 64 KiB of a hand-over, so they reach the
      // system here and the failure comes with them.
      CloseDataFile(file);
    });
  }
  EXPECT_EQ(exitCode, ExitCodeOf(Failure::FileOperation));
  EXPECT_NE(bench.report.find("writing OUT.DAT"), std::string::npos) << bench.report;
  EXPECT_EQ(bench.drive.Names(), std::vector<std::string>{});
}

// Past the end-of-file mark and the physical end too: the second reading is the first's.
TEST(RewindDataFile, ReadsTheFileAgainFromItsFirstValue) {
  Bench bench(Answers({"IN.DAT"}));
  bench.drive.Write("IN.DAT", "1\r\n2.5\n\x1a");
  ASSERT_EQ(bench.Run([](Session& session) {
    DataSource file = OpenDataFile(session, "Source: ", kDatafixVariant);
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_EQ(ReadDataValue(file), 1) << pass;
      EXPECT_EQ(ReadDataValue(file), 2.5) << pass;
      // Reading past the mark gives 0 and leaves the file at its end, the state from which
      // RewindDataFile has to bring it back.
      EXPECT_EQ(ReadDataValue(file), 0) << pass;
      RewindDataFile(file);
    }
    CloseDataFile(file);
  }), 0);
}

TEST(DeleteDataFile, ClosesAndRemovesTheNewFile) {
  Bench bench(Answers({"OUT.DAT", "y"}));
  bench.drive.Write("OUT.DAT", "old");
  ASSERT_EQ(bench.Run([](Session& session) {
    NewDataFile file = CreateNew(session);
    WriteDataValue(file, 1);
    // The yes to overwriting allowed a replacement at the close alone, so dropping the new file
    // leaves the old one as it was.
    DeleteDataFile(file);
    EXPECT_FALSE(IsOpen(file));
  }), 0);
  EXPECT_EQ(bench.drive.Names(), std::vector<std::string>{"OUT.DAT"});
  EXPECT_EQ(bench.drive.Read("OUT.DAT"), "old");
}

}  // namespace
}  // namespace korvo
