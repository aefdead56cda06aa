/*
 * Finds a data file in a directory by name, opens it and hands its bytes to a reader, through
 * which the values are then read. A descriptor of zero or more is the one mark of an open source:
 * reads and rewinds end the program without it, and moving from a source or closing it sets it to
 * -1, so that no descriptor is closed twice.
 */
#include "common/format/data_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>
#include <utility>

#include "common/format/names.h"
#include "common/system/ending.h"
#include "common/system/file_identity.h"

namespace korvo {
namespace {

namespace fs = std::filesystem;

bool IsRegularFile(const fs::path& path) {
  std::error_code error;
  // With the error code passed, a path that cannot be looked up gives false instead of an
  // exception.
  return fs::is_regular_file(path, error);
}

bool IsRegularDescriptor(int descriptor) {
  struct stat status {};
  return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

DataReader& ReaderOf(DataSource& source) {
  if (!IsOpen(source)) EndProgram(Failure::FileOperation, "reading " + source.name + ": not open for reading");
  return source.reader;
}

}  // namespace

// The default member initializers run first, so the assignment finds the descriptor at -1 and
// closes nothing.
DataSource::DataSource(DataSource&& other) noexcept { *this = std::move(other); }

DataSource& DataSource::operator=(DataSource&& other) noexcept {
  // Without this check a self-move would close the source's own file.
  if (this == &other) return *this;
  if (descriptor >= 0) close(descriptor);
  name = std::move(other.name);
  path = std::move(other.path);
  descriptor = std::exchange(other.descriptor, -1);
  reader = std::move(other.reader);
  return *this;
}

DataSource::~DataSource() {
  if (descriptor >= 0) close(descriptor);
}

std::optional<fs::path> FindDataFile(const fs::path& directory, const std::string& name) {
  const fs::path exact = directory / name;
  if (IsRegularFile(exact)) return exact;
  std::optional<fs::path> found;
  std::error_code error;
  for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error)) {
    const std::string candidate = entry->path().filename().string();
    if (candidate == name || !EqualIgnoringCase(candidate, name) || !IsRegularFile(entry->path())) continue;
    // A second match ends the search: with Data.dat and DATA.DAT present, data.dat finds neither.
    if (found) return std::nullopt;
    found = entry->path();
  }
  return found;
}

std::optional<DataSource> OpenDataSourceNamed(const fs::path& directory, const std::string& name) {
  if (!IsDataFileName(name)) return std::nullopt;
  const auto path = FindDataFile(directory, name);
  if (!path) return std::nullopt;
  // Non-blocking, so that a pipe put under a data file's name cannot hang the open.
  const int descriptor = open(path->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  // The open file is checked, not its path, which may have come to stand for another file since
  // the search.
  if (!IsRegularDescriptor(descriptor)) {
    close(descriptor);
    return std::nullopt;
  }
  DataSource source;
  source.name = name;
  source.path = *path;
  source.descriptor = descriptor;
  source.reader = DataReader(BytesOfDescriptor(descriptor, name), name);
  return source;
}

real ReadDataValue(DataSource& source) { return ReadDataValue(ReaderOf(source)); }

real ReadDataValueForCopy(DataSource& source, DataFormBytes& form) { return ReadDataValueForCopy(ReaderOf(source), form); }

std::int16_t ReadDataCount(DataSource& source) { return ReadDataCount(ReaderOf(source)); }

bool AtEndOfData(DataSource& source) { return AtEndOfData(ReaderOf(source)); }


void RewindDataFile(DataSource& source) {
  // Called for its check alone: a source that is not open ends the program before its descriptor
  // is used.
  ReaderOf(source);
  if (lseek(source.descriptor, 0, SEEK_SET) != 0) {
    EndProgram(Failure::FileOperation, "reading " + source.name + ": " + std::strerror(errno));
  }
  // Moving the offset is not enough: a new reader takes over, so that no state of the old one
  // carries into the second reading.
  source.reader = DataReader(BytesOfDescriptor(source.descriptor, source.name), source.name);
}

void CloseDataFile(DataSource& source) {
  if (!IsOpen(source)) return;
  source.reader = DataReader();
  close(std::exchange(source.descriptor, -1));
}

bool IsSameFile(const fs::path& path, const DataSource& source) {
  struct stat named {};
  struct stat open {};
  return IsOpen(source) && stat(path.c_str(), &named) == 0 && fstat(source.descriptor, &open) == 0 &&
         IsSameFile(named, open);
}

const std::string& NameOf(const DataSource& source) { return source.name; }

bool IsOpen(const DataSource& source) { return source.descriptor >= 0; }

}  // namespace korvo
