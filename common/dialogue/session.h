#pragma once
// What one program works with: the console, the printer, the current drive, and the print
// flag of the run in progress.

#include <filesystem>

#include "common/console/console.h"
#include "common/printer/printer.h"

namespace korvo {

struct Session {
  Console& console;
  PrinterDevice& printer;
  std::filesystem::path drive;  // the root of the current drive
  bool printFlag = false;
};

}  // namespace korvo
