#include "datatools/command_line/datacsv/manual.h"

#include "common/ending/ending.h"
#include "common/numbers/numbers.h"

namespace korvo::datacsv {
std::vector<ExitStatus> ExitStatuses() {
  return {
      {0, "converted"},
      {kUsage, "the command line is wrong"},
      {ExitCodeOf(Failure::InvalidNumber), "an invalid number in the data file exported"},
      {ExitCodeOf(Failure::FileOperation), "a file could not be read, created, written or renamed"},
      {kUnconvertible, "the input cannot be converted: the message says where and why"},
      {kNameRefused, "the data file name is not valid, or no data file has that name"},
      {kExists, "the file to write exists and --force was not given"},
      {ExitCodeOf(Failure::Unexpected), "an unexpected fault"},
  };
}

namespace {

constexpr std::string_view kManual =
    "NAME\n"
    "    datacsv - data files to and from CSV\n"
    "\n"
    "SYNOPSIS\n"
    "    datacsv import [OPTION]... FILE.csv NAME\n"
    "    datacsv export [OPTION]... NAME [FILE.csv]\n"
    "    datacsv --help\n"
    "\n"
    "DESCRIPTION\n"
    "    import writes the data file NAME in the data directory from the columns of\n"
    "    FILE.csv (\"-\" for standard input), each CSV column a column of the file,\n"
    "    in the column layout that the programs read. A first line whose cells are\n"
    "    not numbers is taken as labels and left out. Columns may differ in length:\n"
    "    a column ends at its first empty cell, and nothing may stand below that in\n"
    "    it. The kind code is 1 for one column, 3 for two and 4 for more. Values\n"
    "    are written as the programs write them, to 11 significant digits.\n"
    "\n"
    "    export reads the data file NAME and writes its columns side by side as CSV\n"
    "    to FILE.csv, or to standard output when it is left out or \"-\": each value\n"
    "    in the shortest text that reads back to the same number, a shorter column\n"
    "    ending in empty cells, lines ended by CR LF.\n"
    "\n"
    "    The data directory is $KORVO_DRIVE/KORVO/DATA1, or $HOME/KORVO/DATA1 when\n"
    "    KORVO_DRIVE is not set. NAME is a name as typed at the programs' prompts:\n"
    "    at most 12 characters, without \"/\" or \"\\\", not \".\" or \"..\"; an existing\n"
    "    file is found without regard to case. No file is replaced without --force,\n"
    "    and every file is written whole or not at all: after an error nothing has\n"
    "    been written.\n"
    "\n"
    "    FILE.csv may be separated by commas, semicolons or tabs, found from its\n"
    "    first line (a tab, else a semicolon, else a comma) unless --separator is\n"
    "    given. Cells may be quoted, with \"\" for a quote inside; lines may end in\n"
    "    CR LF or LF; a separator at the end of a line and a UTF-8 byte-order mark\n"
    "    are ignored.\n"
    "\n"
    "OPTIONS\n"
    "    --pairs          the paired layout of ttest's correlated samples (kind\n"
    "                     code 2): two CSV columns of equal length, held as x1, y1,\n"
    "                     x2, y2, ...\n"
    "    --force          replace the file to write when it exists\n"
    "    --separator SEP  the separator: \",\" (or comma), \";\" (or semicolon) or tab\n"
    "    --decimal-comma  numbers written with a decimal comma: 5,3 is 5.3, and a\n"
    "                     point is an error. Without it such a number is an error:\n"
    "                     decimal commas are never guessed. The first line then\n"
    "                     decides between a tab and a semicolon only; export writes\n"
    "                     decimal commas, separated by \";\" unless --separator says\n"
    "                     otherwise.\n"
    "    --help           this text\n"
    "\n"
    "EXAMPLES\n"
    "    datacsv import scores.csv SCORES.DAT\n"
    "    datacsv export SCORES.DAT scores.csv\n"
    "    datacsv import --pairs --decimal-comma before-after.csv PAIRS2.DAT\n"
    "\n"
    "EXIT STATUS\n";

}  // namespace

std::string Manual() {
  std::string manual(kManual);
  for (const ExitStatus& status : ExitStatuses()) {
    manual += "    " + FormatInteger(status.code, 3) + "  " + std::string(status.meaning) + "\n";
  }
  return manual;
}

[[noreturn]] void Stop(int exitCode, const std::string& message) { throw ProgramEnded(exitCode, message); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace korvo::datacsv
