#pragma once
// The real terminal: ncursesw shows the console model and delivers the keys.

#include <functional>

#include "common/session.h"

namespace korvo {

// Runs a program on the real terminal, the printer device and the drive of the
// environment; restores the terminal at every end, shows the report of a failure on the
// restored screen, and returns the exit code.
int RunOnTerminal(const std::function<void(Session&)>& program);

}  // namespace korvo
