#pragma once
// datacsv: data files to and from CSV, on the command line. It writes and reads the data
// directory by the same rules as the programs: the same names, the case-blind lookup, no
// file replaced unless asked, and a new file that appears whole or not at all.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "common/format/data_reader.h"

namespace korvo {

// Runs datacsv with its arguments (the program's own name left out) on the given drive
// root; CSV read from `standardInput` and written to `out` where "-" or no file is named,
// messages on `errors`. Returns the exit code; 128 and the signal's number when a
// terminating signal ended it (noted by the handlers of CatchSignals), for the caller to
// raise again once everything is removed.
int RunDatacsv(const std::vector<std::string>& arguments, const std::filesystem::path& drive,
               ByteSource& standardInput, std::ostream& out, std::ostream& errors);

}  // namespace korvo
