#include "datatools/command_line/datacsv/command_line.h"

#include <string_view>

#include "datatools/command_line/datacsv/csv.h"
#include "datatools/command_line/datacsv/manual.h"

namespace korvo::datacsv {
namespace {

char SeparatorNamed(std::string_view name) {
  if (name == "," || name == "comma") return ',';
  if (name == ";" || name == "semicolon") return ';';
  if (name == "\t" || name == "tab") return csv::kTab;
  Stop(kUsage, "unknown separator " + Quoted(name) + ": give \",\", \";\" or tab");
}

void TakeOption(Command& command, const std::vector<std::string>& arguments, std::size_t& i) {
  const std::string& option = arguments[i];
  constexpr std::string_view kSeparatorIs = "--separator=";
  if (option == "--help" || option == "-h") {
    command.help = true;
  } else if (option == "--pairs") {
    command.pairs = true;
  } else if (option == "--force") {
    command.force = true;
  } else if (option == "--decimal-comma") {
    command.decimalComma = true;
  } else if (option == "--separator") {
    if (++i == arguments.size()) Stop(kUsage, "--separator needs a value: \",\", \";\" or tab");
    command.separator = SeparatorNamed(arguments[i]);
  } else if (option.starts_with(kSeparatorIs)) {
    command.separator = SeparatorNamed(std::string_view(option).substr(kSeparatorIs.size()));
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
  if (command.action != "import" && command.action != "export") {
    Stop(kUsage, "unknown command " + Quoted(command.action) + ": import or export");
  }
  const std::size_t operands = command.operands.size();
  if (IsImport(command) && operands != 2) Stop(kUsage, "import takes FILE.csv and NAME");
  if (!IsImport(command) && (operands < 1 || operands > 2)) Stop(kUsage, "export takes NAME and at most FILE.csv");
}

bool IsImport(const Command& command) { return command.action == "import"; }

bool IsStandardOutput(const Command& command) { return command.operands.size() < 2 || command.operands[1] == "-"; }

}  // namespace korvo::datacsv
