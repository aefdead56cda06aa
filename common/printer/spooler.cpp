#include "common/printer/spooler.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>

#include "common/system/signal_notes.h"
#include "common/printer/deadline_write.h"

extern char** environ;

namespace korvo {
namespace {

using Clock = std::chrono::steady_clock;

// A print command may first contact a server before it reads: the first line it is given
// counts as rejected only after this time.
constexpr auto kSpoolerStartPatience = std::chrono::seconds(30);
// At the program's end the spooler hands the job on; a spooler that takes longer is left to
// finish on its own, so that the program's end never hangs on it.
constexpr auto kFinishPatience = std::chrono::seconds(10);
// A spooler that rejected a line is ended: what it had of the printout is no job. It is
// asked first, then made to.
constexpr auto kRejectedSpoolerPatience = std::chrono::seconds(1);

struct RunningSpooler {
  pid_t process;
  int input;  // the writing end of the spooler's standard input
};

// The child's surroundings: standard input from the pipe; output and error to /dev/null, as
// the screen is curses'; no descriptor of the program's; no signal blocked, and the signals
// the program ignores for its own writes (runner.h) back at their defaults (exec resets the
// ones it catches); and a process group of its own, which the terminal's Ctrl+C misses.
class SpawnSettings {
 public:
  explicit SpawnSettings(int readEnd) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_adddup2(&actions_, readEnd, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions_, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);

    posix_spawnattr_init(&attributes_);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes_, &none);
    sigset_t ignoredByTheProgram;
    sigemptyset(&ignoredByTheProgram);
    sigaddset(&ignoredByTheProgram, SIGPIPE);
    sigaddset(&ignoredByTheProgram, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes_, &ignoredByTheProgram);
    posix_spawnattr_setpgroup(&attributes_, 0);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  }
  ~SpawnSettings() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

std::optional<RunningSpooler> StartSpooler(const std::string& command) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  pid_t process = -1;
  int error = 0;
  {
    const SpawnSettings settings(ends[0]);
    char shell[] = "sh";
    char option[] = "-c";
    std::string text = command;
    char* arguments[] = {shell, option, text.data(), nullptr};
    error = posix_spawn(&process, "/bin/sh", settings.actions(), settings.attributes(), arguments, environ);
  }
  close(ends[0]);
  if (error != 0) {
    close(ends[1]);
    return std::nullopt;
  }
  // Only the program's end is non-blocking: the spooler reads as any command reads.
  fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
  return RunningSpooler{process, ends[1]};
}

bool Reaped(pid_t process, int* status = nullptr) {
  const pid_t result = waitpid(process, status, WNOHANG);
  return result == process || (result < 0 && errno == ECHILD);
}

// True once the spooler has ended and is reaped; false when the patience runs out or
// `giveWay` says so first.
bool AwaitEnd(pid_t process, Clock::duration patience, bool (*giveWay)()) {
  const auto deadline = Clock::now() + patience;
  for (int slice = 1;; slice = std::min(slice * 2, kWaitSliceMilliseconds)) {
    if (Reaped(process)) return true;
    const long long left = MillisecondsUntil(deadline);
    if (left <= 0 || giveWay()) return false;
    poll(nullptr, 0, static_cast<int>(std::min<long long>(left, slice)));
  }
}

bool NeverGiveWay() { return false; }

// After a rejected line: the whole process group, as the shell may have started more.
void EndRejectedSpooler(const RunningSpooler& spooler) {
  close(spooler.input);
  if (Reaped(spooler.process)) return;
  kill(-spooler.process, SIGTERM);
  if (AwaitEnd(spooler.process, kRejectedSpoolerPatience, NeverGiveWay)) return;
  kill(-spooler.process, SIGKILL);
  // Bounded still: a process in an uninterruptible wait (a hung network file system) ends
  // only once it leaves that wait.
  AwaitEnd(spooler.process, kRejectedSpoolerPatience, NeverGiveWay);
}

// At the end of the input the spooler hands the job on and ends; true when it ended well,
// or outlasts the wait and is left to finish on its own (the system reaps it once the
// program has ended). Ctrl+C and the terminating signals end the wait at once.
bool FinishSpooler(const RunningSpooler& spooler, Clock::time_point deadline) {
  close(spooler.input);
  for (int slice = 1;; slice = std::min(slice * 2, kWaitSliceMilliseconds)) {
    int status = 0;
    const pid_t result = waitpid(spooler.process, &status, WNOHANG);
    if (result == spooler.process) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (result < 0) return true;  // reaped elsewhere: nothing is known against the job
    const long long left = MillisecondsUntil(deadline);
    if (left <= 0) return true;
    CheckSignalNotes();
    poll(nullptr, 0, static_cast<int>(std::min<long long>(left, slice)));
  }
}

// On every other end the spooler keeps its own process group and gets its input closed, so
// that it finishes the job on its own while the program ends at once.
void LeaveSpooler(const RunningSpooler& spooler) {
  close(spooler.input);
  Reaped(spooler.process);
}

class SpoolerPrinter final : public PrinterDevice {
 public:
  explicit SpoolerPrinter(std::string command) : command_(std::move(command)) {}
  ~SpoolerPrinter() override {
    if (spooler_) LeaveSpooler(*spooler_);
  }
  SpoolerPrinter(const SpoolerPrinter&) = delete;
  SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

  bool WriteLine(std::string_view text) override {
    const bool starting = !spooler_;
    if (starting) spooler_ = StartSpooler(command_);
    if (!spooler_) return false;
    const std::string line = std::string(text) + "\r\n";
    const auto deadline = Clock::now() + (starting ? kSpoolerStartPatience : kPrinterPatience);
    if (WriteBeforeDeadline(spooler_->input, line, deadline) &&
        (!starting || AwaitReading(spooler_->input, deadline) == Reading::Everything)) {
      return true;
    }
    EndRejectedSpooler(*spooler_);
    spooler_.reset();
    return false;
  }

  bool FinishPrintout() override {
    if (!spooler_) return true;
    const auto deadline = Clock::now() + kFinishPatience;
    // The input is closed only once the whole printout is read. A signal in the wait leaves
    // the spooler to the destructor.
    const Reading reading = AwaitReading(spooler_->input, deadline);
    const RunningSpooler spooler = *spooler_;
    spooler_.reset();
    switch (reading) {
      case Reading::Everything:
        return FinishSpooler(spooler, deadline);
      case Reading::ReaderGone:
        EndRejectedSpooler(spooler);
        return false;
      case Reading::StillUnread:
        // It may yet read the rest; nothing says it will.
        LeaveSpooler(spooler);
        return false;
    }
    return false;
  }

 private:
  std::string command_;
  std::optional<RunningSpooler> spooler_;
};

}  // namespace

std::unique_ptr<PrinterDevice> OpenSpoolerPrinter(std::string command) {
  return std::make_unique<SpoolerPrinter>(std::move(command));
}

}  // namespace korvo
