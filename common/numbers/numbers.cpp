#include "common/numbers/numbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/numbers/decimal.h"
#include "common/numbers/digit_kernels.h"

namespace korvo {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::size_t SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

std::string_view TakeDigits(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return text.substr(start, i - start);
}

bool TakeSign(std::string_view text, std::size_t& i) {
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) return text[i++] == '-';
  return false;
}

// A value the parser could not hold: beyond the range when its first significant digit
// stands left of the decimal point, else too small, which the suite takes as 0.
bool IsHuge(std::string_view whole, std::string_view fraction, long exponent) {
  const auto first = whole.find_first_not_of('0');
  if (first != std::string_view::npos) return exponent + static_cast<long>(whole.size() - first) > 0;
  const auto firstFraction = fraction.find_first_not_of('0');
  if (firstFraction == std::string_view::npos) return false;
  return exponent - static_cast<long>(firstFraction) > 0;
}

std::string PadLeft(const std::string& text, int width) {
  return std::string(std::max(0, width - static_cast<int>(text.size())), ' ') + text;
}

// At most 15 significant digits are below 2^53, and the data form's 11 digits and two-digit
// exponents nearly always lie on the fast path.
std::optional<double> ConvertOnTheFastPath(std::string_view whole, std::string_view fraction, long exponent) {
  std::uint64_t digits = 0;
  int significant = 0;
  for (std::string_view part : {whole, fraction}) {
    for (char c : part) {
      if (significant == 0 && c == '0') continue;
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      if (++significant > 15) return std::nullopt;
    }
  }
  if (digits == 0) return 0.0;
  const long power = exponent - static_cast<long>(fraction.size());
  if (power < -kernel::kMostExactPower || power > kernel::kMostExactPower) return std::nullopt;
  return kernel::ExactlyScaled(digits, static_cast<int>(power));
}

// The validated digits in a form std::from_chars takes whole: a digit on both sides of the
// point. Only for what it does not take as it stands.
double ConvertNormalised(std::string_view whole, std::string_view fraction, long exponent, std::errc& error) {
  const std::string normal = "0" + std::string(whole) + "." + std::string(fraction) + "0e" +
                             std::to_string(exponent);
  double value = 0;
  error = std::from_chars(normal.data(), normal.data() + normal.size(), value).ec;
  return value;
}

// The fast path taken while the digits are read; within its bounds the value lies far inside
// the range of real.
constexpr int kMostLeadingDigits = 19;  // every such run of digits fits in 64 bits
constexpr int kMostExponentDigits = 4;

struct LeadingDigits {
  std::uint64_t value = 0;
  int significant = 0;  // leading zeros are not counted
  int count = 0;
};

// The run of digits at p, added to `digits`; false when they are more than 64 bits hold. A
// digit is counted before it is added, so that the value never wraps round (2^64 would
// wrap to 0 and look like leading zeros still).
bool TakeLeadingDigits(const char*& p, const char* end, LeadingDigits& digits) {
  for (; p != end && IsDigit(*p); ++p) {
    const auto digit = static_cast<std::uint64_t>(*p - '0');
    ++digits.count;
    if (digits.significant == 0 && digit == 0) continue;
    if (++digits.significant > kMostLeadingDigits) return false;
    digits.value = digits.value * 10 + digit;
  }
  return true;
}

