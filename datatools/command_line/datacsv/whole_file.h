#pragma once
// A new file that appears whole under its name or not at all: its bytes go to a temporary
// file beside it, which is renamed over the name once every byte is on the disk. A failure
// on the way removes the temporary file and leaves the name as it was.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace korvo {

struct WholeFile {
  WholeFile() = default;
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;
  ~WholeFile();  // removes the temporary file unless committed

  std::filesystem::path target;
  std::string name;  // for the reports
  std::filesystem::path temporary;
  int descriptor = -1;
  std::string pending;  // bytes not yet handed to the system
  bool committed = false;
};

// Creates the temporary file in the target's directory: a hidden name longer than any name
// typed at a prompt, made with O_EXCL so that nothing of that name is ever opened. It takes
// the permissions of the file it will replace.
void StartWholeFile(WholeFile& file, const std::filesystem::path& target, std::string name);

void AppendToWholeFile(WholeFile& file, std::string_view bytes);

// Hands the rest to the system, flushes it to the disk and renames the temporary file over
// the target.
void CommitWholeFile(WholeFile& file);

}  // namespace korvo
