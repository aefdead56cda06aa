#include "common/terminal.h"
namespace korvo {
int RunOnTerminal(const std::function<void(Session&)>&) { return 2; }
}
