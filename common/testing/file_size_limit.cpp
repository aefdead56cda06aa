/*
 * Lowers the soft file-size limit of the process for a scope; the hard limit stays as it was, so
 * the destructor may raise the soft one again.
 */
#include "common/testing/file_size_limit.h"

#include <csignal>

namespace korvo::testbench {

ScopedFileSizeLimit::ScopedFileSizeLimit(rlim_t bytes) {
  if (getrlimit(RLIMIT_FSIZE, &saved_) != 0) return;
  savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  savedBoth_ = true;
  rlimit lowered = saved_;
  lowered.rlim_cur = bytes;
  set_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  if (!savedBoth_) return;
  setrlimit(RLIMIT_FSIZE, &saved_);
  std::signal(SIGXFSZ, savedHandler_);
}

}  // namespace korvo::testbench
