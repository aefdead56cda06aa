#pragma once
// The keys of the real terminal as the console's keys: what ncursesw's wget_wch delivers,
// a character or the code of a function key, as a Key, or nothing for a key the programs
// do not use.

#include <cstdint>
#include <optional>

#include "common/console/console.h"

namespace korvo {

// `functionKey`: wget_wch returned KEY_CODE_YES, and `code` is one of ncurses' KEY_ codes.
std::optional<Key> KeyOfTerminalInput(bool functionKey, std::uint32_t code);

}  // namespace korvo
