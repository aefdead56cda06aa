#pragma once
// The printed report: the printed-report question with its heading and retry dialogue,
// and the printer lines of a run.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/console.h"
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
// is printed. With `exactSignificance` (the settings') a report that shows significances
// says so under its heading.
void StartPrinterReport(Session& session, const PrintedReport& report, bool exactSignificance);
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

// The echo of a run of items, "ITEM n = " and the item in 10:5 or the form's own. A line
// that is not printed is handed to the console as its item and value, and composed only
// where it is seen: most scroll out of the window before the screen is next shown. The
// lines the console still keeps are put on the screen when the echo goes.
class ItemEchoLines final : public KeptLineText {
 public:
  explicit ItemEchoLines(Console& console, const ItemForm& form = {}) : console_(console), echo_(form) {}
  ~ItemEchoLines() override { PutKeptLines(console_); }
  ItemEchoLines(const ItemEchoLines&) = delete;
  ItemEchoLines& operator=(const ItemEchoLines&) = delete;

  // The line now, as a printer line.
  std::string_view Compose(int item, const DecimalReal& x) { return ComposeItemEcho(echo_, item, x); }
  // On the screen, kept uncomposed where the console keeps a line of its length.
  void Write(int item, const DecimalReal& x);
  std::size_t WriteText(std::uint32_t line, std::span<char, kScreenColumns> buffer) override;

 private:
  struct Item {
    int item = 0;
    DecimalReal x{};
  };
  Console& console_;
  ItemEcho echo_;
  // The lines handed to the console, numbered on: the console keeps fewer than a screen.
  std::uint32_t next_ = 0;
  std::array<Item, kScreenRows> items_{};
};

// The echo of an item on the screen and printed alike.
void WriteAndPrintItem(Session& session, ItemEchoLines& line, int item, const DecimalReal& x);
// An item without its digits, as the utilities copy it.
inline void WriteAndPrintItem(Session& session, ItemEchoLines& line, int item, real x) {
  WriteAndPrintItem(session, line, item, DecimalReal{x});
}

}  // namespace korvo
