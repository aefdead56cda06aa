/*
 * Checks the exact text, stream and exit code with which a command line is answered. Most tests go
 * through Answer, which hands AnswerCommandLine two in-memory streams and returns their contents
 * beside the exit code, so that an answer on the wrong stream is noticed. The test of failed
 * output passes a real device as the output stream instead, and the last test checks how the
 * arguments are taken from argv.
 */
#include "common/process/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace korvo {
namespace {

// Both leave the last two fields at their defaults, so the help expected of them lists neither a
// significance setting nor further results.
constexpr ProgramHelp kReader{"reader", "The mean of a column.", true};
constexpr ProgramHelp kCalculator{"calc", "A probability from three numbers.", false};

// A stream of the C library into memory, read back once it is closed.
struct Captured {
  Captured() : stream(open_memstream(&bytes, &size)) {}
  ~Captured() {
    Close();
    std::free(bytes);
  }
  // A copy would free the same buffer twice, and the stream keeps the addresses of this object's
  // own bytes and size.
  Captured(const Captured&) = delete;
  Captured& operator=(const Captured&) = delete;

  // The buffer and its size are only up to date after a flush or close, so the stream is closed
  // first. A later call finds the stream null and reads the same buffer again.
  std::string Text() {
    Close();
    return bytes == nullptr ? "" : std::string(bytes, size);
  }
  void Close() {
    if (stream != nullptr) std::fclose(stream);
    stream = nullptr;
  }

