// Arbitrary lines through the real and integer conversions of the entries, checked against
// the syntaxes written out again here as a small reference grammar: a text is accepted only
// if it follows its syntax (and, for a real, lies within the range of real), and an accepted
// text has the value the grammar gives it. Each line is tried whole and as the entry buffer
// of 12 characters takes it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "common/dialogue/dialogue.h"
#include "common/numbers/numbers.h"
#include "fuzz/fuzz_check.h"

namespace korvo {
namespace {

using fuzz::Require;

// A cursor over the text with the grammar's terminals.
struct Text {
  std::string_view text;
  std::size_t at = 0;

  bool AtEnd() const { return at == text.size(); }
  bool Take(char c) {
    if (AtEnd() || text[at] != c) return false;
    ++at;
    return true;
  }
  bool TakeOneOf(std::string_view set) {
    if (AtEnd() || set.find(text[at]) == std::string_view::npos) return false;
    ++at;
    return true;
  }
  // A sign, taken: true for a minus.
  bool TakeSign() {
    if (Take('-')) return true;
    Take('+');
    return false;
  }
  // The run of characters of `set` from here, taken.
  std::string_view TakeRun(std::string_view set) {
    const std::size_t from = at;
    while (TakeOneOf(set)) {
    }
    return text.substr(from, at - from);
  }
};

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";

// real := blank* sign? (digits ("." digits?)? | "." digits?) (("E"|"e") sign? digit+)?
// A point without digits on either side is 0. The value is the decimal number the text
// writes, as C's strtod rounds it; beyond 1.7E38 in magnitude it is refused, below 2.9E-39
// it is 0, and a zero has no sign.
std::optional<real> ReferenceReal(std::string_view line) {
  Text text{line};
  text.TakeRun(" ");
  const bool negative = text.TakeSign();
  const std::string_view whole = text.TakeRun(kDigits);
  const bool point = text.Take('.');
  const std::string_view fraction = point ? text.TakeRun(kDigits) : std::string_view{};
  if (whole.empty() && !point) return std::nullopt;
  std::string exponent = "0";
  if (text.TakeOneOf("Ee")) {
    exponent = text.TakeSign() ? "-" : "";
    const std::string_view digits = text.TakeRun(kDigits);
    if (digits.empty()) return std::nullopt;
    exponent += digits;
  }
  if (!text.AtEnd()) return std::nullopt;
  const std::string decimal = "0" + std::string(whole) + "." + std::string(fraction) + "0e" + exponent;
  const real magnitude = std::strtod(decimal.c_str(), nullptr);
  if (magnitude > kLargestReal) return std::nullopt;
  if (magnitude < kSmallestReal) return 0.0;
  return negative ? -magnitude : magnitude;
}

// integer := blank* sign? (digit+ | "$" hexdigit+), of magnitude at most 2147483647; the
// result is the low 16 bits of that 32-bit value as a signed 16-bit integer.
std::optional<std::int16_t> ReferenceInteger(std::string_view line) {
  Text text{line};
  text.TakeRun(" ");
  const bool negative = text.TakeSign();
  const bool hex = text.Take('$');
  const std::string_view digits = text.TakeRun(hex ? kHexDigits : kDigits);
  if (digits.empty() || !text.AtEnd()) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (char c : digits) {
    const std::uint64_t digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    magnitude = magnitude * (hex ? 16 : 10) + digit;
    if (magnitude > 2147483647) return std::nullopt;
  }
  const std::uint32_t twosComplement = negative ? 0u - static_cast<std::uint32_t>(magnitude)
                                                : static_cast<std::uint32_t>(magnitude);
  const std::uint32_t low = twosComplement & 0xFFFF;
  return static_cast<std::int16_t>(low >= 0x8000 ? static_cast<std::int32_t>(low) - 0x10000
                                                 : static_cast<std::int32_t>(low));
}

void CheckConversions(std::string_view line) {
  const std::optional<real> value = ParseReal(line);
  const std::optional<real> expectedValue = ReferenceReal(line);
  Require(value.has_value() == expectedValue.has_value(), "a real is accepted exactly when it follows the syntax");
  if (value) {
    Require(*value == *expectedValue, "an accepted real has the value of its text");
    Require(*value != 0 || !std::signbit(*value), "a real of 0 has no sign");
  }
  const std::optional<std::int16_t> integer = ParseInteger(line);
  const std::optional<std::int16_t> expectedInteger = ReferenceInteger(line);
  Require(integer.has_value() == expectedInteger.has_value(),
          "an integer is accepted exactly when it follows the syntax");
  if (integer) Require(*integer == *expectedInteger, "an accepted integer is the low 16 bits of its value");
}

}  // namespace
}  // namespace korvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  korvo::CheckConversions(line);
  korvo::CheckConversions(line.substr(0, korvo::kEntryBuffer));
  return 0;
}
