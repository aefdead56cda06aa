#include "common/printer/deadline_write.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/system/signal_notes.h"

namespace korvo {

long long MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
}

bool WriteBeforeDeadline(int descriptor, std::string_view bytes, std::chrono::steady_clock::time_point deadline,
                         Patience patience) {
  while (!bytes.empty()) {
    if (patience == Patience::Full) CheckSignalNotes();
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    // EPIPE: a spooler that has gone.
    if ((written < 0 && errno != EAGAIN) || patience == Patience::None) return false;
    const long long left = MillisecondsUntil(deadline);
    if (left <= 0) return false;
    pollfd ready{descriptor, POLLOUT, 0};
    const int slice = static_cast<int>(std::min<long long>(left, kWaitSliceMilliseconds));
    if (poll(&ready, 1, slice) < 0 && errno != EINTR) return false;
  }
  return true;
}

// Short slices first, as a reader that reads does so at once.
Reading AwaitReading(int pipe, std::chrono::steady_clock::time_point deadline) {
  for (int slice = 1;; slice = std::min(slice * 2, kWaitSliceMilliseconds)) {
    CheckSignalNotes();
    int unread = 0;
    if (ioctl(pipe, FIONREAD, &unread) != 0) return Reading::StillUnread;
    // A reader that read the bytes and then ended has taken them.
    if (unread == 0) return Reading::Everything;
    const long long left = MillisecondsUntil(deadline);
    if (left <= 0) return Reading::StillUnread;
    // With no events asked for, only the reader's going away (POLLERR) ends the slice early.
    pollfd gone{pipe, 0, 0};
    if (poll(&gone, 1, static_cast<int>(std::min<long long>(left, slice))) > 0) {
      const bool read = ioctl(pipe, FIONREAD, &unread) == 0 && unread == 0;
      return read ? Reading::Everything : Reading::ReaderGone;
    }
  }
}

}  // namespace korvo
