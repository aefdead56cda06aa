#pragma once
// How a program ends other than normally: Ctrl+Break and the failures that stop it at once
// unwind to the program's top as one exception carrying the exit code and the report.

#include <stdexcept>
#include <string>

namespace korvo {

enum class Failure {
  Break,             // Ctrl+Break (Ctrl+C)
  TerminalUnusable,  // no terminal, an unknown TERM, a screen or keyboard fault
  UnusableSetting,   // an environment variable of the suite with a value it does not know
  InvalidNumber,     // a malformed number in a data file
  FileOperation,     // a data file that could not be created, written or closed
  PrinterFailed,     // a printer line rejected after the heading
  SourceRefused,     // a source file the program cannot use; the new file was removed
  FileRefused,       // a data file a viewer cannot show, or one that changed while it was shown
  EditsOutOfOrder,   // an item named before one already edited; the new file was removed
  InputEnded,        // a transcript's standard input ended while the dialogue waited for a line
  Unexpected,        // a fault that no other entry names
};

struct ProgramEnded : std::runtime_error {
  ProgramEnded(int exitCode, const std::string& report);
  int exitCode;
};

// A failed file operation, its parts kept beside the report so that a command-line tool can
// word the cause first: what was being done ("writing"), to which file, and the errno.
struct FileOperationFailed : ProgramEnded {
  FileOperationFailed(std::string doing, std::string file, int reason);
  std::string doing;
  std::string file;
  int reason;
};

int ExitCodeOf(Failure failure);

// The report of a failure: the suite's words for it, then the detail when there is one.
std::string ReportOf(Failure failure, const std::string& detail = "");

[[noreturn]] void EndProgram(Failure failure, const std::string& detail = "");

// Ends the program with Failure::FileOperation: "<doing> <file>: <the errno's text>".
[[noreturn]] void EndByFileFailure(const std::string& doing, const std::string& file, int reason);

}  // namespace korvo
