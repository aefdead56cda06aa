#include "datatools/command_line/datacsv/data_directory.h"

#include <optional>

#include "common/dialogue/dialogue.h"
#include "common/ending/ending.h"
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

NewFileName NewDataFileNamed(const fs::path& directory, const std::string& name, bool force) {
  if (name.size() > kEntryBuffer) {
    Stop(kNameRefused, Quoted(name) + " is longer than the 12 characters of a name typed at the programs' prompts");
  }
  NewFileName target = ResolveNewFileName(directory, name);
  if (!target.refusal.empty()) {
    Stop(kNameRefused, Quoted(name) + " is not a valid data file name: a name stays inside the data directory "
                       "(no \"/\" or \"\\\", not \".\" or \"..\") and never names a directory or a link there");
  }
  if (target.exists && !force) {
    const std::string found = target.path.filename().string();
    Stop(kExists, name + " already exists in " + directory.string() + (found == name ? "" : " as " + found) +
                      ": give --force to replace it");
  }
  return target;
}

DataFile OpenDataFileOnDrive(const fs::path& drive, const std::string& name) {
  std::optional<DataFile> file = OpenDataFileNamed(ExistingDataDirectory(drive), name);
  if (!file) Stop(kNameRefused, "no data file " + Quoted(name) + " in " + DataDirectory(drive).string());
  return std::move(*file);
}

}  // namespace korvo::datacsv
