#include "common/printer/deadline_write.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/system/signal_notes.h"

namespace korvo {
namespace {

constexpr int kWaitSliceMilliseconds = 50;

}  // namespace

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
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd ready{descriptor, POLLOUT, 0};
    const int slice = static_cast<int>(std::min<long long>(left, kWaitSliceMilliseconds));
    if (poll(&ready, 1, slice) < 0 && errno != EINTR) return false;
  }
  return true;
}

}  // namespace korvo
