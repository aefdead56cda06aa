/*
 * Holds the typed dialogue with the user and converts between text and numbers. The frame builders
 * only collect positioned strings, which DrawTitleScreen later writes in their order. A number
 * entry goes round prompt, line, conversion and, where a range is given, a range check, and ends
 * only when a value passes. The parsers report a refusal as an empty optional, which the entry
 * loop answers with the bell and a message. Output goes the other way, from exact digits through
 * rounding to left padding.
 */
#include "common/dialogue.h"

#include <charconv>
#include <cmath>

#include "common/decimal.h"

namespace korvo {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Skips leading spaces only. A tab or a trailing blank stays in the text and makes both parsers
// refuse it.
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
  // The exponent plus the count of whole digits from the first nonzero one places that digit:
  // 12E400 gives 402, so huge, while 1E-400 gives -399, so too small. In a fraction the zeros
  // after the point count against the exponent.
  if (first != std::string_view::npos) return exponent + static_cast<long>(whole.size() - first) > 0;
  const auto firstFraction = fraction.find_first_not_of('0');
  if (firstFraction == std::string_view::npos) return false;
  return exponent - static_cast<long>(firstFraction) > 0;
}

std::string PadLeft(const std::string& text, int width) {
  // The size is cast to int before subtracting, so a text wider than the field gives a negative
  // number that max turns into 0. The text then stays whole.
  return std::string(std::max(0, width - static_cast<int>(text.size())), ' ') + text;
}

void Refuse(Console& console, std::string_view why) {
  WriteText(console, kBell);
  WriteText(console, why);
  EndLine(console);
}

template <typename Parse>
auto ReadEntry(Console& console, const EntryTexts& texts, Parse parse) {
  for (;;) {
    if (texts.emptyLineFirst) EndLine(console);
    WriteText(console, texts.prompt);
    const std::string line = ReadLine(console);
    // Characters past texts.buffer are dropped without a message: with a buffer of 12, a
    // thirteenth digit is not part of the number.
    if (auto value = parse(std::string_view(line).substr(0, texts.buffer))) return *value;
    Refuse(console, texts.error);
  }
}

template <typename Parse, typename Value>
Value ReadEntryWithin(Console& console, const EntryTexts& texts, Parse parse,
                      const EntryRange<Value>& range) {
  for (;;) {
    const Value value = ReadEntry(console, texts, parse);
    if (value >= range.least && value <= range.most) return value;
    Refuse(console, range.refusal);
  }
}

}  // namespace

std::string Repeat(std::string_view text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

TitleScreen CommonFrame(int topRow, int bottomRow) {
  TitleScreen frame;
  // The blank fills column 1, the corner stands in column 2, the 76 horizontals fill 3 to 78 and
  // the right corner lands in 79.
  frame.push_back({1, topRow,
                   " " + std::string(box::kDoubleTopLeft) + Repeat(box::kDoubleHorizontal, 76) +
                       std::string(box::kDoubleTopRight)});
  for (int row = topRow + 1; row < bottomRow; ++row) {
    frame.push_back({1, row, " " + std::string(box::kDoubleVertical)});
    frame.push_back({79, row, std::string(box::kDoubleVertical)});
  }
  frame.push_back({1, bottomRow,
                   " " + std::string(box::kDoubleBottomLeft) + Repeat(box::kDoubleHorizontal, 76) +
                       std::string(box::kDoubleBottomRight)});
  return frame;
}

TitleScreen BoxInFrame(int topRow, int bottomRow, int margin) {
  const std::string left = " " + std::string(box::kDoubleVertical) + std::string(margin, ' ');
  const std::string right = std::string(margin, ' ') + std::string(box::kDoubleVertical);
  // Of the 76 columns between the double verticals, two margins and two corners are taken off. A
  // margin of 2 leaves 70: corners in columns 5 and 76, blanks in 77 and 78, the frame in 79. The
  // margin must lie between 0 and 37, or a repeat count goes negative.
  const int inner = 76 - 2 * margin - 2;
  TitleScreen pieces;
  pieces.push_back({1, topRow, left + std::string(box::kTopLeft) + Repeat(box::kHorizontal, inner) +
                                   std::string(box::kTopRight) + right});
  for (int row = topRow + 1; row < bottomRow; ++row) {
    pieces.push_back({1, row, left + std::string(box::kVertical)});
    pieces.push_back({79 - margin - 1, row, std::string(box::kVertical) + right});
  }
  pieces.push_back({1, bottomRow, left + std::string(box::kBottomLeft) + Repeat(box::kHorizontal, inner) +
                                      std::string(box::kBottomRight) + right});
  return pieces;
}

void DrawTitleScreen(Console& console, std::span<const TitlePiece> pieces) {
  for (const TitlePiece& piece : pieces) {
    MoveCursor(console, piece.column, piece.row);
    WriteText(console, piece.text);
  }
}

void StartProgramScreen(Console& console, std::span<const TitlePiece> pieces, DialogueWindow window) {
  // The title is drawn while the whole screen is the window; the dialogue window replaces it only
  // afterwards. The change to colour 15 comes last, so the title is written in colour 7.
  SetWindow(console, 1, 1, kScreenColumns, kScreenRows);
  SetTextBackground(console, 1);
  SetTextColor(console, 7);
  ClearWindow(console);
  DrawTitleScreen(console, pieces);
  SetWindow(console, window.left, window.top, window.right, window.bottom);
  SetTextColor(console, 15);
}

std::optional<real> ParseReal(std::string_view text) {
  std::size_t i = SkipBlanks(text);
  const bool negative = TakeSign(text, i);
  const std::string_view whole = TakeDigits(text, i);
  const bool point = i < text.size() && text[i] == '.';
  if (point) ++i;
  const std::string_view fraction = point ? TakeDigits(text, i) : std::string_view{};
  // Digits may be missing on either side of the point, and a lone point reads as 0, but an empty
  // text or a bare sign is refused.
  if (whole.empty() && !point) return std::nullopt;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    const bool negativeExponent = TakeSign(text, i);
    const std::string_view digits = TakeDigits(text, i);
    if (digits.empty()) return std::nullopt;
    // The cap is applied at each digit, so a long exponent cannot overflow the long, and 100000 is
    // already far outside what a double holds.
    for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 100000L);
    if (negativeExponent) exponent = -exponent;
  }
  if (i != text.size()) return std::nullopt;

  // The added zeros give from_chars a digit on both sides of the point without changing the value:
  // .5 becomes 0.50e0 and 5. becomes 05.0e0. The sign is left out and applied at the end.
  const std::string normal = "0" + std::string(whole) + "." + std::string(fraction) + "0e" +
                             std::to_string(exponent);
  double value = 0;
  const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  // from_chars reports too large and too small with the same code and leaves value untouched, so
  // the digits themselves must tell which it was.
  if (result.ec == std::errc::result_out_of_range) {
    if (IsHuge(whole, fraction, exponent)) return std::nullopt;
    value = 0;
  }
  if (value > kLargestReal) return std::nullopt;
  if (value < kSmallestReal) value = 0;
  // Adding 0.0 turns a negative zero into a plain one, so an entry of -0 carries no sign into
  // later output.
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
    // HexDigit also accepts letters, so the comparison with base is what refuses A to F in a
    // decimal number.
    if (digit < 0 || digit >= base) return std::nullopt;
    magnitude = magnitude * base + digit;
    // Checked after each digit, so the 64-bit product cannot overflow however long the text is.
    // The limit applies before the sign, so -2147483648 is refused too.
    if (magnitude > 2147483647) return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  const std::int64_t value = negative ? -magnitude : magnitude;
  // Only the low 16 bits are kept, read as a signed number: 40000 becomes -25536 and $FFFF becomes
  // -1.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

