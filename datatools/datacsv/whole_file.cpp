/*
 * Replaces a file in one step. StartWholeFile creates a randomly named file beside the target,
 * AppendToWholeFile gathers bytes and writes them out in large pieces, and CommitWholeFile writes
 * the rest, syncs, closes and renames the file over the target. The calls must come in that order
 * on one WholeFile, which owns the descriptor and the temporary name between them. Without a
 * commit the destructor removes the temporary file, and the target stays as it was.
 */
#include "datatools/datacsv/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>

#include "common/ending/ending.h"
#include "common/system/writing.h"

namespace korvo {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHandOver = 64 * 1024;
constexpr int kNameAttempts = 100;

[[noreturn]] void EndByFailure(const std::string& what, const WholeFile& file) {
  EndProgram(Failure::FileOperation, what + " " + file.name + ": " + std::strerror(errno));
}

// ".datacsv-" and 16 hexadecimal digits: 25 characters, where a prompt takes 12.
fs::path TemporaryNameBeside(const fs::path& target) {
  static std::mt19937_64 random{std::random_device{}()};
  char name[32];
  std::snprintf(name, sizeof name, ".datacsv-%016llx", static_cast<unsigned long long>(random()));
  // The same directory keeps both names in one file system, which rename needs.
  return target.parent_path() / name;
}

// The permissions of the regular file that the new one replaces.
std::optional<mode_t> ModeOfReplaced(const fs::path& target) {
  struct stat status {};
  // lstat looks at a symbolic link itself, so a link as target gives no mode to carry over.
  if (lstat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return status.st_mode & 07777;
  return std::nullopt;
}

void HandOver(WholeFile& file) {
  if (const int reason = WriteEverything(file.descriptor, file.pending); reason != 0) {
    errno = reason;
    EndByFailure("writing", file);
  }
  file.pending.clear();
}

void CloseDescriptor(WholeFile& file) {
  const int descriptor = file.descriptor;
  // Cleared before the calls that can fail, so that the destructor does not close the same number
  // a second time.
  file.descriptor = -1;
  // A full disk may only say so once the data reach it.
  if (fsync(descriptor) != 0 && errno != EINVAL) {
    // close may overwrite errno, which EndByFailure reads for its message.
    const int reason = errno;
    close(descriptor);
    errno = reason;
    EndByFailure("writing", file);
  }
  if (close(descriptor) != 0) EndByFailure("closing", file);
}

}  // namespace

WholeFile::~WholeFile() {
  if (descriptor >= 0) close(descriptor);
  if (!committed && !temporary.empty()) unlink(temporary.c_str());
}

void StartWholeFile(WholeFile& file, const fs::path& target, std::string name) {
  file.target = target;
  file.name = std::move(name);
  const std::optional<mode_t> replacedMode = ModeOfReplaced(target);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const fs::path temporary = TemporaryNameBeside(target);
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    // A new file gets the permissions of the programs' new files, under the umask.
    file.descriptor = open(temporary.c_str(), flags, 0644);
    if (file.descriptor >= 0) {
      // Set once the file exists, so that the destructor has no name to unlink after a failed
      // open.
      file.temporary = temporary;
      if (replacedMode && fchmod(file.descriptor, *replacedMode) != 0) EndByFailure("creating", file);
      return;
    }
    // Only a name already taken is worth another attempt with a new one.
    if (errno != EEXIST) EndByFailure("creating", file);
  }
  EndByFailure("creating", file);
}

void AppendToWholeFile(WholeFile& file, std::string_view bytes) {
  file.pending += bytes;
  if (file.pending.size() >= kHandOver) HandOver(file);
}

void CommitWholeFile(WholeFile& file) {
  HandOver(file);
  CloseDescriptor(file);
  if (rename(file.temporary.c_str(), file.target.c_str()) != 0) EndByFailure("replacing", file);
  file.committed = true;
}

}  // namespace korvo
