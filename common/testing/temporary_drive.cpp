/*
 * Creates a uniquely named directory under the system's temporary path and works on files by name
 * in the data directory inside it. The root is kept for the clean-up, which takes the whole tree.
 * Failures to read or write are thrown, while the destructor and the existence check swallow
 * theirs.
 */
#include "common/testing/temporary_drive.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "common/datafile/datafile.h"

namespace korvo::testbench {

namespace fs = std::filesystem;

TemporaryDrive::TemporaryDrive() {
  // mkdtemp writes the final name over the X characters, so it needs a buffer it can change, and
  // root_ is taken from that buffer afterwards.
  std::string pattern = (fs::temp_directory_path() / "korvo-drive-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "making a temporary drive");
  }
  root_ = pattern;
  fs::create_directories(DataDirectory());
}

TemporaryDrive::~TemporaryDrive() {
  // The overload with an error code does not report a failed removal by throwing, which in a
  // destructor would end the test program.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

fs::path TemporaryDrive::DataDirectory() const { return root_ / kDataDirectory; }

void TemporaryDrive::Write(const std::string& name, std::string_view bytes) const {
  std::ofstream out(DataDirectory() / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A stream that could not be opened stays failed through the write, so this check covers both
  // steps.
  if (!out) throw std::runtime_error("writing the fixture " + name);
}

std::string TemporaryDrive::Read(const std::string& name) const {
  std::ifstream in(DataDirectory() / name, std::ios::binary);
  if (!in) throw std::runtime_error("no file " + name + " in the data directory");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TemporaryDrive::Exists(const std::string& name) const {
  std::error_code ignored;
  // symlink_status does not follow links, so a link whose target is gone still counts as existing.
  return fs::exists(fs::symlink_status(DataDirectory() / name, ignored));
}

std::vector<std::string> TemporaryDrive::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(DataDirectory())) {
    names.push_back(entry.path().filename().string());
  }
  // The directory iterator gives no fixed order; sorting lets a test compare the whole list.
  std::sort(names.begin(), names.end());
  return names;
}

void TemporaryDrive::RemoveDataDirectory() const { fs::remove_all(DataDirectory()); }

std::string CrLfLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace korvo::testbench
