/*
 * Turns a kind of failure into the exit code and report a program ends with, and throws the two as
 * one exception. A single table holds both for each kind. The two lookups read it and both
 * throwing functions go through them, so a code or wording is changed in the table alone.
 */
#include "common/system/ending.h"

#include <array>
#include <cstring>
#include <utility>

namespace korvo {
namespace {

struct FailureEntry {
  Failure failure;
  int exitCode;
  const char* report;
};

constexpr std::array kFailures{
    FailureEntry{Failure::Break, 255, ""},
    FailureEntry{Failure::TerminalUnusable, 2, "Input/output error: the terminal cannot be used"},
    FailureEntry{Failure::UnusableSetting, 2, "The environment holds a setting the programs do not know"},
    FailureEntry{Failure::InvalidNumber, 3, "Input/output error: invalid numeric format"},
    FailureEntry{Failure::FileOperation, 4, "Input/output error: file operation failed"},
    FailureEntry{Failure::PrinterFailed, 5, "Input/output error: the printer failed"},
    FailureEntry{Failure::SourceRefused, 6, "Source file refused, the new file was removed"},
    FailureEntry{Failure::FileRefused, 6, "Data file refused"},
    FailureEntry{Failure::EditsOutOfOrder, 7, "Items named out of order, the new file was removed"},
    FailureEntry{Failure::InputEnded, 8, "Standard input ended before the dialogue did"},
    FailureEntry{Failure::Unexpected, 1, "Unexpected failure"},
};

const FailureEntry& EntryOf(Failure failure) {
  for (const auto& entry : kFailures) {
    if (entry.failure == failure) return entry;
  }
  // A kind without a row ends as the first row does, with 255 and no words of its own, so a new
  // enumerator needs its row.
  return kFailures.front();
}

}  // namespace

ProgramEnded::ProgramEnded(int code, const std::string& report)
    : std::runtime_error(report), exitCode(code) {}

// The base is built before the members, so the report is composed while both strings are still
// whole; only then are they moved.
FileOperationFailed::FileOperationFailed(std::string doing, std::string file, int reason)
    : ProgramEnded(ExitCodeOf(Failure::FileOperation),
                   ReportOf(Failure::FileOperation, doing + " " + file + ": " + std::strerror(reason))),
      doing(std::move(doing)),
      file(std::move(file)),
      reason(reason) {}

int ExitCodeOf(Failure failure) { return EntryOf(failure).exitCode; }

std::string ReportOf(Failure failure, const std::string& detail) {
  std::string report = EntryOf(failure).report;
  // The colon joins two parts only: Break with a detail reports the detail alone, InvalidNumber
  // with "x" ends in "invalid numeric format: x".
  if (!detail.empty()) report += report.empty() ? detail : ": " + detail;
  return report;
}

void EndProgram(Failure failure, const std::string& detail) {
  throw ProgramEnded(ExitCodeOf(failure), ReportOf(failure, detail));
}

void EndByFileFailure(const std::string& doing, const std::string& file, int reason) {
  throw FileOperationFailed(doing, file, reason);
}

}  // namespace korvo
