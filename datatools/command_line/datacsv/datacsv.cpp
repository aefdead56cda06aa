#include "datatools/command_line/datacsv/datacsv.h"

#include <exception>
#include <optional>
#include <ostream>

#include "common/system/ending.h"
#include "common/system/signal_notes.h"
#include "common/process/command_line.h"
#include "datatools/command_line/datacsv/command_line.h"
#include "datatools/command_line/datacsv/export.h"
#include "datatools/command_line/datacsv/import.h"
#include "datatools/command_line/datacsv/manual.h"

namespace korvo {
namespace {

using namespace datacsv;

// What a command asking about datacsv itself, not to convert, shows; false for a conversion.
bool ShowInformation(const Command& command, std::ostream& out) {
  if (command.help) {
    out << Manual();
  } else if (command.version) {
    out << VersionLine("datacsv") << "\n";
  } else {
    return false;
  }
  return true;
}

// The file that a failed command leaves unwritten, for the last line of its report.
std::optional<std::string> FileWrittenBy(const Command& command) {
  if (IsImport(command) && command.operands.size() == 2) return command.operands[1];
  if (!IsImport(command) && !IsStandardOutput(command)) return command.operands[1];
  return std::nullopt;
}

// The report of a command that ended early, and what it left unwritten.
int Refused(const Command& command, const std::string& report, int exitCode, std::ostream& errors) {
  errors << "datacsv: " << report << "\n";
  if (exitCode == kUsage) {
    errors << kShortUsage;
  } else if (const auto file = FileWrittenBy(command)) {
    errors << "datacsv: " << *file << " was not written\n";
  }
  return exitCode;
}

}  // namespace

int RunDatacsv(const std::vector<std::string>& arguments, const std::filesystem::path& drive, ByteSource& standardInput, std::ostream& out,
               std::ostream& errors) {
  Command command;
  try {
    command = ParseCommandLine(arguments);
    if (ShowInformation(command, out)) return 0;
    CheckCommand(command);
    if (IsImport(command)) {
      Import(command, drive, standardInput, out);
    } else {
      Export(command, drive, out);
    }
    return 0;
  } catch (const BreakNoted&) {
    return Refused(command, ReportOf(Failure::Break, "ended by Ctrl+C"), ExitCodeOf(Failure::Break), errors);
  } catch (const FatalSignal& signal) {
    return 128 + signal.number;
  } catch (const ProgramEnded& ended) {
    return Refused(command, ended.what(), ended.exitCode, errors);
  } catch (const std::exception& fault) {
    errors << "datacsv: " << ReportOf(Failure::Unexpected, fault.what()) << "\n";
    return ExitCodeOf(Failure::Unexpected);
  }
}

}  // namespace korvo
