#pragma once
// A program's session together with the settings read once at its start. The shared steps
// take the plain session and are handed, at the call, the part of the settings they need.

#include <filesystem>
#include <utility>

#include "common/dialogue/session.h"
#include "common/process/settings.h"

namespace korvo {

struct ProgramSession : Session {
  Settings settings;
};

// The settings of an environment that sets nothing but the drive.
inline Settings DefaultSettingsOn(std::filesystem::path drive) {
  Settings settings;
  settings.drive = std::move(drive);
  return settings;
}

}  // namespace korvo
