/*
 * Checks the translation of terminal input into console keys: one table pairs inputs with expected
 * keys, and a single loop feeds each row to KeyOfTerminalInput.
 */
#include "common/terminal/key_map.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace korvo {
namespace {

struct KeyCase {
  const char* what;
  // Decides how `code` is read: as a KEY_ code when true, as a character when false, so 0x7F with
  // false is Backspace.
  bool functionKey;
  std::uint32_t code;
  // Empty where the input must be ignored, as for KEY_UP.
  std::optional<Key> key;
};

constexpr Key kEnter{Key::Enter, 0};
constexpr Key kBackspace{Key::Backspace, 0};

TEST(KeyMapTest, TerminalInputAsTheConsolesKeys) {
  const KeyCase cases[] = {
      {"CR", false, 0x0D, kEnter},
      {"LF (Ctrl+J)", false, 0x0A, kEnter},
      {"the keypad's Enter", true, KEY_ENTER, kEnter},
      {"DEL as a raw byte", false, 0x7F, kBackspace},
      {"Ctrl+H", false, 0x08, kBackspace},
      {"the terminal's backspace key", true, KEY_BACKSPACE, kBackspace},
      {"Esc", false, 0x1B, Key{Key::Escape, 0}},
      {"Ctrl+C", false, 0x03, Key{Key::Break, 0}},
      {"a digit", false, '7', Key{Key::Character, U'7'}},
      {"a blank", false, ' ', Key{Key::Character, U' '}},
      {"a letter", false, 'y', Key{Key::Character, U'y'}},
      {"a character beyond ASCII", false, 0xE9, Key{Key::Character, U'é'}},
      {"an arrow key", true, KEY_UP, std::nullopt},
      {"F1", true, KEY_F(1), std::nullopt},
      {"the delete key", true, KEY_DC, std::nullopt},
      {"a resize", true, KEY_RESIZE, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    // A mismatch does not stop the loop, so one run reports every wrong row, named by its `what`.
    EXPECT_EQ(KeyOfTerminalInput(c.functionKey, c.code), c.key) << c.what;
  }
}

}  // namespace
}  // namespace korvo
