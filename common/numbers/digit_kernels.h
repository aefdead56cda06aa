#pragma once
// The speed kernels of the digits: digits taken or set several at a time, and the powers of
// ten that scale a mantissa exactly. The steps that use them (the entry syntax, the formats,
// the data form, the screen model) say what is done; these say only how it is done fast.
// Inline, as each is on the path of every value.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace korvo::kernel {

// "00" to "99": the digits of a number are set two at a time.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The two digits of a number below 100 at `at`.
inline void PutDigitPair(char* at, std::uint32_t pair) { std::memcpy(at, kDigitPairs + 2 * pair, 2); }

// The five digits of a number below 100000 at `at`.
inline void PutFiveDigits(char* at, std::uint32_t number) {
  at[0] = static_cast<char>('0' + number / 10000);
  const std::uint32_t rest = number % 10000;
  PutDigitPair(at + 1, rest / 100);
  PutDigitPair(at + 3, rest % 100);
}

// Clinger's fast path (Clinger, "How to read floating point numbers accurately", 1990): a
// mantissa of at most 2^53 is an exact double, and so is 10^power for |power| <= 22, so one
// multiplication or division of the two rounds correctly.
inline constexpr std::uint64_t kExactMantissa = 1ULL << 53;
inline constexpr int kMostExactPower = 22;
inline constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// mantissa * 10^power, correctly rounded, for a mantissa and power within the bounds above.
inline double ExactlyScaled(std::uint64_t mantissa, int power) {
  const auto value = static_cast<double>(mantissa);
  return power >= 0 ? value * kExactPowers[power] : value / kExactPowers[-power];
}

inline bool IsOnFastPath(std::uint64_t mantissa, int power) {
  return mantissa <= kExactMantissa && power >= -kMostExactPower && power <= kMostExactPower;
}

// The digits of eight byte lanes, each 0 to 9, the first lane the most significant, as one
// number (the method of Lemire's fast_float).
inline std::uint64_t EightDigitLanes(std::uint64_t lanes) {
  lanes = lanes * 10 + (lanes >> 8);
  return (((lanes & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
          (((lanes >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
         32;
}

// The top bit of each lane of eight bytes that is no ASCII digit. Exact up to and including
// the first such lane: a borrow or carry between lanes only starts at a lane that is no digit.
inline std::uint64_t NonDigitLanes(std::uint64_t bytes) {
  return ((bytes + 0x4646464646464646ULL) | (bytes - 0x3030303030303030ULL)) & 0x8080808080808080ULL;
}

// Eight ASCII digits as one number, all at once; false when one of the bytes is no digit,
// and on a machine that is not little-endian.
inline bool TakeEightDigits(const char* p, std::uint64_t& value) {
  if constexpr (std::endian::native != std::endian::little) return false;
  std::uint64_t bytes = 0;
  std::memcpy(&bytes, p, sizeof bytes);
  if (NonDigitLanes(bytes) != 0) return false;
  value = EightDigitLanes(bytes - 0x3030303030303030ULL);
  return true;
}

}  // namespace korvo::kernel
