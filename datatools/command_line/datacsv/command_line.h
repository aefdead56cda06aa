#pragma once
// datacsv's command line: the action, its operands and the options, in any order.

#include <string>
#include <vector>

namespace korvo::datacsv {

// What the first line of a CSV file is: found from its cells, or as the user says.
enum class Header { Found, Labels, Values };

struct Command {
  std::string action;
  std::vector<std::string> operands;
  bool help = false;
  bool version = false;
  bool pairs = false;
  bool force = false;
  bool decimalComma = false;
  bool dropMissing = false;
  bool rowNames = false;  // the first column holds row names: left out
  Header header = Header::Found;
  char separator = 0;  // 0: found from the first line
  // The long layout: the columns of the values and of the group names, each a label of
  // the first line or a column number; empty for the wide layout.
  std::string longValue;
  std::string longGroup;
  std::string subject;  // with the long layout: the column of the subjects, or empty
};

// Options may stand anywhere; "--" ends them, and "-" is a file: standard input or output.
// A wrong option ends datacsv with the usage exit code.
Command ParseCommandLine(const std::vector<std::string>& arguments);

// Ends datacsv with the usage exit code unless the action and its operands are whole.
void CheckCommand(const Command& command);

bool IsImport(const Command& command);

// Export writes to standard output when no file is named or the file is "-".
bool IsStandardOutput(const Command& command);

}  // namespace korvo::datacsv
