// Runs a command as its child and reports the child's peak resident size, so that the
// figure is the command's own: Linux keeps the peak of the process a program was started
// from across exec, and the benchmark's own process is large.
//
//   measured REPORT-FD PROGRAM [ARGUMENTS...]
//   measured REPORT-FD -
//
// Writes the peak in KiB to REPORT-FD and exits as the child did. SIGTERM ends the child at
// once (the benchmark's end of a start-up case), and its figure is still reported. With "-"
// the child ends at once without running anything: the benchmark's own cost of a run.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

volatile sig_atomic_t gChild = 0;

void EndChild(int) {
  if (gChild > 0) kill(static_cast<pid_t>(gChild), SIGKILL);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: measured REPORT-FD PROGRAM [ARGUMENTS...]\n");
    return 127;
  }
  const int report = std::atoi(argv[1]);
  struct sigaction action {};
  action.sa_handler = EndChild;
  sigaction(SIGTERM, &action, nullptr);
  const pid_t child = fork();
  if (child < 0) return 127;
  if (child == 0) {
    close(report);
    if (std::strcmp(argv[2], "-") == 0) _exit(0);
    execv(argv[2], argv + 2);
    _exit(127);
  }
  gChild = child;
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) return 127;
  }
  dprintf(report, "%ld\n", usage.ru_maxrss);
  close(report);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}
