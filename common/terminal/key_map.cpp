#include "common/terminal/key_map.h"

#include <curses.h>

namespace korvo {

std::optional<Key> KeyOfTerminalInput(bool functionKey, std::uint32_t code) {
  if (functionKey) {
    if (code == KEY_ENTER) return Key{Key::Enter, 0};
    if (code == KEY_BACKSPACE) return Key{Key::Backspace, 0};
    return std::nullopt;
  }
  switch (code) {
    case '\r':
    case '\n': return Key{Key::Enter, 0};
    // A terminal whose backspace key is Ctrl+H sends DEL as itself, and the other way round.
    case 0x7F:
    case '\b': return Key{Key::Backspace, 0};
    case 0x1B: return Key{Key::Escape, 0};
    case 0x03: return Key{Key::Break, 0};
    default: return Key{Key::Character, static_cast<char32_t>(code)};
  }
}

}  // namespace korvo
