/*
 * Asks the user for numbers and for yes or no, and repeats a question until the answer is usable.
 * Each public number reader hands its parser to one shared loop, and the ranged readers wrap a
 * second loop around that one. The parser alone decides what converts and also fixes the type
 * returned. There is no way to cancel and no limit on attempts, so a caller gets control back only
 * with an accepted value.
 */
#include "common/dialogue/dialogue.h"

#include <algorithm>

namespace korvo {
namespace {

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
    // The line is cut before parsing, so whatever lies past texts.buffer can neither spoil the
    // entry nor count towards it.
    if (auto value = parse(std::string_view(line).substr(0, texts.buffer))) return *value;
    Refuse(console, texts.error);
  }
}

template <typename Parse, typename Value>
Value ReadEntryWithin(Console& console, const EntryTexts& texts, Parse parse,
                      const EntryRange<Value>& range) {
  for (;;) {
    const Value value = ReadEntry(console, texts, parse);
    // Both ends of the range are allowed. A value outside goes back through ReadEntry, so the full
    // prompt appears again after the refusal.
    if (value >= range.least && value <= range.most) return value;
    Refuse(console, range.refusal);
  }
}

}  // namespace

real ReadRealEntry(Console& console, const EntryTexts& texts) {
  return ReadEntry(console, texts, ParseReal);
}

DecimalReal ReadDecimalEntry(Console& console, const EntryTexts& texts) {
  return ReadEntry(console, texts, ParseDecimalReal);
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
  return line.empty() ? '\r' : line.front();
}

bool IsYes(char answer) { return answer == 'Y' || answer == 'y'; }

bool AskAnotherRun(Console& console, const AnotherRunTexts& texts) {
  char answer = AskYesNo(console, texts.prompt);
  // The window is cleared once, whatever the first answer was, and before any repeated question is
  // written, which therefore stays visible.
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

}  // namespace korvo
