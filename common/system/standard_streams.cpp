/*
 * Probes descriptors 0, 1 and 2 and fills each closed one with the null device.
 */
#include "common/system/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace korvo {

ClosedStandardStreams OpenClosedStandardStreams() {
  ClosedStandardStreams closed;
  // Ascending order matters: with 0 and 1 both closed, open gives 0 first and then 1.
  for (auto [fd, wasClosed] : {std::pair{STDIN_FILENO, &closed.input}, std::pair{STDOUT_FILENO, &closed.output},
                               std::pair{STDERR_FILENO, &closed.error}}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    *wasClosed = true;
    // open gives the lowest free number, which is this one.
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened != fd && opened >= 0) close(opened);
  }
  return closed;
}

}  // namespace korvo
