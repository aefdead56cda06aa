#include "datatools/command_line/datacsv/data_directory.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <system_error>

#include "common/system/ending.h"
#include "datatools/command_line/datacsv/manual.h"

namespace korvo::datacsv {

namespace fs = std::filesystem;

fs::path ExistingDataDirectory(const fs::path& drive) {
  const fs::path directory = DataDirectory(drive);
  std::error_code error;
  if (!fs::is_directory(directory, error)) {
    EndProgram(Failure::FileOperation, "the data directory " + directory.string() + " does not exist");
  }
  return directory;
}

bool HasDataDirectory(const fs::path& drive) {
  std::error_code error;
  return fs::is_directory(DataDirectory(drive), error);
}

fs::path MakeDataDirectory(const fs::path& drive, std::ostream& out) {
  const fs::path directory = DataDirectory(drive);
  if (HasDataDirectory(drive)) return directory;
  std::error_code error;
  fs::create_directories(directory, error);
  if (error) {
    EndProgram(Failure::FileOperation, "making the data directory " + directory.string() + ": " + error.message());
  }
  out << "made the data directory " << directory.string() << "\n";
  return directory;
}

namespace {

bool IsControl(char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }

}  // namespace

void CheckDataFileName(const std::string& name) {
  if (name.size() > kMostNameCharacters) {
    Stop(kNameRefused, Quoted(name) + " is longer than the 12 characters of a name typed at the programs' prompts");
  }
  if (std::any_of(name.begin(), name.end(), IsControl)) {
    std::string shown = name;
    std::replace_if(shown.begin(), shown.end(), IsControl, '?');
    Stop(kNameRefused, Quoted(shown) + " holds a control character, which no prompt of the programs can type");
  }
}

void RefuseExisting(const fs::path& directory, const std::string& name, const std::string& found) {
  Stop(kExists, name + " already exists in " + directory.string() + (found == name ? "" : " as " + found) +
                    ": give --force to replace it");
}

NewFileName NewDataFileNamed(const fs::path& directory, const std::string& name, bool force) {
  CheckDataFileName(name);
  NewFileName target = ResolveNewFileName(directory, name);
  if (!target.refusal.empty()) {
    Stop(kNameRefused, Quoted(name) + " is not a valid data file name: a name stays inside the data directory "
                       "(no \"/\" or \"\\\", not \".\" or \"..\") and never names a directory or a link there");
  }
  if (target.exists && !force) RefuseExisting(directory, name, target.path.filename().string());
  return target;
}

DataSource OpenDataFileOnDrive(const fs::path& drive, const std::string& name) {
  CheckDataFileName(name);
  std::optional<DataSource> file = OpenDataSourceNamed(ExistingDataDirectory(drive), name);
  if (!file) Stop(kNameRefused, "no data file " + Quoted(name) + " in " + DataDirectory(drive).string());
  return std::move(*file);
}

}  // namespace korvo::datacsv
