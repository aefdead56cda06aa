#pragma once
// The dialogue steps every program is made of: validated entry of numbers, yes/no
// questions, the another-run question and the wait for Enter.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/console/console.h"
#include "common/numbers/decimal_shift.h"
#include "common/numbers/numbers.h"

namespace korvo {

inline constexpr std::size_t kEntryBuffer = 12;
inline constexpr std::size_t kLongEntryBuffer = 16;

struct EntryTexts {
  std::string_view prompt;
  std::string_view error;
  bool emptyLineFirst = false;  // an empty line above every attempt
  std::size_t buffer = kEntryBuffer;
};

real ReadRealEntry(Console& console, const EntryTexts& texts);
// The same entry with the decimal digits it was typed in (decimal_shift.h).
DecimalReal ReadDecimalEntry(Console& console, const EntryTexts& texts);
std::int16_t ReadIntegerEntry(Console& console, const EntryTexts& texts);

// An entry that converts but lies outside [least, most] is refused like one that does not
// convert: the bell, the refusal on a line of its own, and the prompt again.
template <typename Value>
struct EntryRange {
  Value least;
  Value most;
  std::string_view refusal;
};
real ReadRealEntry(Console& console, const EntryTexts& texts, const EntryRange<real>& range);
std::int16_t ReadIntegerEntry(Console& console, const EntryTexts& texts,
                              const EntryRange<std::int16_t>& range);

// The first character of the typed line; '\r' for an empty line.
char AskYesNo(Console& console, std::string_view prompt);
bool IsYes(char answer);

struct AnotherRunTexts {
  std::string_view prompt;
  std::string_view repeatPrompt;
  bool clearAfterFirstAnswer = false;
};
bool AskAnotherRun(Console& console, const AnotherRunTexts& texts);

void WaitForEnter(Console& console, std::string_view text);

}  // namespace korvo
