/*
 * Finds or makes the data directory of a drive and settles which file in it a typed name stands
 * for. Names pass CheckDataFileName first, then the lookup in the directory, so a name that cannot
 * be typed is refused before the directory is searched. Failures end datacsv through Stop or
 * EndByFileFailure instead of returning, so callers get back a usable path, target or open file.
 */
#include "datatools/command_line/datacsv/data_directory.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <ostream>
#include <system_error>
#include <vector>

#include "common/system/ending.h"
#include "common/system/shown_text.h"
#include "common/system/writing.h"
#include "datatools/command_line/datacsv/manual.h"

namespace korvo::datacsv {

namespace fs = std::filesystem;

bool HasDataDirectory(const fs::path& drive) {
  std::error_code error;
  // With an error_code a failed lookup gives false instead of throwing.
  return fs::is_directory(DataDirectory(drive), error);
}

fs::path ExistingDataDirectory(const fs::path& drive) {
  // HasDataDirectory answers just yes or no, so the reason ENOENT is supplied here.
  if (!HasDataDirectory(drive)) EndByFileFailure("reading the data directory", DataDirectory(drive).string(), ENOENT);
  return DataDirectory(drive);
}

namespace {

// The directories of the path that do not exist yet, the outermost first.
std::vector<fs::path> MissingDirectories(const fs::path& directory) {
  std::vector<fs::path> missing;
  std::error_code error;
  // Climbs from the directory to the first parent that exists; a relative path ends as an empty
  // one. With /mnt there but not /mnt/a/b, it meets b, then a, and putting each in front gives
  // /mnt/a, /mnt/a/b.
  for (fs::path path = directory; !path.empty() && !fs::exists(path, error); path = path.parent_path()) {
    missing.insert(missing.begin(), path);
    // The root is its own parent, so the climb would not end there.
    if (path == path.parent_path()) break;
  }
  return missing;
}

}  // namespace

fs::path MakeDataDirectory(const fs::path& drive, std::ostream& out) {
  const fs::path directory = DataDirectory(drive);
  if (HasDataDirectory(drive)) return directory;
  // Listed before create_directories, after which none of them would be missing.
  const std::vector<fs::path> made = MissingDirectories(directory);
  std::error_code error;
  fs::create_directories(directory, error);
  if (error) EndByFileFailure("making the data directory", directory.string(), error.value());
  // Each name made reaches the disk only with the directory that holds it.
  for (const fs::path& path : made) {
    // A relative path of one name has no parent path; it is held by the current directory.
    const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (const int reason = FlushDirectoryToDisk(parent); reason != 0) {
      EndByFileFailure("making the data directory", directory.string(), reason);
    }
  }
  out << "made the data directory " << directory.string() << "\n";
  return directory;
}

void CheckDataFileName(const std::string& name) {
  if (IsNameAPromptTakes(name)) return;
  // A refused name whose bytes are all printable can only be too long. Otherwise it is escaped
  // below before it is shown, since it may hold control characters.
  if (std::all_of(name.begin(), name.end(), IsPrintableAsciiByte)) {
    Stop(kNameRefused, Quoted(name) + " is longer than the 12 characters of a name typed at the programs' prompts");
  }
  Stop(kNameRefused, Quoted(Escaped(name)) + " holds a character that no prompt of the programs can type: a name is "
                                            "printable ASCII");
}

void RefuseExisting(const fs::path& directory, const std::string& name, const std::string& found) {
  // On a match in other case the message adds the name on the disk: "other.dat already exists in
  // ... as OTHER.DAT".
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
  // Force lifts this refusal alone, not the two above. The target keeps the path of the file
  // found, whose spelling may differ from the name typed.
  if (target.exists && !force) RefuseExisting(directory, name, target.path.filename().string());
  return target;
}

DataSource OpenDataFileOnDrive(const fs::path& drive, const std::string& name) {
  CheckDataFileName(name);
  std::optional<DataSource> file = OpenDataSourceNamed(ExistingDataDirectory(drive), name);
  if (!file) Stop(kNameRefused, "no data file " + Quoted(name) + " in " + DataDirectory(drive).string());
  // The content of the optional is an lvalue, so returning it without the move would ask for a
  // copy.
  return std::move(*file);
}

}  // namespace korvo::datacsv
