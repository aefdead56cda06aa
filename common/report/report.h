#pragma once
// The printed report: the printed-report question with its heading and retry dialogue,
// and the printer lines of a run.

#include <string>
#include <string_view>
#include <vector>

#include "common/numbers/item_echo.h"
#include "common/numbers/numbers.h"
#include "common/printer/printer.h"

namespace korvo {

struct Session;

// The dialogue shown while the printer rejects the heading, before the next attempt.
struct HeadingRetry {
  bool clearFirst = true;
  bool bell = true;
  std::vector<std::string_view> lines;  // every line but the last is ended
  bool endLastLine = false;
};

struct PrintedReport {
  std::string_view question;
  std::string_view heading;
  HeadingRetry retry;
  bool clearAfterAnswer = false;
  // The program shows significances: with the exact ones, a line under the heading says so.
  bool showsSignificance = false;
};

// Asks the question and sets the print flag; on yes prints the heading, retrying until it
// is printed.
void StartPrinterReport(Session& session, const PrintedReport& report);
void PrintHeading(Session& session, std::string_view heading, const HeadingRetry& retry);

// A printer line of the run, when the print flag is set. A rejected line ends the program.
// The device may gather the lines: they reach it when the program waits for a key and at
// its end (HandOverPrinterLines), and a rejection then ends the program in the same way.
void PrintLine(Session& session, std::string_view text);
void HandOverPrinterLines(Session& session);
// At the normal end: a spooler that fails the job ends the program as a rejected line does.
void FinishPrintout(Session& session);
inline constexpr std::string_view kPrintoutMayBeIncomplete =
    "the spooler failed the job, the printout may be incomplete";

// A screen line echoed to the printer: written with a line end, and printed alike.
void WriteAndPrint(Session& session, std::string_view text);

// The echo of an item, "ITEM n = " and the item in 10:5 or the line's own form, on the
// screen and printed alike. Unless it is printed, the line is composed only where it is
// seen: most scroll out of the window before the screen is next shown.
void WriteAndPrintItem(Session& session, ItemEcho& line, int item, const DecimalReal& x);
// An item without its digits, as the utilities copy it.
inline void WriteAndPrintItem(Session& session, ItemEcho& line, int item, real x) {
  WriteAndPrintItem(session, line, item, DecimalReal{x});
}

}  // namespace korvo
