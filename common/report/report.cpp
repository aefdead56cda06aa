/*
 * Asks whether a run is printed and takes its lines to the printer. The answer sets the session's
 * print flag, which gates PrintLine; the heading goes out directly and may be retried, while later
 * lines are gathered and a rejection of them ends the program. ItemEchoLines stores item lines in
 * a ring, so that their text can be composed later through WriteText.
 */
#include "common/report/report.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/dialogue/dialogue.h"
#include "common/dialogue/session.h"
#include "common/system/ending.h"

namespace korvo {
namespace {

void ShowHeadingRetry(Session& session, const HeadingRetry& retry) {
  Console& console = session.console;
  if (retry.clearFirst) ClearWindow(console);
  if (retry.bell) WriteText(console, kBell);
  for (std::size_t i = 0; i < retry.lines.size(); ++i) {
    WriteText(console, retry.lines[i]);
    // Left unended, the last line keeps the cursor behind its text while Enter is awaited.
    if (i + 1 < retry.lines.size() || retry.endLastLine) EndLine(console);
  }
  WaitForEnter(console, "");
  ClearWindow(console);
}

}  // namespace

constexpr std::string_view kExactSignificanceNote = "SIGNIFICANCES ARE EXACT (KORVO_SIGNIFICANCE=exact)";

void StartPrinterReport(Session& session, const PrintedReport& report, bool exactSignificance) {
  const char answer = AskYesNo(session.console, report.question);
  session.printFlag = IsYes(answer);
  if (report.clearAfterAnswer) ClearWindow(session.console);
  if (!session.printFlag) return;
  PrintHeading(session, report.heading, report.retry);
  if (report.showsSignificance && exactSignificance) PrintLine(session, kExactSignificanceNote);
}

// Uses WriteLine rather than GatherLine, because a rejection must be known at once for the retry
// to be offered. The print flag is not looked at here.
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

void WriteAndPrint(Session& session, std::string_view text) {
  WriteLine(session.console, text);
  PrintLine(session, text);
}

void ItemEchoLines::Write(int item, const DecimalReal& x) {
  const std::size_t most = MostItemEchoLength(echo_.form, item, x.value);
  if (most == 0 || !KeepsLineOf(console_, most)) {
    WriteLine(console_, Compose(item, x));
    return;
  }
  // The item is stored before the console is given the line's number, since WriteText finds it by
  // that number. Slots are reused after kScreenRows lines.
  items_[next_ % kScreenRows] = Item{item, x};
  WriteKeptLine(console_, *this, next_++);
}

// No terminator is written; the returned length alone bounds the text.
std::size_t ItemEchoLines::WriteText(std::uint32_t line, std::span<char, kScreenColumns> buffer) {
  const Item& kept = items_[line % kScreenRows];
  const std::string_view text = Compose(kept.item, kept.x);
  std::memcpy(buffer.data(), text.data(), text.size());
  return text.size();
}

void WriteAndPrintItem(Session& session, ItemEchoLines& line, int item, const DecimalReal& x) {
  if (session.printFlag) {
    WriteAndPrint(session, line.Compose(item, x));
  } else {
    line.Write(item, x);
  }
}

}  // namespace korvo