  char* bytes = nullptr;
  std::size_t size = 0;
  // Declared last because members are initialised in this order: bytes and size get their initial
  // values before open_memstream is given their addresses.
  std::FILE* stream;
};

struct Answered {
  std::optional<int> exitCode;
  std::string out;
  std::string errors;
};

Answered Answer(const ProgramHelp& help, const std::vector<std::string>& arguments) {
  Captured out;
  Captured errors;
  const std::optional<int> exitCode = AnswerCommandLine(help, arguments, out.stream, errors.stream);
  return {exitCode, out.Text(), errors.Text()};
}

TEST(CommandLineTest, WithoutArgumentsTheProgramRuns) {
  const Answered answered = Answer(kReader, {});
  EXPECT_EQ(answered.exitCode, std::nullopt);
  EXPECT_EQ(answered.out + answered.errors, "");
}

TEST(CommandLineTest, VersionIsTheSuiteAndTheVersionTheBuildSets) {
  const Answered answered = Answer(kReader, {"--version"});
  EXPECT_EQ(answered.exitCode, 0);
  EXPECT_EQ(answered.out, std::string("reader (Korvo statistics suite) ") + KORVO_VERSION_OF_BUILD + "\n");
  EXPECT_EQ(answered.errors, "");
}

TEST(CommandLineTest, HelpSaysWhatTheProgramDoesItsEnvironmentItsFilesAndItsPage) {
  const Answered answered = Answer(kReader, {"--help"});
  EXPECT_EQ(answered.exitCode, 0);
  EXPECT_EQ(answered.errors, "");
  EXPECT_EQ(answered.out,
            "usage: reader [--help | --version]\n"
            "The mean of a column.\n"
            "A dialogue on a terminal of 80x25; with standard input not a terminal,\n"
            "a transcript on standard output.\n"
            "\n"
            "Environment:\n"
            "  KORVO_DRIVE    the root of the drive (unset: the home directory)\n"
            "  KORVO_PRINTER  the printer: a device, a file, or | and a spooler command\n"
            "                 (unset: /dev/lp0)\n"
            "  NO_COLOR       set: the screens in the terminal's own colours\n"
            "  TERM           the type of the terminal\n"
            "  ESCDELAY       the milliseconds a key's sequence may take after Esc\n"
            "\n"
            "Data files: $KORVO_DRIVE/KORVO/DATA1/, named as typed at its prompts.\n"
            "For the rest, see: man reader\n");
  // The text is split at its newlines, so the 80 columns are counted without them.
  std::istringstream lines(answered.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(CommandLineTest, AProgramWithoutDataFilesSaysSo) {
  const Answered answered = Answer(kCalculator, {"--help"});
  // The newline at the front of the expected text pins the sentence to the start of a line.
  EXPECT_NE(answered.out.find("\ncalc reads and writes no data file.\nFor the rest, see: man calc\n"), std::string::npos)
      << answered.out;
  EXPECT_EQ(answered.out.find("DATA1"), std::string::npos);
}

// The setting stands after the printer, its name too long for the column of meanings.
TEST(CommandLineTest, AProgramThatReadsTheSignificanceSettingListsItWithWhatItMeansThere) {
  struct Case {
    SignificanceSetting setting;
    std::string listed;  // between KORVO_PRINTER's lines and NO_COLOR's
  };
  const Case cases[] = {
      {SignificanceSetting::NotListed, ""},
      {SignificanceSetting::ChoosesTheTails,
       "  KORVO_SIGNIFICANCE\n"
       "                 exact: the exact significances; approximate (unset): the\n"
       "                 suite's closed-form approximations\n"},
      {SignificanceSetting::ChangesNothing,
       "  KORVO_SIGNIFICANCE\n"
       "                 exact or approximate (unset): the probability is exact\n"
       "                 either way\n"},
  };
  for (const Case& c : cases) {
    const ProgramHelp help{"calc", "A probability from three numbers.", false, c.setting};
    const std::string out = Answer(help, {"--help"}).out;
    const std::string before = "                 (unset: /dev/lp0)\n";
    // What lies between the two markers is the setting's whole entry. For NotListed the markers
    // touch, so the length comes to 0 and the slice is empty.
    const std::size_t from = out.find(before);
    const std::size_t to = out.find("  NO_COLOR ");
    // A marker not found must stop the test here, since npos would make the positions below
    // meaningless.
    ASSERT_NE(from, std::string::npos) << out;
    ASSERT_NE(to, std::string::npos) << out;
    EXPECT_EQ(out.substr(from + before.size(), to - from - before.size()), c.listed);
  }
}

TEST(CommandLineTest, AnyOtherArgumentIsTheUsageLineOnTheErrorsAndExit2) {
  // Options match whole and in exact case, and an empty argument still counts as one. A right
  // option does not excuse a wrong one beside it, in either order. The last case holds control
  // characters: the exact comparison below shows that the usage line repeats nothing of the
  // argument.
  const std::vector<std::vector<std::string>> cases = {
      {"-h"}, {"--HELP"}, {"--versions"}, {"help"}, {""}, {"--"}, {"-"}, {"FILE.DAT"},
      {"--help", "FILE.DAT"}, {"FILE.DAT", "--version"}, {"--version", "\x1b]2;x\a"},
  };
  for (const auto& arguments : cases) {
    const Answered answered = Answer(kReader, arguments);
    EXPECT_EQ(answered.exitCode, 2) << arguments.front();
    EXPECT_EQ(answered.out, "") << arguments.front();
    EXPECT_EQ(answered.errors, "usage: reader [--help | --version]\n") << arguments.front();
  }
}

TEST(CommandLineTest, OfTwoRightOptionsTheFirstIsAnswered) {
  EXPECT_EQ(Answer(kReader, {"--version", "--help"}).out.substr(0, 7), "reader ");
  EXPECT_EQ(Answer(kReader, {"--help", "--version"}).out.substr(0, 6), "usage:");
}

TEST(CommandLineTest, AnAnswerTheOutputDoesNotTakeIsReportedNotASuccess) {
  // Every write to this device fails for want of space. As the stream is buffered, the failure may
  // show only when it is flushed, so the answer has to be flushed before the exit code is chosen.
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  for (const char* option : {"--help", "--version"}) {
    Captured errors;
    EXPECT_EQ(AnswerCommandLine(kReader, {option}, full, errors.stream), 2) << option;
    EXPECT_EQ(errors.Text(), "reader: standard output cannot be written\n") << option;
  }
  std::fclose(full);
}

TEST(CommandLineTest, TheArgumentsAreThoseAfterTheProgramsName) {
  char name[] = "reader";
  char option[] = "--help";
  char* argv[] = {name, option, nullptr};
  EXPECT_EQ(CommandLineArguments(2, argv), std::vector<std::string>{"--help"});
  EXPECT_EQ(CommandLineArguments(1, argv), std::vector<std::string>{});
  // Here argv starts at its closing null and argc is 0, so there is not even a program name to
  // skip.
  EXPECT_EQ(CommandLineArguments(0, argv + 2), std::vector<std::string>{});
}

}  // namespace
}  // namespace korvo
