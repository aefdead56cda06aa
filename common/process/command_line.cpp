/*
 * Answers a program's --help and --version before its dialogue, or rejects a wrong command line.
 * AnswerCommandLine takes the strings that CommandLineArguments made of argv, checks them against
 * kOptions, and calls the answer function of the first one. That function builds the whole text
 * from the ProgramHelp and the constant tables, and only then does Answer write it. The result is
 * a status for the caller, or nullopt when there was no argument. Apart from the constant tables,
 * nothing is kept between calls.
 */
#include "common/process/command_line.h"

#include <array>
#include <cstdio>
#include <span>

namespace korvo {
namespace {

constexpr int kAnswered = 0;
// Also the result when the output fails, so the two cases differ only in the message on the error
// stream.
constexpr int kWrongCommandLine = 2;

struct Variable {
  std::string_view name;
  std::string_view meaning;
};

// Its length is the column where meanings start, 17. The continuation lines inside the tables
// carry the same spaces by hand, so a change here has to be made there too.
constexpr std::string_view kMeaningColumn = "                 ";

// Every program reads these; their pages say the rest.
constexpr std::array kVariablesBefore{
    Variable{"KORVO_DRIVE", "the root of the drive (unset: the home directory)"},
    Variable{"KORVO_PRINTER", "the printer: a device, a file, or | and a spooler command\n"
                              "                 (unset: /dev/lp0)"},
};
// Kept apart from kVariablesBefore because the KORVO_SIGNIFICANCE line, chosen per program, goes
// between the two.
constexpr std::array kVariablesAfter{
    Variable{"NO_COLOR", "set: the screens in the terminal's own colours"},
    Variable{"TERM", "the type of the terminal"},
    Variable{"ESCDELAY", "the milliseconds a key's sequence may take after Esc"},
};

// The settings of the programs that show further results.
constexpr std::array kFurtherResultsVariables{
    Variable{"KORVO_RESULTS", "full: further results after the described ones (unset,\n"
                              "                 empty or standard: the described results alone)"},
    Variable{"KORVO_CONFIDENCE", "their confidence level in percent, above 50 and below 100\n"
                                 "                 (unset: 95)"},
};

struct SignificanceMeaning {
  SignificanceSetting setting;
  std::string_view meaning;
};

constexpr std::array kSignificanceMeanings{
    SignificanceMeaning{SignificanceSetting::ChoosesTheTails,
                        "exact: the exact significances; approximate (unset): the\n"
                        "                 suite's closed-form approximations"},
    SignificanceMeaning{SignificanceSetting::ChangesNothing,
                        "exact or approximate (unset): the probability is exact\n"
                        "                 either way"},
};

// A name too long for its column has the meaning on the next line.
std::string VariableLine(const Variable& variable) {
  const std::string name = "  " + std::string(variable.name);
  // At least two spaces part name and meaning: KORVO_PRINTER with its indent is 15 long, 15 + 2
  // fits 17, and the gap is 2. KORVO_CONFIDENCE is 18, so its meaning moves to the next line. The
  // test also keeps the unsigned subtraction from wrapping.
  const std::string gap = name.size() + 2 <= kMeaningColumn.size()
                              ? std::string(kMeaningColumn.size() - name.size(), ' ')
                              : "\n" + std::string(kMeaningColumn);
  return name + gap + std::string(variable.meaning) + "\n";
}

std::string EnvironmentLines(const ProgramHelp& help) {
  std::string lines;
  for (const Variable& variable : kVariablesBefore) lines += VariableLine(variable);
  for (const SignificanceMeaning& significance : kSignificanceMeanings) {
    // A setting with no row in the table gets no KORVO_SIGNIFICANCE line at all.
    if (significance.setting == help.significance) {
      lines += VariableLine({"KORVO_SIGNIFICANCE", significance.meaning});
    }
  }
  for (const Variable& variable : kVariablesAfter) lines += VariableLine(variable);
  if (help.furtherResults) {
    for (const Variable& variable : kFurtherResultsVariables) lines += VariableLine(variable);
  }
  return lines;
}

std::string UsageLine(std::string_view program) {
  return "usage: " + std::string(program) + " [--help | --version]\n";
}

std::string DataFilesLine(const ProgramHelp& help) {
  if (!help.dataFiles) return std::string(help.name) + " reads and writes no data file.\n";
  return "Data files: $KORVO_DRIVE/KORVO/DATA1/, named as typed at its prompts.\n";
}

std::string HelpText(const ProgramHelp& help) {
  std::string text = UsageLine(help.name) + std::string(help.purpose) + "\n" +
                     "A dialogue on a terminal of 80x25; with standard input not a terminal,\n"
                     "a transcript on standard output.\n\nEnvironment:\n" + EnvironmentLines(help);
  return text + "\n" + DataFilesLine(help) + "For the rest, see: man " + std::string(help.name) + "\n";
}

struct Option {
  std::string_view name;
  std::string (*answer)(const ProgramHelp&);
};

constexpr std::array kOptions{
    Option{"--help", HelpText},
    Option{"--version", [](const ProgramHelp& help) { return VersionLine(help.name) + "\n"; }},
};

// The name must match whole: "--hel" or "--help=x" gives nullptr. The pointer is into the constant
// table, so it stays valid.
const Option* OptionNamed(std::string_view name) {
  for (const Option& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// A text that the output did not take is reported, so that a full disk is never a success.
int Answer(const ProgramHelp& help, const std::string& text, std::FILE* out, std::FILE* errors) {
  // fputs may only fill the stream's buffer, so a write error can first show in fflush.
  if (std::fputs(text.c_str(), out) >= 0 && std::fflush(out) == 0) return kAnswered;
  // A string_view need not end in a null character, hence the explicit length.
  std::fprintf(errors, "%.*s: standard output cannot be written\n", static_cast<int>(help.name.size()),
               help.name.data());
  return kWrongCommandLine;
}

}  // namespace

// Leaves out the program's name; with argc 0 the range is empty instead of starting past its end.
std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

std::string VersionLine(std::string_view program) {
  return std::string(program) + " (" + std::string(kSuiteName) + ") " + KORVO_VERSION;
}

// Every argument is looked at before any is answered, so that a wrong one is never passed
// over; of several right ones the first is answered.
std::optional<int> AnswerCommandLine(const ProgramHelp& help, const std::vector<std::string>& arguments,
                                     std::FILE* out, std::FILE* errors) {
  if (arguments.empty()) return std::nullopt;
  for (const std::string& argument : arguments) {
    // The argument itself is not echoed: it may hold what a terminal acts on.
    if (OptionNamed(argument) == nullptr) {
      std::fputs(UsageLine(help.name).c_str(), errors);
      return kWrongCommandLine;
    }
  }
  // The loop has found every argument in the table, so this lookup cannot give nullptr. "--version
  // --help" prints the version; "--help x" never gets here and prints only the usage line.
  return Answer(help, OptionNamed(arguments.front())->answer(help), out, errors);
}

}  // namespace korvo
