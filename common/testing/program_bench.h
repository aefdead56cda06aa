#pragma once
// A program on the test back ends: a temporary drive, a scripted keyboard and a printer
// that keeps its paper, all in one session.

#include <functional>
#include <string>
#include <vector>

#include "common/dialogue/session.h"
#include "common/testing/scripted_terminal.h"
#include "common/testing/temporary_drive.h"

namespace korvo::testbench {

struct ProgramBench {
  explicit ProgramBench(const std::string& script = "") : keys(script) {}

  TemporaryDrive drive;
  ScriptedTerminal keys;
  Console console{keys};
  FakePrinter printer;
  Session session{console, printer, drive.root()};
  std::string report;  // of the failure that ended the last run

  // Types the script, then runs the program: its exit code, or kStillWaiting when the keys ran
  // out.
  int Run(const std::function<void(Session&)>& program, const std::string& script = "");
  // The window's rows down to the last one written.
  std::vector<std::string> WrittenRows();
};

}  // namespace korvo::testbench