// The shape every file of the suite is written in, d.ddddddddddE+dd after the sign, read as a
// block: the 11 digits are a mantissa far below 2^53. Nothing when the bytes have another
// shape, or the power lies beyond the exact ones.
std::optional<LeadingDigits> TakeDataFormDigits(const char* p, const char* end, int& power) {
  if (end - p < 16 || p[1] != '.' || (p[12] != 'E' && p[12] != 'e') || (p[13] != '+' && p[13] != '-')) {
    return std::nullopt;
  }
  if ((end - p > 16 && IsDigit(p[16])) || !IsDigit(p[0]) || !IsDigit(p[10]) || !IsDigit(p[11]) || !IsDigit(p[14]) ||
      !IsDigit(p[15])) {
    return std::nullopt;
  }
  std::uint64_t middle = 0;
  if (!kernel::TakeEightDigits(p + 2, middle)) return std::nullopt;
  const std::uint64_t mantissa = static_cast<std::uint64_t>(p[0] - '0') * 10000000000ULL + middle * 100 +
                                 static_cast<std::uint64_t>((p[10] - '0') * 10 + (p[11] - '0'));
  const int exponent = (p[14] - '0') * 10 + (p[15] - '0');
  power = (p[13] == '-' ? -exponent : exponent) - 10;
  if (mantissa != 0 && !kernel::IsOnFastPath(mantissa, power)) return std::nullopt;
  return LeadingDigits{mantissa, 0, 11};
}

LeadingReal LeadingRealOf(bool negative, std::uint64_t digits, int power, std::size_t length) {
  if (digits == 0) return LeadingReal{0.0, length, false};
  const double magnitude = kernel::ExactlyScaled(digits, power);
  return LeadingReal{negative ? -magnitude : magnitude, length, false, digits, power};
}

}  // namespace

std::optional<LeadingReal> ParseLeadingReal(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '-' || *p == '+')) ++p;
  if (int power = 0; const auto form = TakeDataFormDigits(p, end, power)) {
    LeadingReal number = LeadingRealOf(negative, form->value, power, static_cast<std::size_t>(p + 16 - text.data()));
    // 11 digits are far fewer than a double holds, so the value's data form is these digits
    // and this exponent again; the data form spells them one way only: no '+' before the
    // mantissa, a first digit that is not 0, 'E', and "+00" for the exponent 0.
    number.inDataForm =
        text[0] != '+' && p[0] != '0' && p[12] == 'E' && !(p[13] == '-' && p[14] == '0' && p[15] == '0');
    return number;
  }
  LeadingDigits digits;
  if (!TakeLeadingDigits(p, end, digits)) return std::nullopt;
  const int wholeDigits = digits.count;
  if (p != end && *p == '.') {
    ++p;
    if (!TakeLeadingDigits(p, end, digits)) return std::nullopt;
  }
  if (digits.count == 0) return std::nullopt;
  int exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    const bool negativeExponent = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) ++p;
    const char* const first = p;
    for (; p != end && IsDigit(*p); ++p) {
      if (p - first == kMostExponentDigits) return std::nullopt;
      exponent = exponent * 10 + (*p - '0');
    }
    if (p == first) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }
  const int power = exponent - (digits.count - wholeDigits);
  if (digits.value != 0 && !kernel::IsOnFastPath(digits.value, power)) return std::nullopt;
  return LeadingRealOf(negative, digits.value, power, static_cast<std::size_t>(p - text.data()));
}

// Every value of a data file passes here: the validated text is converted where it lies.
std::optional<real> ParseReal(std::string_view text) {
  if (const auto leading = ParseLeadingReal(text); leading && leading->length == text.size()) return leading->value;
  std::size_t i = SkipBlanks(text);
  const bool negative = TakeSign(text, i);
  const std::size_t numberStart = i;
  const std::string_view whole = TakeDigits(text, i);
  const bool point = i < text.size() && text[i] == '.';
  if (point) ++i;
  const std::string_view fraction = point ? TakeDigits(text, i) : std::string_view{};
  if (whole.empty() && !point) return std::nullopt;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    const bool negativeExponent = TakeSign(text, i);
    const std::string_view digits = TakeDigits(text, i);
    if (digits.empty()) return std::nullopt;
    for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 100000L);
    if (negativeExponent) exponent = -exponent;
  }
  if (i != text.size()) return std::nullopt;
  // A point without a digit on either side stands for 0, whatever its exponent.
  if (whole.empty() && fraction.empty()) return 0.0;

  std::errc error{};
  double value = 0;
  if (const auto fast = ConvertOnTheFastPath(whole, fraction, exponent)) {
    value = *fast;
  } else {
    const char* const end = text.data() + text.size();
    const auto converted = std::from_chars(text.data() + numberStart, end, value);
    error = converted.ec;
    if (converted.ptr != end) value = ConvertNormalised(whole, fraction, exponent, error);
  }
  if (error == std::errc::result_out_of_range) {
    if (IsHuge(whole, fraction, exponent)) return std::nullopt;
    value = 0;
  }
  if (value > kLargestReal) return std::nullopt;
  if (value < kSmallestReal) value = 0;
  return negative ? -value + 0.0 : value;
}

