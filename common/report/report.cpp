#include "common/report/report.h"

#include <algorithm>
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

void WriteAndPrint(Session& session, std::string_view text) {
  WriteLine(session.console, text);
  PrintLine(session, text);
}

void WriteAndPrintItem(Session& session, ItemEcho& line, int item, const DecimalReal& x) {
  if (session.printFlag) {
    WriteAndPrint(session, ComposeItemEcho(line, item, x));
  } else {
    WriteItemLine(session.console, line.form, item, x);
  }
}

}  // namespace korvo
