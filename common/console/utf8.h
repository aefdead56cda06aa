#pragma once
// The characters of the screen model as the bytes of UTF-8, for every back end and test
// that writes them out as text.

#include <cstdint>
#include <string>

namespace korvo {

// Appends the one to four bytes of `character` (RFC 3629, section 3).
void AppendUtf8(std::string& out, char32_t character);

}  // namespace korvo
