#include "common/system/writing.h"

#include <unistd.h>

#include <cerrno>

#include "common/system/signal_notes.h"

namespace korvo {

int WriteEverything(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      CheckSignalNotes();
    } else {
      return written == 0 ? ENOSPC : errno;
    }
  }
  return 0;
}

}  // namespace korvo
