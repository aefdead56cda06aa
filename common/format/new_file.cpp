#include "common/format/new_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <utility>

#include "common/system/ending.h"
#include "common/system/io_sizes.h"
#include "common/system/signal_notes.h"
#include "common/format/names.h"
#include "common/system/writing.h"

namespace korvo {
namespace {

namespace fs = std::filesystem;

// ".korvo-new-" and 16 hexadecimal digits: 27 characters, where a prompt takes 12.
constexpr std::string_view kTemporaryPrefix = ".korvo-new-";
constexpr std::size_t kRandomDigits = 16;
constexpr int kNameAttempts = 100;
// A temporary file younger than this may be one that a program has just created and not
// yet locked.
constexpr auto kLeftoverAge = std::chrono::minutes(1);

[[noreturn]] void EndByFailure(std::string_view what, const NewFile& file, int reason) {
  EndByFileFailure(std::string(what), file.name, reason);
}

fs::path TemporaryNameBeside(const fs::path& target) {
  static std::mt19937_64 random{std::random_device{}()};
  char digits[kRandomDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random()));
  return target.parent_path() / (std::string(kTemporaryPrefix) + digits);
}

// The permissions of the regular file that the new one replaces.
std::optional<mode_t> ModeOfReplaced(const fs::path& target) {
  struct stat status {};
  if (lstat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return status.st_mode & 07777;
  return std::nullopt;
}

// The lock tells the leftover cleanup of every program that this file is still written.
int CreateLockedTemporary(NewFile& file) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const fs::path temporary = TemporaryNameBeside(file.target);
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    const int descriptor = open(temporary.c_str(), flags, 0644);
    if (descriptor >= 0) {
      file.temporary = temporary;
      file.descriptor = descriptor;
      // Where the file system has no locks, the age alone keeps the file from the cleanup.
      flock(descriptor, LOCK_EX | LOCK_NB);
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

void HandOver(NewFile& file, std::string_view bytes) {
  // Long work that only writes (a copy without echo) still ends on Ctrl+C within a piece.
  CheckSignalNotes();
  if (file.descriptor < 0) EndByFailure("writing", file, EBADF);
  if (const int reason = WriteEverything(file.descriptor, bytes); reason != 0) EndByFailure("writing", file, reason);
}

void HandOverPending(NewFile& file) {
  if (file.pending.empty()) return;
  HandOver(file, file.pending);
  file.pending.clear();  // the buffer's room is kept for the next bytes
}

// A full disk may only say so once the data reach it.
void FlushAndClose(NewFile& file) {
  const int descriptor = std::exchange(file.descriptor, -1);
  if (const int reason = FlushToDisk(descriptor); reason != 0) {
    close(descriptor);
    EndByFailure("writing", file, reason);
  }
  if (close(descriptor) != 0) EndByFailure("closing", file, errno);
}

// renameat2 where the file system has it, else a link, which never replaces either.
int RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (link(from.c_str(), to.c_str()) != 0) return errno;
  unlink(from.c_str());
  return 0;
}

int Rename(const NewFile& file, Replacing replacing) {
  if (replacing == Replacing::Never) return RenameWithoutReplacing(file.temporary, file.target);
  return rename(file.temporary.c_str(), file.target.c_str()) == 0 ? 0 : errno;
}

// The rename itself reaches the disk only with the directory.
void FlushDirectory(const NewFile& file) {
  const fs::path directory = file.target.parent_path().empty() ? fs::path(".") : file.target.parent_path();
  if (const int reason = FlushDirectoryToDisk(directory); reason != 0) EndByFailure("replacing", file, reason);
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (LowerAscii(c) >= 'a' && LowerAscii(c) <= 'f'); }

bool IsOlderThan(const struct stat& status, std::chrono::seconds age) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::seconds>(now).count() - status.st_mtim.tv_sec > age.count();
}

// Only a file that no program holds locked is removed, and it stays locked while it goes.
void RemoveIfLeftOver(const fs::path& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return;
  struct stat status {};
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && IsOlderThan(status, kLeftoverAge) &&
      flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
    unlink(path.c_str());
  }
  close(descriptor);
}

}  // namespace

NewFile::NewFile(NewFile&& other) noexcept { *this = std::move(other); }

NewFile& NewFile::operator=(NewFile&& other) noexcept {
  if (this == &other) return *this;
  DiscardNewFile(*this);
  target = std::move(other.target);
  name = std::move(other.name);
  temporary = std::exchange(other.temporary, {});
  descriptor = std::exchange(other.descriptor, -1);
  pending = std::exchange(other.pending, {});
  return *this;
}

NewFile::~NewFile() { DiscardNewFile(*this); }

NewFile StartNewFile(const fs::path& target, std::string name) {
  NewFile file;
  file.target = target;
  file.name = std::move(name);
  const std::optional<mode_t> replacedMode = ModeOfReplaced(target);
  // The rename would replace a file that may not be written; its permissions protect it.
  if (replacedMode && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    EndByFailure("creating", file, errno);
  }
  if (const int reason = CreateLockedTemporary(file); reason != 0) EndByFailure("creating", file, reason);
  if (replacedMode && fchmod(file.descriptor, *replacedMode) != 0) EndByFailure("creating", file, errno);
  return file;
}

void AppendToNewFile(NewFile& file, std::string_view bytes) {
  file.pending += bytes;
  if (file.pending.size() >= kHandOverSize) HandOverPending(file);
}

char* GatherInNewFile(NewFile& file, std::size_t size) {
  if (file.pending.size() >= kHandOverSize) HandOverPending(file);
  const std::size_t at = file.pending.size();
  file.pending.resize(at + size);
  return file.pending.data() + at;
}

void WriteToNewFile(NewFile& file, std::string_view bytes) {
  HandOverPending(file);
  HandOver(file, bytes);
}

bool PutNewFileInPlace(NewFile& file, Replacing replacing) {
  HandOverPending(file);
  CheckSignalNotes();
  FlushAndClose(file);
  if (const int reason = Rename(file, replacing); reason != 0) {
    if (reason == EEXIST && replacing == Replacing::Never) {
      DiscardNewFile(file);
      return false;
    }
    EndByFailure("replacing", file, reason);
  }
  file.temporary.clear();
  FlushDirectory(file);
  return true;
}

bool DiscardNewFile(NewFile& file) noexcept {
  file.pending.clear();
  if (file.descriptor >= 0) close(std::exchange(file.descriptor, -1));
  if (file.temporary.empty()) return true;
  const bool removed = unlink(file.temporary.c_str()) == 0 || errno == ENOENT;
  file.temporary.clear();
  return removed;
}

bool IsNewFileTemporaryName(std::string_view name) {
  if (name.size() != kTemporaryPrefix.size() + kRandomDigits) return false;
  for (std::size_t i = 0; i < kTemporaryPrefix.size(); ++i) {
    if (LowerAscii(name[i]) != kTemporaryPrefix[i]) return false;
  }
  for (const char c : name.substr(kTemporaryPrefix.size())) {
    if (!IsHexDigit(c)) return false;
  }
  return true;
}

void RemoveLeftoverNewFiles(const fs::path& directory) {
  std::error_code error;
  for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (IsNewFileTemporaryName(name) && name.starts_with(kTemporaryPrefix)) RemoveIfLeftOver(entry->path());
  }
}

}  // namespace korvo
