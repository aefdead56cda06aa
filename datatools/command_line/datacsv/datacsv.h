#pragma once
// datacsv: data files to and from CSV, on the command line. It writes and reads the data
// directory by the same rules as the programs: the same names, the case-blind lookup, no
// file replaced unless asked, and a new file that appears whole or not at all.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace korvo {

// Runs datacsv with its arguments (the program's own name left out) on the given drive
// root; CSV read from `in` and written to `out` where "-" or no file is named, messages on
// `errors`. Returns the exit code.
int RunDatacsv(const std::vector<std::string>& arguments, const std::filesystem::path& drive, std::istream& in,
               std::ostream& out, std::ostream& errors);

}  // namespace korvo