std::optional<std::int16_t> ParseInteger(std::string_view text) {
  std::size_t i = SkipBlanks(text);
  const bool negative = TakeSign(text, i);
  const bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  const int base = hex ? 16 : 10;
  std::int64_t magnitude = 0;
  std::size_t digits = 0;
  for (; i < text.size(); ++i, ++digits) {
    const int digit = HexDigit(text[i]);
    if (digit < 0 || digit >= base) return std::nullopt;
    magnitude = magnitude * base + digit;
    if (magnitude > 2147483647) return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  const std::int64_t value = negative ? -magnitude : magnitude;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

namespace {

// The digits of a scaled value with its point set in before its last `decimals` digits,
// written back from `p`: the start of the text. The number stays in a register, as it is
// never handed on by reference.
template <typename Unsigned>
[[gnu::always_inline]] inline char* PutScaledDigits(char* p, Unsigned number, int decimals) {
  for (int left = decimals; left > 0; left -= 2) {
    if (left == 1) {
      *--p = static_cast<char>('0' + number % 10);
      number /= 10;
      break;
    }
    p -= 2;
    kernel::PutDigitPair(p, static_cast<std::uint32_t>(number % 100));
    number /= 100;
  }
  if (decimals > 0) *--p = '.';
  for (; number >= 100; number /= 100) {
    p -= 2;
    kernel::PutDigitPair(p, static_cast<std::uint32_t>(number % 100));
  }
  if (number >= 10) {
    p -= 2;
    kernel::PutDigitPair(p, static_cast<std::uint32_t>(number));
  } else {
    *--p = static_cast<char>('0' + number);
  }
  return p;
}

// In 32 bits where the value fits, as most do: their divisions by constants are shorter.
char* PutScaledDigits(char* p, std::uint64_t scaled, int decimals) {
  if (scaled <= UINT32_MAX) return PutScaledDigits<std::uint32_t>(p, static_cast<std::uint32_t>(scaled), decimals);
  return PutScaledDigits<std::uint64_t>(p, scaled, decimals);
}

// A number of `length` characters right-aligned in at least `width` at `out`, its blanks
// put: where its last character goes, or nullptr where it does not fit before `limit`.
char* PlaceRightAligned(char* out, const char* limit, int length, int width) {
  const int blanks = std::max(width - length, 0);
  if (limit - out < blanks + length) return nullptr;
  for (int i = 0; i < blanks; ++i) *out++ = ' ';
  return out + length;
}

std::string ExactFixedText(real value, int width, int decimals) {
  Decimal decimal = ExactDecimal(value);
  RoundToDigits(decimal, decimal.pointPosition + decimals);
  const std::string& digits = decimal.digits;
  const int point = decimal.pointPosition;
  auto digitAt = [&](int index) {
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
  };
  std::string text = decimal.negative && !digits.empty() ? "-" : "";
  if (point <= 0) text += '0';
  for (int index = 0; index < point; ++index) text += digitAt(index);
  if (decimals > 0) text += '.';
  for (int index = point; index < point + decimals; ++index) text += digitAt(index);
  return PadLeft(text, width);
}

}  // namespace

// From its bits, 1233 / 4096 being log10(2) to four digits, corrected by one power of ten.
int DigitCount(std::uint64_t number) {
  const int estimate = (std::bit_width(number) * 1233) >> 12;
  return std::max(estimate + (number >= kPowersOfTen[estimate] ? 1 : 0), 1);
}

// Every echoed value passes here: the digits come from integer arithmetic on the binary
// value, exact as the expansion, which is left for the sizes that arithmetic cannot hold.
char* PutFixed(char* out, const char* limit, real value, int width, int decimals) {
  std::uint64_t scaled = 0;
  if (!RoundScaledTo(value, decimals, scaled)) return nullptr;
  return PutUnits(out, limit, std::signbit(value), scaled, width, decimals);
}

char* PutUnits(char* out, const char* limit, bool negative, std::uint64_t units, int width, int decimals) {
  const bool sign = negative && units != 0;
  const int digits = std::max(DigitCount(units), decimals + 1);
  char* const end = PlaceRightAligned(out, limit, (sign ? 1 : 0) + digits + (decimals > 0 ? 1 : 0), width);
  if (end == nullptr) return nullptr;
  char* const first = PutScaledDigits(end, units, decimals);
  if (sign) first[-1] = '-';
  return end;
}

char* PutInteger(char* out, const char* limit, long value, int width) {
  // The magnitude as unsigned, so that the most negative long has one too.
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char* const end = PlaceRightAligned(out, limit, (value < 0 ? 1 : 0) + DigitCount(magnitude), width);
  if (end == nullptr) return nullptr;
  char* const first = PutScaledDigits(end, magnitude, 0);
  if (value < 0) first[-1] = '-';
  return end;
}

void AppendFixed(std::string& text, real value, int width, int decimals) {
  std::uint64_t scaled = 0;
  if (!RoundScaledTo(value, decimals, scaled)) {
    text += ExactFixedText(value, width, decimals);
    return;
  }
  char buffer[48];  // the sign, 20 digits, the point and up to 18 zeros after it
  char* const end = buffer + sizeof buffer;
  char* p = PutScaledDigits(end, scaled, decimals);
  if (std::signbit(value) && scaled != 0) *--p = '-';
  const auto length = static_cast<int>(end - p);
  if (width > length) text.append(static_cast<std::size_t>(width - length), ' ');
  text.append(p, static_cast<std::size_t>(length));
}

std::string FormatFixed(real value, int width, int decimals) {
  std::string text;
  AppendFixed(text, value, width, decimals);
  return text;
}

std::string FormatFigure(long double value, int width, int decimals) {
  constexpr int kDigits = 15;
  char buffer[48];
  const std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, kDigits - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const std::size_t e = text.find('e');
  if (!std::isfinite(value) || e == std::string_view::npos) return FormatFixed(static_cast<real>(value), width, decimals);
  std::uint64_t mantissa = 0;
  for (char c : text.substr(0, e)) {
    if (c != '.') mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
  }
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  // The figure is mantissa * 10^shift units of its last decimal.
  const int shift = exponent - (kDigits - 1) + decimals;
  if (shift > 4) return FormatFixed(static_cast<real>(value), width, decimals);  // a whole number of 15 digits or more
  std::uint64_t units = mantissa;
  for (int i = 0; i < shift; ++i) units *= 10;
  if (shift < 0) {
    if (-shift > kDigits) {
      units = 0;
    } else {
      std::uint64_t divisor = 1;
      for (int i = 0; i < -shift; ++i) divisor *= 10;
      units = mantissa / divisor + (2 * (mantissa % divisor) >= divisor ? 1 : 0);
    }
  }
  std::string digits = std::to_string(units);
  if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
  if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  if (value < 0 && units != 0) digits.insert(0, "-");
  if (width > static_cast<int>(digits.size())) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  return digits;
}

void AppendInteger(std::string& text, long value, int width) {
  char buffer[24];
  const char* const end = PutInteger(buffer, buffer + sizeof buffer, value);
  const auto length = static_cast<int>(end - buffer);
  if (width > length) text.append(static_cast<std::size_t>(width - length), ' ');
  text.append(buffer, static_cast<std::size_t>(length));
}

std::string FormatInteger(long value, int width) {
  std::string text;
  AppendInteger(text, value, width);
  return text;
}

}  // namespace korvo
