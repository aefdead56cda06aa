#pragma once
// The characters of the screen model and the bytes of UTF-8: the text written to the
// model is decoded, and every back end and test that writes the model out as text encodes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvo {

// Appends the one to four bytes of `character` (RFC 3629, section 3).
void AppendUtf8(std::string& out, char32_t character);

// Decodes one UTF-8 sequence at text[i], advancing i; a malformed byte stands for itself.
// Inline, as it is on the path of every character written that is not plain ASCII.
inline char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (extra == 0 || i + extra > text.size()) return lead;
  char32_t code = lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return code;
}

}  // namespace korvo
