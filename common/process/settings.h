#pragma once
// The suite's environment, read once at a program's start into one value before the
// terminal is touched; each floor is then handed the part it needs. A value the programs
// do not know ends the program there, as an unusable setting (exit code 2).
//
// A new setting is a field here and a parse step of its variable's text in settings.cpp.

#include <filesystem>
#include <string>

#include "common/numbers/numbers.h"

namespace korvo {

struct Settings {
  std::filesystem::path drive;     // KORVO_DRIVE, else HOME, else the user's home directory
  std::string printer;             // KORVO_PRINTER as given; empty: the parallel port
  bool exactSignificance = false;  // KORVO_SIGNIFICANCE=exact
  std::string terminalType;        // TERM, for the real terminal
  bool colorsRefused = false;      // NO_COLOR set and not empty (https://no-color.org)
  bool escapeDelayGiven = false;   // ESCDELAY set: the user's own wait for an Esc sequence
  bool furtherResults = false;     // KORVO_RESULTS=full (standard, empty or unset: the described alone)
  real confidencePercent = 95;     // KORVO_CONFIDENCE, above 50 and below 100 (empty or unset: 95)
};

// The settings of the environment of this process.
Settings ReadSettings();
// The drive setting alone, for a tool that takes no other (datacsv): a value of another
// setting that it would never use does not stop it.
std::filesystem::path ReadDriveSetting();

// The parse steps, each of its variable's text (nullptr: unset).
std::filesystem::path DriveRootOf(const char* korvoDrive, const char* home);
bool ExactSignificanceOf(const char* significance);
bool FurtherResultsShownOf(const char* results);
real ConfidencePercentOf(const char* confidence);

}  // namespace korvo
