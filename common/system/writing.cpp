/*
 * Writes bytes out in full and flushes files and directories, giving failures back as errno
 * values. Flushes go through one replaceable function pointer, shared by the whole process.
 */
#include "common/system/writing.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "common/system/signal_notes.h"

namespace korvo {
namespace {

int FlushBySystem(int descriptor) { return fsync(descriptor) != 0 && errno != EINVAL ? errno : 0; }

ReplacedFlush::Flush flush = FlushBySystem;

}  // namespace

int WriteEverything(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      // Throws when a signal is noted, leaving the rest unwritten; otherwise the loop retries with
      // the bytes that remain.
      CheckSignalNotes();
    } else {
      return written == 0 ? ENOSPC : errno;
    }
  }
  return 0;
}

int FlushToDisk(int descriptor) { return flush(descriptor); }

int FlushDirectoryToDisk(const std::filesystem::path& directory) {
  const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return errno;
  const int reason = FlushToDisk(descriptor);
  close(descriptor);
  return reason;
}

// Keeps the flush in force until now, so nested replacements undo correctly in reverse order.
ReplacedFlush::ReplacedFlush(Flush replacement) : replaced_(std::exchange(flush, replacement)) {}

ReplacedFlush::~ReplacedFlush() { flush = replaced_; }

}  // namespace korvo
