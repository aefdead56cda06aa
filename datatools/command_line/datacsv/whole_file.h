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

// Whether putting the file in place may replace a file of the target's name.
enum class Replacing { Allowed, Never };

// Hands the rest to the system, flushes it to the disk, renames the temporary file over
// the target and flushes the directory. With Replacing::Never a file that took the name
// meanwhile is kept, by a rename that never replaces: then false, and the temporary file
// goes with `file`.
bool CommitWholeFile(WholeFile& file, Replacing replacing = Replacing::Allowed);

// Hands all the bytes to the descriptor, however many writes it takes; Ctrl+C or a
// terminating signal noted between them ends the program, and so does a failed write
// (`name` for its report).
void WriteEverything(int descriptor, std::string_view bytes, const std::string& name);

}  // namespace korvo
