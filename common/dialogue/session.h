#pragma once
// What one program's dialogue works with: the console, the printer and the print flag of
// the run in progress.

#include "common/console/console.h"
#include "common/printer/printer.h"

namespace korvo {

struct Session {
  Console& console;
  PrinterDevice& printer;
  bool printFlag = false;
};

}  // namespace korvo
