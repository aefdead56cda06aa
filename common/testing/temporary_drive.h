#pragma once
// A drive for the tests: a fresh directory holding the data directory, removed with everything in
// it when the drive goes. Files are written and read as bytes, so that line ends and the
// end-of-file mark are exactly what a test gives.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::testbench {

class TemporaryDrive {
 public:
  TemporaryDrive();
  ~TemporaryDrive();
  TemporaryDrive(const TemporaryDrive&) = delete;
  TemporaryDrive& operator=(const TemporaryDrive&) = delete;

  // The root of the drive, for the drive setting of a session.
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path DataDirectory() const;

  // Files in the data directory.
  void Write(const std::string& name, std::string_view bytes) const;
  std::string Read(const std::string& name) const;  // throws when the file is missing
  bool Exists(const std::string& name) const;
  std::vector<std::string> Names() const;  // sorted

  // For the failures of a missing data directory.
  void RemoveDataDirectory() const;

 private:
  std::filesystem::path root_;
};

// Lines ended by CR LF, as the programs write them.
std::string CrLfLines(std::initializer_list<std::string_view> lines);

}  // namespace korvo::testbench
