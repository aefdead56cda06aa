#pragma once
// A data file open for reading: its name as given, where it is, and the reader of its
// values. Closes itself when destroyed.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include "common/format/data_reader.h"
#include "common/format/layout.h"
#include "common/numbers/numbers.h"

namespace korvo {

struct DataSource {
  DataSource() = default;
  DataSource(DataSource&& other) noexcept;
  DataSource& operator=(DataSource&& other) noexcept;
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;
  ~DataSource();

  std::string name;  // as given
  std::filesystem::path path;
  int descriptor = -1;
  DataReader reader;
};

// Names on data disks were case-blind: the regular file of exactly that name, else the one
// whose name differs from it in case only; nothing where two such files make it ambiguous.
std::optional<std::filesystem::path> FindDataFile(const std::filesystem::path& directory, const std::string& name);

// The file of a name given without a dialogue (a prompt's answer, a command line) opened for
// reading, or nothing when the name does not open: a name the name rule refuses, no such
// file, one that does not open, or one that is no regular file.
std::optional<DataSource> OpenDataSourceNamed(const std::filesystem::path& directory, const std::string& name);

// The values by the rules of the data reader. A source that is not open is read by no
// source at all: a failure, never zeros.
real ReadDataValue(DataSource& source);
// The next value with its decimal digits, for the analyses.
inline DecimalReal ReadDataDecimal(DataSource& source) {
  const real value = ReadDataValue(source);
  return LastDecimal(source.reader, value);
}
real ReadDataValueForCopy(DataSource& source, DataFormBytes& form);
std::int16_t ReadDataCount(DataSource& source);
bool AtEndOfData(DataSource& source);

// The header of the file, from its first value, in one reading whatever the program: the
// kind, the number of columns and their item counts (or the number of pairs).
DataLayout ReadDataLayout(DataSource& file, const LayoutReading& reading);
// The same header one value at a time, each told to the program as it is read: the one step
// ReadDataLayout reads by too.
HeaderValues ReadHeaderValues(DataSource& file, const HeaderSteps& steps);
// The one step of both: the next value of the header, as read and whole; with `sixteenBit`
// one beyond 16 bits ends the program as ReadDataCount ends it. For the utilities that read
// one value of a source between values of another.
HeaderValue ReadHeaderValue(DataSource& file, HeaderPlace place, int column, bool sixteenBit);

// Reads the source again from its first byte, as a viewer that sums up every column before
// it draws one reads each column twice, keeping no more than one in memory.
void RewindDataFile(DataSource& source);
void CloseDataFile(DataSource& source);

// The file of `path` is the source's open file.
bool IsSameFile(const std::filesystem::path& path, const DataSource& source);
// The same for a list of files (of either kind; a null entry is none of them).
template <typename File>
bool IsSameFileAsOneOf(const std::filesystem::path& path, std::initializer_list<const File*> files) {
  for (const File* file : files) {
    if (file != nullptr && IsSameFile(path, *file)) return true;
  }
  return false;
}

const std::string& NameOf(const DataSource& source);
bool IsOpen(const DataSource& source);

}  // namespace korvo
