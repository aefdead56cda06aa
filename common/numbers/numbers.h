#pragma once
// The numbers of the suite: `real` and its range, the entry syntaxes of typed reals and
// integers, and the w:d and integer formats of every number on the screen and the printer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvo {

using real = double;

// The range of `real` the suite was made for: larger magnitudes are refused, smaller ones
// are 0, so the two-digit exponent of the data form always holds.
inline constexpr real kLargestReal = 1.7e38;
inline constexpr real kSmallestReal = 2.9e-39;

// The suite's number syntaxes, applied to the entry buffer.
std::optional<real> ParseReal(std::string_view text);
std::optional<std::int16_t> ParseInteger(std::string_view text);

// The common case of ParseReal taken in one pass: a number at the very start of `text` in the
// real syntax, of at most 19 digits that make an exact double with at most 22 powers of ten.
// Its value, exactly as ParseReal gives it, and how many bytes it takes; the number stops at
// the first byte that cannot continue it. Nothing where ParseReal has to decide.
struct LeadingReal {
  real value = 0;
  std::size_t length = 0;
  // The bytes taken are the data form of the value as a data file holds it: its 17
  // characters, or the 16 after the blank of a value that is not negative.
  bool inDataForm = false;
  // The magnitude as written: digits * 10^power exactly, the digits' leading zeros left out
  // (0 for the value 0).
  std::uint64_t digits = 0;
  int power = 0;
};
std::optional<LeadingReal> ParseLeadingReal(std::string_view text);

// The w:d format: fixed point with d decimals, right-aligned in at least w characters.
std::string FormatFixed(real value, int width, int decimals);
// The w:d format of a figure computed from decimal items: its decimal of 15 significant
// digits rounded half away from zero, so that a figure the decimals put exactly halfway
// between two shown values is not decided by the last bits of their binary forms.
std::string FormatFigure(long double value, int width, int decimals);
// An integer as its digits alone, or right-aligned in at least `width` characters.
std::string FormatInteger(long value, int width = 0);
// The number of decimal digits of `number`, 1 for 0.
int DigitCount(std::uint64_t number);

// The same two formats put at the end of `text`, for a line composed in one buffer.
void AppendFixed(std::string& text, real value, int width, int decimals);
void AppendInteger(std::string& text, long value, int width = 0);

// The same two formats written forward at `out`, for a line composed in a buffer of its own:
// the end of what was written, or nullptr where it does not fit before `limit`. PutFixed
// also gives nullptr for a value whose format needs the exact expansion (beyond 2^64 units
// of the last decimal); AppendFixed then has its text.
char* PutFixed(char* out, const char* limit, real value, int width, int decimals);
char* PutInteger(char* out, const char* limit, long value, int width = 0);
// The w:d format of a value already rounded to its `decimals`: `units` of its last decimal,
// and its sign (no sign for 0 units).
char* PutUnits(char* out, const char* limit, bool negative, std::uint64_t units, int width, int decimals);

}  // namespace korvo