real ReadRealEntry(Console& console, const EntryTexts& texts) {
  return ReadEntry(console, texts, ParseReal);
}

std::int16_t ReadIntegerEntry(Console& console, const EntryTexts& texts) {
  return ReadEntry(console, texts, ParseInteger);
}

real ReadRealEntry(Console& console, const EntryTexts& texts, const EntryRange<real>& range) {
  return ReadEntryWithin(console, texts, ParseReal, range);
}

std::int16_t ReadIntegerEntry(Console& console, const EntryTexts& texts,
                              const EntryRange<std::int16_t>& range) {
  return ReadEntryWithin(console, texts, ParseInteger, range);
}

char AskYesNo(Console& console, std::string_view prompt) {
  WriteText(console, prompt);
  const std::string line = ReadLine(console);
  // front() needs a nonempty string, so an empty line gets its own answer, one that IsYes takes as
  // no.
  return line.empty() ? '\r' : line.front();
}

bool IsYes(char answer) { return answer == 'Y' || answer == 'y'; }

bool AskAnotherRun(Console& console, const AnotherRunTexts& texts) {
  char answer = AskYesNo(console, texts.prompt);
  if (texts.clearAfterFirstAnswer) ClearWindow(console);
  while (answer != 'Y' && answer != 'y' && answer != 'N' && answer != 'n') {
    answer = AskYesNo(console, texts.repeatPrompt);
  }
  return IsYes(answer);
}

void WaitForEnter(Console& console, std::string_view text) {
  WriteText(console, text);
  ReadLine(console);
}

std::string FormatFixed(real value, int width, int decimals) {
  Decimal decimal = ExactDecimal(value);
  // Digits are counted from the first significant one, so the count is the point position plus the
  // decimals. For 0.04 with one decimal that is -1 + 1 = 0, and the leading 4 rounds away to 0.0.
  RoundToDigits(decimal, decimal.pointPosition + decimals);
  const std::string& digits = decimal.digits;
  // Read after rounding, since a carry moves the point: 999.96 with one decimal becomes digit 1 at
  // position 4 and prints as 1000.0.
  const int point = decimal.pointPosition;
  // Zeros are not stored on either side of the digits. For 0.004 with three decimals the point is
  // -2, so indexes -2 and -1 supply the two zeros before the 4.
  auto digitAt = [&](int index) {
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
  };
  // The sign is dropped when no digit survives the rounding, so -0.04 with one decimal prints as
  // 0.0.
  std::string text = decimal.negative && !digits.empty() ? "-" : "";
  if (point <= 0) text += '0';
  for (int index = 0; index < point; ++index) text += digitAt(index);
  if (decimals > 0) text += '.';
  for (int index = point; index < point + decimals; ++index) text += digitAt(index);
  return PadLeft(text, width);
}

std::string FormatInteger(long value, int width) {
  return PadLeft(std::to_string(value), width);
}

}  // namespace korvo
