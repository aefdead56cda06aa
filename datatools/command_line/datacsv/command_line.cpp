/*
 * Turns datacsv's arguments into a Command and refuses those that do not fit together.
 * ParseCommandLine walks the arguments once and hands options to TakeOption, which fills the
 * Command and moves the shared index on when a value stands in the next argument. Rules that need
 * the whole line, such as --subject with --long, wait for CheckCommand, since options may come in
 * any order. With --help alone the action stays empty, which CheckCommand refuses, so help and
 * version have to be looked at before it.
 */
#include "datatools/command_line/datacsv/command_line.h"

#include <string_view>

#include "datatools/command_line/datacsv/csv.h"
#include "datatools/command_line/datacsv/manual.h"

namespace korvo::datacsv {
namespace {

constexpr std::string_view kSeparators = "\",\", \";\", tab or space";

char SeparatorNamed(std::string_view name) {
  if (name == "," || name == "comma") return ',';
  if (name == ";" || name == "semicolon") return ';';
  if (name == "\t" || name == "tab") return csv::kTab;
  // With kBlanks the reader splits at runs of spaces and tabs, not at single spaces.
  if (name == " " || name == "space") return csv::kBlanks;
  Stop(kUsage, "unknown separator " + Quoted(name) + ": give " + std::string(kSeparators));
}

// VALUE,GROUP: the two columns of the long layout.
void TakeLongColumns(Command& command, std::string_view columns) {
  const std::size_t comma = columns.find(',');
  // The split is at the first comma and neither side may be empty: "dose,group" has its comma at 4
  // and gives "dose" and "group", while ",group" (comma at 0) and "dose," (4 + 1 is the size, 5)
  // are refused. CheckCommand relies on this: a longValue that is not empty marks the long layout.
  if (comma == std::string_view::npos || comma == 0 || comma + 1 == columns.size()) {
    Stop(kUsage, "--long takes VALUE,GROUP: the column of the values and that of the group names");
  }
  command.longValue = columns.substr(0, comma);
  command.longGroup = columns.substr(comma + 1);
  if (command.longValue == command.longGroup) {
    Stop(kUsage, "--long names " + Quoted(command.longValue) + " twice: the values and the group names are two columns");
  }
}

// The value of an option given as "--name value" or "--name=value".
std::string_view ValueOf(const std::vector<std::string>& arguments, std::size_t& i, std::string_view name,
                         std::string_view needs) {
  const std::string& option = arguments[i];
  // IsOption has matched, so a longer argument has '=' right after the name: "--separator=;" is
  // cut at 11 + 1 and leaves ";". The view points into arguments, which must outlive it.
  if (option.size() > name.size()) return std::string_view(option).substr(name.size() + 1);
  // Moving i makes the loop of ParseCommandLine pass over the value, which is taken even when it
  // begins with '-'.
  if (++i == arguments.size()) Stop(kUsage, std::string(name) + " needs a value: " + std::string(needs));
  return arguments[i];
}

bool IsOption(const std::string& argument, std::string_view name) {
  // Asking for '=' after the name keeps "--longer" from passing as "--long".
  return argument == name || (argument.starts_with(name) && argument.size() > name.size() &&
                              argument[name.size()] == '=');
}

void TakeOption(Command& command, const std::vector<std::string>& arguments, std::size_t& i) {
  const std::string& option = arguments[i];
  if (option == "--help" || option == "-h") {
    command.help = true;
  } else if (option == "--version") {
    command.version = true;
  } else if (option == "--pairs") {
    command.pairs = true;
  } else if (option == "--force") {
    command.force = true;
  } else if (option == "--decimal-comma") {
    command.decimalComma = true;
  } else if (option == "--drop-missing") {
    command.dropMissing = true;
  } else if (option == "--row-names") {
    command.rowNames = true;
  } else if (option == "--header" || option == "--no-header") {
    const Header header = option == "--header" ? Header::Labels : Header::Values;
    // Found means that neither was given yet; the same option twice is accepted, the opposite one
    // refused.
    if (command.header != Header::Found && command.header != header) Stop(kUsage, "--header or --no-header, not both");
    command.header = header;
  } else if (IsOption(option, "--separator")) {
    command.separator = SeparatorNamed(ValueOf(arguments, i, "--separator", kSeparators));
  } else if (IsOption(option, "--long")) {
    TakeLongColumns(command, ValueOf(arguments, i, "--long", "VALUE,GROUP"));
  } else if (IsOption(option, "--subject")) {
    command.subject = ValueOf(arguments, i, "--subject", "the column of the subjects");
    // An empty subject stands for no subject, so "--subject=" would otherwise go unnoticed.
    if (command.subject.empty()) Stop(kUsage, "--subject needs a value: the column of the subjects");
  } else {
    Stop(kUsage, "unknown option " + option);
  }
}

}  // namespace

Command ParseCommandLine(const std::vector<std::string>& arguments) {
  Command command;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // The first "--" is dropped; a later one counts as an action or operand. A lone "-" fails the
    // size test below and is kept too.
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
      TakeOption(command, arguments, i);
    } else if (command.action.empty()) {
      command.action = argument;
    } else {
      command.operands.push_back(argument);
    }
  }
  return command;
}

void CheckCommand(const Command& command) {
  if (command.action.empty()) Stop(kUsage, "no command: import or export");
  // Settled before the other rules, because IsImport takes whatever is not "import" for an export.
  if (command.action != "import" && command.action != "export") {
    Stop(kUsage, "unknown command " + Quoted(command.action) + ": import or export");
  }
  const std::size_t operands = command.operands.size();
  if (IsImport(command) && operands != 2) Stop(kUsage, "import takes FILE.csv and NAME");
  if (!IsImport(command) && (operands < 1 || operands > 2)) Stop(kUsage, "export takes NAME and at most FILE.csv");
  const bool isLong = !command.longValue.empty();
  if (!IsImport(command) && (isLong || !command.subject.empty() || command.dropMissing || command.rowNames)) {
    Stop(kUsage, "--long, --subject, --drop-missing and --row-names are options of import");
  }
  if (!IsImport(command) && command.header == Header::Labels) Stop(kUsage, "export takes --no-header, not --header");
  if (isLong && command.pairs) Stop(kUsage, "--long or --pairs, not both");
  if (!command.subject.empty() && !isLong) Stop(kUsage, "--subject goes with --long");
  if (!command.subject.empty() && (command.subject == command.longValue || command.subject == command.longGroup)) {
    Stop(kUsage, "--subject names " + Quoted(command.subject) + ", a column --long names already");
  }
}

bool IsImport(const Command& command) { return command.action == "import"; }

// Operand 0 is the NAME of an export and operand 1 its FILE.csv; the size is tested first so that
// the index exists.
bool IsStandardOutput(const Command& command) { return command.operands.size() < 2 || command.operands[1] == "-"; }

}  // namespace korvo::datacsv
