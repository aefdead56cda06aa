/*
 * Drives the write loop against real pipes, a size-limited file and a timer signal, to reach
 * partial writes, errors and interruptions. Signal handlers and the timer belong to the whole
 * process, so the tests that change them put them back.
 */
#include "common/system/writing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

#include "common/system/signal_notes.h"

namespace korvo {
namespace {

struct Pipe {
  Pipe() { EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0); }
  ~Pipe() {
    for (const int end : ends) {
      if (end >= 0) close(end);
    }
  }
  // Leaving -1 behind keeps the destructor from closing the same number twice.
  void CloseReadEnd() { close(std::exchange(ends[0], -1)); }
  int ends[2] = {-1, -1};
};

std::string Drained(int descriptor) {
  std::string bytes;
  char buffer[4096];
  for (ssize_t got; (got = read(descriptor, buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
  return bytes;
}

TEST(WriteEverything, HandsOverMoreThanOneWriteTakes) {
  Pipe pipe;
  const std::string bytes(1 << 20, 'x');  // a pipe takes 64 KiB at a time
  std::string read;
  // The reader must run alongside: with nobody draining the pipe, the write would block once it is
  // full.
  std::thread reader([&] { read = Drained(pipe.ends[0]); });
  EXPECT_EQ(WriteEverything(pipe.ends[1], bytes), 0);
  // Drained stops only at end of input, which comes once the write end is closed, so this has to
  // precede the join.
  close(std::exchange(pipe.ends[1], -1));
  reader.join();
  EXPECT_EQ(read, bytes);
}

TEST(WriteEverything, AFailedWriteGivesItsReason) {
  struct sigaction ignore {}, saved {};
  ignore.sa_handler = SIG_IGN;
  // Without this, the signal would end the test process before write could return EPIPE.
  sigaction(SIGPIPE, &ignore, &saved);
  Pipe pipe;
  pipe.CloseReadEnd();
  EXPECT_EQ(WriteEverything(pipe.ends[1], "lost"), EPIPE);
  sigaction(SIGPIPE, &saved, nullptr);
  EXPECT_EQ(WriteEverything(-1, "x"), EBADF);
}

// In a child, with SIGXFSZ ignored as the runner has it.
[[noreturn]] void WritePastAFileSizeLimit() {
  std::signal(SIGXFSZ, SIG_IGN);
  char path[] = "/tmp/korvo-writing-XXXXXX";
  const int descriptor = mkstemp(path);
  unlink(path);
  const rlimit limit{1000, 1000};
  setrlimit(RLIMIT_FSIZE, &limit);
  // The first write takes 1000 of the 4000 bytes; the next starts at the limit and fails with
  // EFBIG.
  std::exit(WriteEverything(descriptor, std::string(4000, 'x')) == EFBIG ? 0 : 1);
}

TEST(WriteEverything, AWritePastTheFileSizeLimitIsRefused) {
  EXPECT_EXIT(WritePastAFileSizeLimit(), ::testing::ExitedWithCode(0), "");
}

// A reader that holds the output up: Ctrl+C noted during the blocked write ends it.
TEST(WriteEverything, ABreakNotedDuringAWriteHeldUpEndsIt) {
  struct sigaction note {}, saved {};
  note.sa_handler = NoteBreakSignal;  // without SA_RESTART, as the runner catches it
  sigaction(SIGALRM, &note, &saved);
  // Repeats every 20 ms, so a tick that comes before the write blocks is followed by one that
  // interrupts it.
  const itimerval every{{0, 20000}, {0, 20000}};
  setitimer(ITIMER_REAL, &every, nullptr);
  Pipe pipe;
  EXPECT_THROW(WriteEverything(pipe.ends[1], std::string(1 << 20, 'x')), BreakNoted);
  const itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
  sigaction(SIGALRM, &saved, nullptr);
  // Clears a note that a late tick may have left for the next test.
  TakeBreakNote();
}

}  // namespace
}  // namespace korvo
