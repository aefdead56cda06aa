#pragma once
// The bytes of UTF-8: one decoder for every reader of text (the screen model, the masking of
// text shown to a person) and one encoder for every writer of the model's characters.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvo {

// Appends the one to four bytes of `character` (RFC 3629, section 3).
void AppendUtf8(std::string& out, char32_t character);

// The character whose bytes begin at text[at], or `length` 0 where none whole does. What the
// caller makes of such a byte is its own rule: the screen model shows the byte itself, a text
// shown to a person a '?'.
struct Utf8Character {
  char32_t code = 0;
  std::size_t length = 0;
};

// RFC 3629, section 4: the second byte's range after E0, ED, F0 and F4 leaves out the overlong
// forms, the surrogates and everything beyond U+10FFFF. Inline, as it is on the path of every
// character written that is not plain ASCII.
inline Utf8Character DecodeUtf8(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4                 ? 4
                                                                            : 0;
  if (length == 0 || at + length > text.size()) return {};
  const unsigned char second = byte(1);
  const unsigned char least = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const unsigned char most = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  if (second < least || second > most) return {};
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {};
    code = (code << 6) | (byte(i) & 0x3F);
  }
  return {code, length};
}

}  // namespace korvo
