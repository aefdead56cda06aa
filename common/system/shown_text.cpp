/*
 * Masks a text for display by walking it one character or one byte at a time, as the chosen mode
 * asks, and keeping or replacing each piece.
 */
#include "common/system/shown_text.h"

#include <cstddef>

#include "common/system/utf8.h"

namespace korvo {

bool IsShownCharacter(char32_t character, ShownCharacters characters) {
  if (characters == ShownCharacters::kPlainAscii) return IsPrintableAscii(character);
  return character >= 32 && character != 127 && !(character >= 0x80 && character <= 0x9F);
}

std::string ShownText(std::string_view text, ShownCharacters characters) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = characters == ShownCharacters::kUtf8
                                        ? DecodeUtf8(text, at)
                                        : Utf8Character{static_cast<unsigned char>(text[at]), 1};
    // A whole character not shown stands as one '?', each byte of none as one.
    const std::size_t length = character.length == 0 ? 1 : character.length;
    shown += character.length != 0 && IsShownCharacter(character.code, characters) ? text.substr(at, length) : "?";
    at += length;
  }
  return shown;
}

}  // namespace korvo
