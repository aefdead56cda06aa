#pragma once
// The printed report: the printed-report question with its heading and retry dialogue,
// and the printer lines of a run.

#include <array>
#include <string>
#include <string_view>
#include <vector>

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

// The line of an item of a column, "ITEM n = " and the item in 10:5, composed in a buffer
// of its own and kept from item to item, as anova and datacomb echo every item of a file:
// the number of the item after the last is counted up in place.
struct ItemEcho {
  std::array<char, 64> buffer{};  // "ITEM ", any item number, " = " and the item
  std::size_t valueAt = 0;        // where the item goes; 0 before the first line
  int item = 0;
  std::string exact;  // the line of an item whose format needs the exact expansion
};
std::string_view ComposeItemEcho(ItemEcho& line, int item, real x);

}  // namespace korvo
