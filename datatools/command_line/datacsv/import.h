#pragma once
// datacsv import: a CSV file to a new data file in the data directory.

#include <filesystem>
#include <iosfwd>

#include "datatools/command_line/datacsv/command_line.h"

namespace korvo::datacsv {

// Reads the CSV file (or `in` for "-"), writes the data file and says on `out` what it
// wrote.
void Import(const Command& command, const std::filesystem::path& drive, std::istream& in, std::ostream& out);

}  // namespace korvo::datacsv
