/*
 * Runs a program on scripted keys, which are added after those still unread, and reads its window
 * back without the empty rows below.
 */
#include "common/testing/program_bench.h"

namespace korvo::testbench {

int ProgramBench::Run(const std::function<void(Session&)>& program, const std::string& script) {
  keys.Type(script);
  return RunScripted(session, program, &report);
}

std::vector<std::string> ProgramBench::WrittenRows() {
  std::vector<std::string> rows = WindowRows(console);
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

}  // namespace korvo::testbench
