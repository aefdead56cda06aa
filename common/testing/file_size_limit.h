#pragma once
// The file-size limit of the test process lowered for a scope, so that a write past it fails
// as on a full disk: SIGXFSZ is ignored meanwhile, as the runner has it, and the limit and
// the signal's disposition are put back when the scope ends, whichever way it ends (a failed
// assertion returns from the test at once).

#include <sys/resource.h>

#include <csignal>

namespace korvo::testbench {

class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

  // Whether the limit was set: a test asserts it before it relies on it.
  bool IsSet() const { return set_; }

 private:
  rlimit saved_{};
  void (*savedHandler_)(int) = SIG_DFL;
  bool savedBoth_ = false;
  bool set_ = false;
};

}  // namespace korvo::testbench
