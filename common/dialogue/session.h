#pragma once
// What one program works with: the console, the printer, the current drive, the print
// flag of the run in progress, and the significances and further results chosen at start-up.

#include <filesystem>

#include "common/console/console.h"
#include "common/numbers/numbers.h"
#include "common/printer/printer.h"

namespace korvo {

// The further results beyond the described ones (KORVO_RESULTS=full), at a confidence level
// in percent (KORVO_CONFIDENCE, above 50 and below 100).
struct FurtherResultsSetting {
  bool shown = false;
  real confidencePercent = 95;
};

struct Session {
  Console& console;
  PrinterDevice& printer;
  std::filesystem::path drive;  // the root of the current drive
  bool printFlag = false;
  // The exact tails in place of the suite's approximations (KORVO_SIGNIFICANCE=exact).
  bool exactSignificance = false;
  FurtherResultsSetting furtherResults{};
};

}  // namespace korvo
