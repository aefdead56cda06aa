#pragma once
// The data directory as datacsv reaches it: by the programs' rules for a name, with no file
// replaced unless asked.

#include <filesystem>
#include <string>

#include "common/datafile/datafile.h"

namespace korvo::datacsv {

// The data directory of the drive; a failed file operation when it is missing.
std::filesystem::path ExistingDataDirectory(const std::filesystem::path& drive);

// Where the data file of a name typed on the command line is written; the name refused as
// a prompt would refuse it, and an existing file unless `force`.
NewFileName NewDataFileNamed(const std::filesystem::path& directory, const std::string& name, bool force);

// The data file of that name opened for reading; refused when none opens.
DataFile OpenDataFileOnDrive(const std::filesystem::path& drive, const std::string& name);

}  // namespace korvo::datacsv
