#include "common/format/new_data_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>

#include "common/format/data_form.h"
#include "common/format/names.h"
#include "common/numbers/decimal.h"
#include "common/system/ending.h"
#include "common/system/file_identity.h"

namespace korvo {
namespace {

namespace fs = std::filesystem;

// Something of any kind has the name, a dangling link included.
bool IsNameTaken(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

bool IsLink(const fs::path& path) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(path, error));
}

// Why a new file's name is refused, or nothing. A link is never written through, wherever it
// points: the file emptied would be one of another name than the one typed, and it may lie
// outside the data directory.
std::string_view RefusalOfNewName(const fs::path& directory, const std::string& name,
                                  const std::optional<fs::path>& existing,
                                  std::initializer_list<const DataSource*> sources) {
  if (!IsDataFileName(name)) return kNotAFileName;
  if (existing && IsLink(*existing)) return kNotAFileName;
  if (existing) return IsSameFileAsOneOf(*existing, sources) ? kNameOfASource : std::string_view{};
  // A directory, a device or a dangling link under that name: never emptied or written.
  if (IsNameTaken(directory / name)) return kNotAFileName;
  return {};
}

// Room for one line of a data file, gathered by the new file: where its value goes.
char* GatherDataLine(NewDataFile& file) {
  char* const line = GatherInNewFile(file.output, kDataFormSize + 2);
  line[kDataFormSize] = '\r';
  line[kDataFormSize + 1] = '\n';
  return line;
}

}  // namespace

NewFileName ResolveNewFileName(const fs::path& directory, const std::string& name,
                               std::initializer_list<const DataSource*> sources) {
  const auto existing = IsDataFileName(name) ? FindDataFile(directory, name) : std::nullopt;
  return {existing.value_or(directory / name), existing.has_value(),
          RefusalOfNewName(directory, name, existing, sources)};
}

NewDataFile StartNewDataFile(const fs::path& path, const std::string& name) {
  RemoveLeftoverNewFiles(path.parent_path());
  return {name, StartNewFile(path, name)};
}

void WriteDataValue(NewDataFile& file, real value) {
  if (!std::isfinite(value) || std::fabs(value) > kLargestReal) {
    EndProgram(Failure::InvalidNumber, "a value beyond the range of a data file, for file " + file.name);
  }
  PutDataValue(GatherDataLine(file), value);
}

// A value of few digits, as people and other programs write them, is rounded from the digits
// as read: converting the double back to decimal digits took a third of a utility's time.
void WriteDataValueAsRead(NewDataFile& file, const DataSource& source, const DataFormBytes& form, real value) {
  const DataReader& read = source.reader;
  if (form.kept) {
    std::memcpy(GatherDataLine(file), form.bytes.data(), kDataFormSize);
  } else if (const auto rounded = RoundDigitsToSignificant(read.lastDigits, read.lastPower, 11)) {
    PutDataForm(GatherDataLine(file), read.lastNegative, rounded->digits, rounded->exponent);
  } else {
    WriteDataValue(file, value);
  }
}

real CopyDataValue(DataSource& source, NewDataFile& file) {
  DataFormBytes form;
  const real value = ReadDataValueForCopy(source, form);
  WriteDataValueAsRead(file, source, form, value);
  return value;
}

void WriteHeaderValue(NewDataFile& file, const HeaderValue& value) { WriteDataValue(file, value.asRead); }

void WriteDataLayout(NewDataFile& file, const DataLayout& layout) {
  for (const HeaderValue& value : HeaderValuesOf(layout)) WriteHeaderValue(file, value);
}

void CloseDataFile(NewDataFile& file) {
  if (IsOpen(file)) PutNewFileInPlace(file.output);
}

void DeleteDataFile(NewDataFile& file) {
  if (!DiscardNewFile(file.output)) {
    EndProgram(Failure::FileOperation, "deleting " + file.name + ": " + std::strerror(errno));
  }
}

bool IsSameFile(const fs::path& path, const NewDataFile& file) {
  struct stat named {};
  struct stat target {};
  return IsOpen(file) && stat(path.c_str(), &named) == 0 && stat(file.output.target.c_str(), &target) == 0 &&
         IsSameFile(named, target);
}

const std::string& NameOf(const NewDataFile& file) { return file.name; }

bool IsOpen(const NewDataFile& file) { return file.output.descriptor >= 0; }

}  // namespace korvo
