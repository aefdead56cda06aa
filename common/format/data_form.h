#pragma once
// The data form of a value: the 17 characters a data file holds it as, 11 significant
// digits in scientific notation, e.g. " 1.2345000000E+03".

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/numbers/digit_kernels.h"
#include "common/numbers/numbers.h"

namespace korvo {

inline constexpr std::string_view kZeroInDataForm = " 0.0000000000E+00";
inline constexpr std::size_t kDataFormSize = kZeroInDataForm.size();

// The data form of 11 significant digits and the power of ten of the first: the first
// digit, then the ten after the point as two halves of five, each in 32 bits. Inline, as it
// is on the path of every value copied.
inline void PutDataForm(char* text, bool negative, std::uint64_t digits, int exponent) {
  constexpr std::uint64_t kTenDigits = 10000000000ULL;
  const auto first = static_cast<std::uint32_t>(digits / kTenDigits);
  const std::uint64_t rest = digits % kTenDigits;
  text[0] = negative ? '-' : ' ';
  text[1] = static_cast<char>('0' + first);
  text[2] = '.';
  kernel::PutFiveDigits(text + 3, static_cast<std::uint32_t>(rest / 100000));
  kernel::PutFiveDigits(text + 8, static_cast<std::uint32_t>(rest % 100000));
  text[13] = 'E';
  text[14] = exponent < 0 ? '-' : '+';
  kernel::PutDigitPair(text + 15, static_cast<std::uint32_t>(std::abs(exponent) % 100));
}

// The data form of a value of the range of real at `text` (17 characters).
void PutDataValue(char* text, real value);
std::string DataForm(real value);

}  // namespace korvo
