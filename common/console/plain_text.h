#pragma once
// The screen model's scan of plain text: printable ASCII, which it writes a run at a time
// without decoding. Inline, as it is on the path of every character written.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/system/shown_text.h"

namespace korvo::kernel {

// Eight bytes all printable ASCII, 32 to 126: a byte below 32 or above 126 sets the top bit
// of its lane in one of the two tests (after Anderson's "Bit Twiddling Hacks").
inline bool AreEightPlain(const char* at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kTops = 0x8080808080808080ULL;
  std::uint64_t lanes = 0;
  std::memcpy(&lanes, at, sizeof lanes);
  const std::uint64_t below = (lanes - kOnes * 32) & ~lanes;
  const std::uint64_t above = (lanes + kOnes * (127 - 126)) | lanes;
  return ((below | above) & kTops) == 0;
}

// How many characters at the start of the text are printable ASCII: eight at a time where
// they all are, then one by one.
inline std::size_t PlainRunLength(std::string_view text) {
  std::size_t count = 0;
  for (; count + 8 <= text.size(); count += 8) {
    if (!AreEightPlain(text.data() + count)) break;
  }
  // The last few after whole blocks of eight: the eight that end the text, looked at again.
  if (count < text.size() && count >= 8 && count + 8 > text.size() && AreEightPlain(text.data() + text.size() - 8)) {
    return text.size();
  }
  while (count < text.size() && IsPrintableAsciiByte(text[count])) ++count;
  return count;
}

}  // namespace korvo::kernel
