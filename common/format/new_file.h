#pragma once
// A new file that appears whole under its name or not at all. Its bytes go to a temporary
// file beside the name, which is flushed to the disk and renamed over the name only once
// the last byte is written; until then a file of that name stays as it was. Every early end
// but SIGKILL removes the temporary file: a failure, Ctrl+C or a terminating signal unwinds
// through its owner, whose end removes it. What a SIGKILL or a power cut leaves is removed
// by the next program that calls RemoveLeftoverNewFiles on the directory.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace korvo {

struct NewFile {
  NewFile() = default;
  NewFile(NewFile&& other) noexcept;
  NewFile& operator=(NewFile&& other) noexcept;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile();  // removes the temporary file unless it was put in place

  std::filesystem::path target;
  std::string name;  // for the reports
  std::filesystem::path temporary;  // empty once put in place or removed
  int descriptor = -1;
  std::string pending;  // bytes appended and not yet handed to the system
};

// Whether putting the file in place may replace a file of the target's name.
enum class Replacing { Allowed, Never };

// Creates the temporary file in the target's directory. It takes the permissions of the
// file it will replace. A failure ends the program (Failure::FileOperation).
NewFile StartNewFile(const std::filesystem::path& target, std::string name);

// Gathers the bytes and hands them to the system in pieces of 64 KiB.
void AppendToNewFile(NewFile& file, std::string_view bytes);
// Room for `size` bytes at the end of those gathered, to be filled in place; the bytes
// gathered before are handed over first once 64 KiB have gathered.
char* GatherInNewFile(NewFile& file, std::size_t size);
// Hands the bytes to the system at once, after those appended.
void WriteToNewFile(NewFile& file, std::string_view bytes);

// Hands over the rest, flushes the file to the disk, renames it over the target and
// flushes the directory. With Replacing::Never a file of the target's name is kept and the
// temporary file removed: then false. Ctrl+C or a terminating signal noted before the
// rename ends the program with the target as it was.
bool PutNewFileInPlace(NewFile& file, Replacing replacing = Replacing::Allowed);

// Removes the temporary file; false when it could not be removed.
bool DiscardNewFile(NewFile& file) noexcept;

// A name the temporary files take: one that no prompt can type and that the name rules
// of the data directory refuse.
bool IsNewFileTemporaryName(std::string_view name);

// Removes the temporary files that no program holds any more and that are older than a
// minute: those a SIGKILL or a power cut left.
void RemoveLeftoverNewFiles(const std::filesystem::path& directory);

}  // namespace korvo
