#include "common/report/report.h"

#include <algorithm>
#include <string_view>

#include "common/dialogue/dialogue.h"
#include "common/dialogue/session.h"
#include "common/ending/ending.h"

namespace korvo {
namespace {

void ShowHeadingRetry(Session& session, const HeadingRetry& retry) {
  Console& console = session.console;
  if (retry.clearFirst) ClearWindow(console);
  if (retry.bell) WriteText(console, kBell);
  for (std::size_t i = 0; i < retry.lines.size(); ++i) {
    WriteText(console, retry.lines[i]);
    if (i + 1 < retry.lines.size() || retry.endLastLine) EndLine(console);
  }
  WaitForEnter(console, "");
  ClearWindow(console);
}

}  // namespace

constexpr std::string_view kExactSignificanceNote = "SIGNIFICANCES ARE EXACT (KORVO_SIGNIFICANCE=exact)";

void StartPrinterReport(Session& session, const PrintedReport& report) {
  const char answer = AskYesNo(session.console, report.question);
  session.printFlag = IsYes(answer);
  if (report.clearAfterAnswer) ClearWindow(session.console);
  if (!session.printFlag) return;
  PrintHeading(session, report.heading, report.retry);
  if (report.showsSignificance && session.exactSignificance) PrintLine(session, kExactSignificanceNote);
}

void PrintHeading(Session& session, std::string_view heading, const HeadingRetry& retry) {
  while (!session.printer.WriteLine(heading)) ShowHeadingRetry(session, retry);
}

void PrintLine(Session& session, std::string_view text) {
  if (!session.printFlag) return;
  if (!session.printer.GatherLine(text)) EndProgram(Failure::PrinterFailed);
}

void HandOverPrinterLines(Session& session) {
  if (!session.printer.HandOverLines()) EndProgram(Failure::PrinterFailed);
}

void FinishPrintout(Session& session) {
  if (!session.printer.FinishPrintout()) EndProgram(Failure::PrinterFailed, std::string(kPrintoutMayBeIncomplete));
}

namespace {

constexpr std::string_view kItem = "ITEM ";
constexpr std::string_view kIs = " = ";

// The digits of the last item's number counted up by one; false where a carry would need a
// digit more.
bool CountUpItemNumber(ItemEcho& line) {
  char* const first = line.buffer.data() + kItem.size();
  char* digit = line.buffer.data() + line.valueAt - kIs.size() - 1;
  for (; digit >= first && *digit == '9'; --digit) *digit = '0';
  if (digit < first || *digit == '-') return false;
  ++*digit;
  return true;
}

void ComposeItemNumber(ItemEcho& line, int item) {
  const bool next = line.valueAt != 0 && item == line.item + 1 && line.item > 0;
  line.item = item;
  if (next && CountUpItemNumber(line)) return;
  char* const limit = line.buffer.data() + line.buffer.size();
  char* p = std::copy(kItem.begin(), kItem.end(), line.buffer.data());
  p = std::copy(kIs.begin(), kIs.end(), PutInteger(p, limit, item));
  line.valueAt = static_cast<std::size_t>(p - line.buffer.data());
}

}  // namespace

std::string_view ComposeItemEcho(ItemEcho& line, int item, real x) {
  ComposeItemNumber(line, item);
  char* const p = line.buffer.data() + line.valueAt;
  if (const char* end = PutFixed(p, line.buffer.data() + line.buffer.size(), x, 10, 5)) {
    return {line.buffer.data(), end};
  }
  line.exact.assign(line.buffer.data(), p);
  AppendFixed(line.exact, x, 10, 5);
  return line.exact;
}

void WriteAndPrint(Session& session, std::string_view text) {
  WriteLine(session.console, text);
  PrintLine(session, text);
}

}  // namespace korvo
