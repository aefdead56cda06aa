/*
 * Holds the help text of datacsv and the table of its exit codes, and joins them so that the codes
 * are listed from the table and not from a second copy in the text. Manual() copies the fixed
 * text, which stops after the heading EXIT STATUS, and adds a line for each row of ExitStatuses().
 * Two small helpers for ending a run and for wording messages stand beside them and share no state
 * with them.
 */
#include "datatools/command_line/datacsv/manual.h"

#include <algorithm>

#include "common/system/ending.h"
#include "common/numbers/numbers.h"

namespace korvo::datacsv {
// The rows reach the manual in this order, as nothing sorts them later. A new exit code appears in
// the help text only once it has a row here.
std::vector<ExitStatus> ExitStatuses() {
  // Codes for the failures named in Failure are asked of ExitCodeOf, so a change of that mapping
  // reaches the manual by itself. The others are named constants; only 0 is written out.
  return {
      {0, "converted"},
      {kUsage, "the command line is wrong"},
      {ExitCodeOf(Failure::InvalidNumber), "an invalid number in the data file exported"},
      {ExitCodeOf(Failure::FileOperation), "a file or standard output could not be read, created or written"},
      {kUnconvertible, "the input cannot be converted: the message says where and why"},
      {kNameRefused, "the data file name is not valid, or no data file has that name"},
      {kExists, "the file to write exists and --force was not given"},
      {ExitCodeOf(Failure::Break), "ended by Ctrl+C; nothing was written"},
      {ExitCodeOf(Failure::Unexpected), "an unexpected fault"},
  };
}

namespace {

// The text must end with the EXIT STATUS heading and its line end, because Manual() appends the
// rows straight after it. Each piece carries its own line end, and a piece without one would run
// into the next. The limits in the prose, such as 32767 items, 500 columns, 1 MiB and the minute
// for leftovers, are plain words: when the code that keeps them changes, they have to be changed
// here by hand.
constexpr std::string_view kManual =
    "NAME\n"
    "    datacsv - data files to and from CSV\n"
    "\n"
    "SYNOPSIS\n"
    "    datacsv import [OPTION]... FILE.csv NAME\n"
    "    datacsv export [OPTION]... NAME [FILE.csv]\n"
    "    datacsv --help\n"
    "    datacsv --version\n"
    "\n"
    "DESCRIPTION\n"
    "    import writes the data file NAME in the data directory from FILE.csv (\"-\"\n"
    "    for standard input), each CSV column a column of the file, in the column\n"
    "    layout that the programs read; it makes a missing data directory and says\n"
    "    so. A first line whose cells are not numbers is taken as labels, and so\n"
    "    is one all in quotes above bare numbers (R's numeric column names) or\n"
    "    one of numbers after an empty cell (pandas' numeric column names); the\n"
    "    summary says how the first line was taken and lists each column kept\n"
    "    with its label. A first label that is empty (R's write.csv, pandas) or a\n"
    "    first line one cell shorter than the next (R's write.table) marks the\n"
    "    first column as row names, left out, as does --row-names; a second line\n"
    "    naming the row names (pandas' pivot) is left out too. NA and an empty\n"
    "    cell are missing values: at the end of a column they end it; inside one\n"
    "    they are refused unless --drop-missing is given. The kind code is 1 for\n"
    "    one column, 3 for two and 4 for more. Values are written as the programs\n"
    "    write them, to 11 significant digits.\n"
    "\n"
    "    export reads the data file NAME and writes a line of labels (column1,\n"
    "    column2, ...; x,y for pairs) and its columns side by side as CSV to\n"
    "    FILE.csv, or to standard output when it is left out or \"-\": each value\n"
    "    in the shortest text that reads back to the same number, a shorter column\n"
    "    ending in empty cells (NA between blanks), lines ended by CR LF. It writes\n"
    "    where the name leads: through a link to its target, into a FIFO or a\n"
    "    device as a stream.\n"
    "\n"
    "    The data directory is $KORVO_DRIVE/KORVO/DATA1, or $HOME/KORVO/DATA1 when\n"
    "    KORVO_DRIVE is not set. NAME is a name as typed at the programs' prompts:\n"
    "    at most 12 characters of printable ASCII, without \"/\" or \"\\\", not \".\"\n"
    "    or \"..\"; an existing file is found without regard to case. No file\n"
    "    is replaced without --force, not even one written while the input was\n"
    "    read, and every file is written whole or not at all: after an error,\n"
    "    Ctrl+C or a signal nothing has been written. What a killed run left in\n"
    "    the directory written to is removed once it is a minute old.\n"
    "\n"
    "    FILE.csv may be separated by commas, semicolons or tabs, found from its\n"
    "    first line (a tab, else a semicolon, else a comma) unless --separator is\n"
    "    given. Cells may be quoted, with \"\" for a quote inside; lines may end in\n"
    "    CR LF, LF or CR; a separator at the end of a line, a UTF-8 byte-order\n"
    "    mark and a DOS end-of-file mark at the end are ignored. Commas that read\n"
    "    both as separators and as decimal commas, and a comma that may group\n"
    "    thousands (1,200), are refused: the message names each reading and its\n"
    "    option. The input is read as a stream: a column past 32767 items, a line\n"
    "    past 500 columns or 1 MiB, or 32767 lines without values in a row are\n"
    "    refused at once.\n"
    "\n"
    "OPTIONS\n"
    "    --header         take the first line as labels, whatever it holds\n"
    "    --no-header      take the first line as values; for export: write no\n"
    "                     line of labels\n"
    "    --drop-missing   leave out missing values inside a column (with --pairs\n"
    "                     the pairs, with --subject the subjects that have one)\n"
    "    --row-names      the first column holds row names (pandas' index):\n"
    "                     leave it out\n"
    "    --long VALUE,GROUP\n"
    "                     the long layout: a column of values and one of group\n"
    "                     names, each a label of the first line or a column\n"
    "                     number (counting every column of the file, row names\n"
    "                     too, which cannot be named); one data column for each\n"
    "                     group, in order of first appearance\n"
    "    --subject NAME   with --long: order each group's values by the subjects\n"
    "                     of column NAME, for anovarep; each subject needs exactly\n"
    "                     one value in each group\n"
    "    --pairs          the paired layout of ttest's correlated samples (kind\n"
    "                     code 2): two CSV columns, held as x1, y1, x2, y2, ...\n"
    "    --force          replace the file to write when it exists\n"
    "    --separator SEP  the separator: \",\" (or comma), \";\" (or semicolon),\n"
    "                     tab, or space: runs of blanks, as R's write.table writes\n"
    "    --decimal-comma  numbers written with a decimal comma: 5,3 is 5.3, and a\n"
    "                     point is an error. Without it such a number is an error:\n"
    "                     decimal commas are never guessed. The first line then\n"
    "                     decides between a tab and a semicolon only (a comma-\n"
    "                     separated file needs --separator , and its decimals\n"
    "                     quoted); export writes decimal commas, separated by \";\"\n"
    "                     unless --separator says otherwise.\n"
    "    --help           this text\n"
    "    --version        the name and version of the suite\n"
    "\n"
    "EXAMPLES\n"
    "    datacsv import scores.csv SCORES.DAT\n"
    "    datacsv import --long weight,group plantgrowth.csv PLANTS.DAT\n"
    "    datacsv export SCORES.DAT scores.csv\n"
    "    datacsv import --pairs --decimal-comma before-after.csv PAIRS2.DAT\n"
    "\n"
    "EXIT STATUS\n";

}  // namespace

// Builds the text anew at each call and keeps nothing between calls.
std::string Manual() {
  // kManual is a constant view, so the rows are added to a copy of it.
  std::string manual(kManual);
  for (const ExitStatus& status : ExitStatuses()) {
    // The four blanks match the indent of the text under the other headings. The meaning is made a
    // std::string so that + can join it. A meaning is put on one line whatever its length, so a
    // new one should be short enough for the width of the page.
    manual += "    " + FormatInteger(status.code, 3) + "  " + std::string(status.meaning) + "\n";
  }
  return manual;
}

// Ends the run by throwing ProgramEnded with the exit code and the message, not by calling exit:
// on the way to the handler the destructors of local objects run, so what they hold is released.
// It must therefore not be called where an exception may not leave, as in a destructor or a
// noexcept function, and a catch of everything in between would swallow it. With noreturn, a
// function that returns a value may end in a call of Stop without a return after it.
[[noreturn]] void Stop(int exitCode, const std::string& message) { throw ProgramEnded(exitCode, message); }

// Adds the outer quotes and changes nothing inside: x becomes "x", and empty text becomes a bare
// pair of quotes. A quote within the text is not doubled, so the result is wording for a message
// and not a CSV cell.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace korvo::datacsv
