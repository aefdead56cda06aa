#pragma once
// The settings of the further results, read at start-up beside the suite's other settings:
// KORVO_RESULTS (full, or standard, empty or unset for the described runs) and
// KORVO_CONFIDENCE (a percent above 50 and below 100; 95 when unset or empty). A value the
// programs do not know ends the program there, as an unusable setting (exit code 2).

#include "common/dialogue/session.h"

namespace korvo {

// The parse steps, each of its variable's text (nullptr: unset).
bool FurtherResultsShownOf(const char* results);
real ConfidencePercentOf(const char* confidence);

// Both, from the environment of this process.
FurtherResultsSetting FurtherResultsFromEnvironment();

}  // namespace korvo
