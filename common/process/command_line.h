#pragma once
// A program's command line: --help and --version are answered, and any other argument is
// refused with the usage line, before anything of the terminal or the printer is set up.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvo {

inline constexpr std::string_view kSuiteName = "Korvo statistics suite";

// What KORVO_SIGNIFICANCE is to a program, as its --help says.
enum class SignificanceSetting {
  NotListed,
  ChoosesTheTails,  // the program shows significances: approximate or exact
  ChangesNothing,   // the program's probability is exact whatever the setting
};

// What a program's --help says of it beyond what every program shares.
struct ProgramHelp {
  std::string_view name;
  std::string_view purpose;  // what it does: a sentence in lines of at most 80 columns
  bool dataFiles;            // it reads or writes files in the data directory
  SignificanceSetting significance = SignificanceSetting::NotListed;
  bool furtherResults = false;  // it shows further results on request (KORVO_RESULTS)
};

// The arguments of main without the program's own name.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// "<program> (Korvo statistics suite) <version>": the version is the one the build sets.
std::string VersionLine(std::string_view program);

// The exit code of a command line answered: 0 after --help or --version, 2 after the usage
// line for any other argument. Nothing when there are no arguments: the program runs.
std::optional<int> AnswerCommandLine(const ProgramHelp& help, const std::vector<std::string>& arguments,
                                     std::FILE* out, std::FILE* errors);

}  // namespace korvo
