#pragma once
// The data directory as datacsv reaches it: by the programs' rules for a name, with no file
// replaced unless asked.

#include <filesystem>
#include <iosfwd>
#include <string>

#include "common/format/data_source.h"
#include "common/format/layout.h"
#include "common/format/names.h"
#include "common/format/new_data_file.h"

namespace korvo::datacsv {

// The data directory of the drive; a failed file operation when it is missing.
std::filesystem::path ExistingDataDirectory(const std::filesystem::path& drive);
bool HasDataDirectory(const std::filesystem::path& drive);
// The data directory of the drive, made as `mkdir -p` would when it is missing, saying so on
// `out`.
std::filesystem::path MakeDataDirectory(const std::filesystem::path& drive, std::ostream& out);

// A name as a prompt takes it: at most 12 characters, each printable ASCII; any other is a
// name that no program can open.
void CheckDataFileName(const std::string& name);

// Where the data file of a name typed on the command line is written; the name refused as
// a prompt would refuse it, and an existing file unless `force`.
NewFileName NewDataFileNamed(const std::filesystem::path& directory, const std::string& name, bool force);

// Ends datacsv: the file `found` for the name stands in the directory.
[[noreturn]] void RefuseExisting(const std::filesystem::path& directory, const std::string& name,
                                 const std::string& found);

// The data file of that name opened for reading; refused when none opens.
DataSource OpenDataFileOnDrive(const std::filesystem::path& drive, const std::string& name);

}  // namespace korvo::datacsv
