#include "common/process/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "common/system/ending.h"

namespace korvo {
namespace {

bool IsGiven(const char* value) { return value != nullptr && *value != '\0'; }

std::string TextOf(const char* value) { return value == nullptr ? std::string() : std::string(value); }

}  // namespace

std::filesystem::path DriveRootOf(const char* korvoDrive, const char* home) {
  if (IsGiven(korvoDrive)) return korvoDrive;
  if (IsGiven(home)) return home;
  if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
  return ".";
}

// "described", the old name of the approximations, is still taken.
bool ExactSignificanceOf(const char* significance) {
  if (!IsGiven(significance)) return false;
  const std::string_view value = significance;
  if (value == "approximate" || value == "described") return false;
  if (value == "exact") return true;
  EndProgram(Failure::UnusableSetting, "KORVO_SIGNIFICANCE must be \"exact\" or \"approximate\"");
}

std::filesystem::path ReadDriveSetting() { return DriveRootOf(std::getenv("KORVO_DRIVE"), std::getenv("HOME")); }

Settings ReadSettings() {
  Settings settings;
  settings.drive = ReadDriveSetting();
  settings.printer = TextOf(std::getenv("KORVO_PRINTER"));
  settings.exactSignificance = ExactSignificanceOf(std::getenv("KORVO_SIGNIFICANCE"));
  settings.terminalType = TextOf(std::getenv("TERM"));
  settings.colorsRefused = IsGiven(std::getenv("NO_COLOR"));
  settings.escapeDelayGiven = std::getenv("ESCDELAY") != nullptr;
  return settings;
}

}  // namespace korvo
