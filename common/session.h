#pragma once
// What one program works with: the console, the printer, the current drive, and the print
// flag of the run in progress.

#include <filesystem>

#include "common/console.h"
#include "common/report.h"

namespace korvo {

struct Session {
  Console& console;
  PrinterDevice& printer;
  std::filesystem::path drive;  // the root of the current drive
  bool printFlag = false;
};

}  // namespace korvo
