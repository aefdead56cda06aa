#include "common/numbers/kernels.h"

namespace korvo::kernel {

std::size_t PlainRunLength(std::string_view text) {
  std::size_t count = 0;
  for (; count + 8 <= text.size(); count += 8) {
    if (!AreEightPlain(text.data() + count)) break;
  }
  // The last few after whole blocks of eight: the eight that end the text, looked at again.
  if (count < text.size() && count >= 8 && count + 8 > text.size() && AreEightPlain(text.data() + text.size() - 8)) {
    return text.size();
  }
  while (count < text.size() && IsPlainCharacter(text[count])) ++count;
  return count;
}

}  // namespace korvo::kernel
