#include "common/system/shown_text.h"

#include <cstddef>

namespace korvo {
namespace {

// The bytes of the UTF-8 character at the start of the text, 0 for none that is whole
// (RFC 3629, section 4: no overlong lead, nothing beyond U+10FFFF's lead).
std::size_t Utf8Length(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4                 ? 4
                                                                            : 0;
  if (length == 0 || length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

char32_t CodeOf(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead;
  char32_t code = lead & (0x7F >> character.size());
  for (std::size_t i = 1; i < character.size(); ++i) code = (code << 6) | (static_cast<unsigned char>(character[i]) & 0x3F);
  return code;
}

}  // namespace

bool IsShownCharacter(char32_t character, ShownCharacters characters) {
  if (characters == ShownCharacters::kPlainAscii) return character >= 32 && character < 127;
  return character >= 32 && character != 127 && !(character >= 0x80 && character <= 0x9F);
}

std::string ShownText(std::string_view text, ShownCharacters characters) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = characters == ShownCharacters::kUtf8 ? Utf8Length(text) : 1;
    const std::string_view character = text.substr(0, length == 0 ? 1 : length);
    if (length != 0 && IsShownCharacter(CodeOf(character), characters)) {
      shown += character;
    } else {
      shown += '?';
    }
    text.remove_prefix(character.size());
  }
  return shown;
}

}  // namespace korvo
