#pragma once
// A program's process on the real terminal: what every program's main calls.

#include <functional>

#include "common/session.h"

namespace korvo {

// Runs the program on the real terminal, the printer device and the drive of the
// environment; restores the terminal at every end, shows the report of a failure on the
// restored screen, and returns the exit code (a terminating signal ends the process by it).
int RunOnTerminal(const std::function<void(Session&)>& program);

}  // namespace korvo
