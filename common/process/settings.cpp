/*
 * Turns the process's environment into one Settings value. ReadSettings fetches each variable and
 * hands the text to a parse step where it has to be interpreted; the steps take plain text and so
 * can be called without touching the environment. A text that a step does not accept leaves
 * through EndProgram, and the caller then gets no Settings at all.
 */
#include "common/process/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "common/numbers/numbers.h"
#include "common/system/ending.h"

namespace korvo {
namespace {

bool IsGiven(const char* value) { return value != nullptr && *value != '\0'; }

// A std::string must not be built from a null pointer, so an unset variable becomes empty text.
std::string TextOf(const char* value) { return value == nullptr ? std::string() : std::string(value); }

}  // namespace

std::filesystem::path DriveRootOf(const char* korvoDrive, const char* home) {
  if (IsGiven(korvoDrive)) return korvoDrive;
  if (IsGiven(home)) return home;
  // getpwuid gives null when the user has no entry; the current directory is then the last resort.
  if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
  return ".";
}

// "described", the old name of the approximations, is still taken.
bool ExactSignificanceOf(const char* significance) {
  if (!IsGiven(significance)) return false;
  const std::string_view value = significance;
  if (value == "approximate" || value == "described") return false;
  if (value == "exact") return true;
  // EndProgram leaves by an exception, so no return value is needed after it.
  EndProgram(Failure::UnusableSetting, "KORVO_SIGNIFICANCE must be \"exact\" or \"approximate\"");
}

bool FurtherResultsShownOf(const char* results) {
  if (!IsGiven(results) || std::string_view(results) == "standard") return false;
  if (std::string_view(results) == "full") return true;
  EndProgram(Failure::UnusableSetting, "KORVO_RESULTS must be \"full\" or \"standard\"");
}

// The suite's own number syntax, as a typed real is read. A level of 50 or less would give
// an interval narrower than the estimate's own spread, and 100 one without ends.
real ConfidencePercentOf(const char* confidence) {
  constexpr real kDefaultConfidence = 95;
  if (!IsGiven(confidence)) return kDefaultConfidence;
  const std::optional<real> percent = ParseReal(confidence);
  // Both bounds are excluded, and text that is no number fails the first test: "0.95", "100" and
  // "95%" are all refused.
  if (percent && *percent > 50 && *percent < 100) return *percent;
  EndProgram(Failure::UnusableSetting,
             "KORVO_CONFIDENCE must be a percent above 50 and below 100, such as 90, 95 or 99.9");
}

std::filesystem::path ReadDriveSetting() { return DriveRootOf(std::getenv("KORVO_DRIVE"), std::getenv("HOME")); }

Settings ReadSettings() {
  Settings settings;
  settings.drive = ReadDriveSetting();
  settings.printer = TextOf(std::getenv("KORVO_PRINTER"));
  settings.exactSignificance = ExactSignificanceOf(std::getenv("KORVO_SIGNIFICANCE"));
  settings.terminalType = TextOf(std::getenv("TERM"));
  settings.colorsRefused = IsGiven(std::getenv("NO_COLOR"));
  // Only presence counts here, so even an empty ESCDELAY is taken as given.
  settings.escapeDelayGiven = std::getenv("ESCDELAY") != nullptr;
  settings.furtherResults = FurtherResultsShownOf(std::getenv("KORVO_RESULTS"));
  settings.confidencePercent = ConfidencePercentOf(std::getenv("KORVO_CONFIDENCE"));
  return settings;
}

}  // namespace korvo
