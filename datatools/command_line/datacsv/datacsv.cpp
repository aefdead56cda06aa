#include "datatools/command_line/datacsv/datacsv.h"

#include <cerrno>
#include <cstring>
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
#include "datatools/command_line/datacsv/standard_output.h"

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

// A failed file operation worded by its cause first, as a user looks for it.
struct Cause {
  int reason;
  std::string_view words;
};

constexpr Cause kCauses[] = {
    {ENOENT, "missing"},        {EACCES, "no permission"}, {EPERM, "no permission"},
    {ENOSPC, "disk full"},      {EDQUOT, "disk full"},     {EFBIG, "file-size limit reached"},
    {EROFS, "read-only file system"},
};

std::string WordedByCause(const FileOperationFailed& failure) {
  std::string_view cause = "file operation failed";
  for (const Cause& known : kCauses) {
    if (known.reason == failure.reason) cause = known.words;
  }
  return std::string(cause) + ": " + failure.doing + " " + failure.file + ": " + std::strerror(failure.reason);
}

// The report of a command that ended early, and what it left unwritten: nothing once the
// conversion was done and only what it says of it was lost.
int Refused(const Command& command, bool converted, const std::string& report, int exitCode, std::ostream& errors) {
  errors << "datacsv: " << Escaped(report) << "\n";
  if (exitCode == kUsage) {
    errors << kShortUsage;
  } else if (const auto file = FileWrittenBy(command); file && !converted) {
    errors << "datacsv: " << Escaped(*file) << " was not written\n";
  }
  return exitCode;
}

}  // namespace

int RunDatacsv(const std::vector<std::string>& arguments, const std::filesystem::path& drive, ByteSource& standardInput, std::ostream& out,
               std::ostream& errors) {
  Command command;
  bool converted = false;
  try {
    command = ParseCommandLine(arguments);
    if (!ShowInformation(command, out)) {
      CheckCommand(command);
      if (IsImport(command)) {
        Import(command, drive, standardInput, out);
      } else {
        Export(command, drive, out);
      }
      converted = true;
    }
    FinishStandardOutput(out);
    return 0;
  } catch (const BreakNoted&) {
    return Refused(command, converted, ReportOf(Failure::Break, "ended by Ctrl+C"), ExitCodeOf(Failure::Break), errors);
  } catch (const FatalSignal& signal) {
    return 128 + signal.number;
  } catch (const FileOperationFailed& failure) {
    return Refused(command, converted, WordedByCause(failure), failure.exitCode, errors);
  } catch (const ProgramEnded& ended) {
    return Refused(command, converted, ended.what(), ended.exitCode, errors);
  } catch (const std::exception& fault) {
    errors << "datacsv: " << Escaped(ReportOf(Failure::Unexpected, fault.what())) << "\n";
    return ExitCodeOf(Failure::Unexpected);
  }
}

}  // namespace korvo
