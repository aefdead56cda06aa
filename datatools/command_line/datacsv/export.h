#pragma once
// datacsv export: a data file's columns side by side as CSV.

#include <filesystem>
#include <iosfwd>

#include "datatools/command_line/datacsv/command_line.h"

namespace korvo::datacsv {

// Reads the data file and writes the CSV file, or `out` when none is named or it is "-".
void Export(const Command& command, const std::filesystem::path& drive, std::ostream& out);

}  // namespace korvo::datacsv
