#pragma once
// datacsv import: a CSV file to a new data file in the data directory.

#include <filesystem>
#include <iosfwd>

#include "common/format/data_reader.h"
#include "datatools/command_line/datacsv/command_line.h"

namespace korvo::datacsv {

// Reads the CSV file (or `standardInput` for "-") as a stream, writes the data file and
// says on `out` what it wrote.
void Import(const Command& command, const std::filesystem::path& drive, ByteSource& standardInput,
            std::ostream& out);

}  // namespace korvo::datacsv
