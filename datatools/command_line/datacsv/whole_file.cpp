/*
 * Writes a new file beside its target and puts it in place by a rename. StartWholeFile opens the
 * temporary file, AppendToWholeFile gathers bytes in `pending`, and CommitWholeFile writes the
 * rest, flushes, closes and renames, in that order and as the last call for the file. The
 * WholeFile carries the state between the calls: `descriptor` is -1 while nothing is open, and
 * `committed` tells the destructor whether the temporary file still has to go. Failed system calls
 * end the program with the text of errno, except where the directory is flushed.
 */
#include "datatools/command_line/datacsv/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>

#include "common/ending/ending.h"
#include "common/ending/signal_notes.h"

namespace korvo {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHandOver = 64 * 1024;
constexpr int kNameAttempts = 100;

// Reads errno, so nothing that may change it can come between the failed call and this one.
[[noreturn]] void EndByFailure(const std::string& what, const WholeFile& file) {
  EndProgram(Failure::FileOperation, what + " " + file.name + ": " + std::strerror(errno));
}

// ".datacsv-" and 16 hexadecimal digits: 25 characters, where a prompt takes 12.
fs::path TemporaryNameBeside(const fs::path& target) {
  static std::mt19937_64 random{std::random_device{}()};
  char name[32];
  std::snprintf(name, sizeof name, ".datacsv-%016llx", static_cast<unsigned long long>(random()));
  return target.parent_path() / name;
}

// The permissions of the regular file that the new one replaces.
std::optional<mode_t> ModeOfReplaced(const fs::path& target) {
  // lstat does not follow a symbolic link, so a link under the target's name is no regular file
  // here and gives no mode.
  struct stat status {};
  if (lstat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return status.st_mode & 07777;
  return std::nullopt;
}

void HandOver(WholeFile& file) {
  WriteEverything(file.descriptor, file.pending, file.name);
  file.pending.clear();
}

// renameat2's RENAME_NOREPLACE where the file system has it, else a link, which never
// replaces either, and the temporary name's removal.
bool RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // errno stays EEXIST for CommitWholeFile, which tells a taken name from a failure by it.
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  if (link(from.c_str(), to.c_str()) != 0) return false;
  unlink(from.c_str());
  return true;
}

// The rename is on the disk only once the directory is.
void FlushDirectory(const fs::path& directory) {
  const int descriptor = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The rename has already happened by now, so a failure here is not reported.
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

void CloseDescriptor(WholeFile& file) {
  const int descriptor = file.descriptor;
  // Cleared before anything can fail, so that the destructor does not close the same number a
  // second time.
  file.descriptor = -1;
  // A full disk may only say so once the data reach it.
  if (fsync(descriptor) != 0 && errno != EINVAL) {
    // close may overwrite the errno that the failed fsync left for the report.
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
      file.temporary = temporary;
      // fchmod is not subject to the umask, so the old file's mode is taken over in full.
      if (replacedMode && fchmod(file.descriptor, *replacedMode) != 0) EndByFailure("creating", file);
      return;
    }
    // Only a name already taken is worth another try; a missing directory, for one, would fail for
    // every name.
    if (errno != EEXIST) EndByFailure("creating", file);
  }
  EndByFailure("creating", file);
}

void AppendToWholeFile(WholeFile& file, std::string_view bytes) {
  file.pending += bytes;
  if (file.pending.size() >= kHandOver) HandOver(file);
}

bool CommitWholeFile(WholeFile& file, Replacing replacing) {
  HandOver(file);
  CloseDescriptor(file);
  // The last point where a noted signal ends the program with the target as it was.
  CheckSignalNotes();
  if (replacing == Replacing::Never) {
    if (!RenameWithoutReplacing(file.temporary, file.target)) {
      if (errno == EEXIST) return false;
      EndByFailure("creating", file);
    }
  } else if (rename(file.temporary.c_str(), file.target.c_str()) != 0) {
    EndByFailure("replacing", file);
  }
  file.committed = true;
  FlushDirectory(file.target.parent_path());
  return true;
}

void WriteEverything(int descriptor, std::string_view bytes, const std::string& name) {
  while (!bytes.empty()) {
    CheckSignalNotes();
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write that returns 0 sets no errno, and the report would show whatever an earlier call
      // left there.
      if (written == 0) errno = ENOSPC;
      EndProgram(Failure::FileOperation, "writing " + name + ": " + std::strerror(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace korvo
