#include "common/system/signal_notes.h"

#include <atomic>
#include <cerrno>
#include <csignal>

namespace korvo {
namespace {

std::atomic<int> gBreakNoted{0};
std::atomic<int> gFatalSignal{0};
// Only a lock-free atomic may be touched inside a signal handler.
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

void NoteBreakSignal(int) { gBreakNoted.store(1); }

void NoteFatalSignal(int number) { gFatalSignal.store(number); }

// Looked at before every screen write: a read costs nothing next to the exchange, which is
// needed only once a note is there.
bool TakeBreakNote() { return gBreakNoted.load(std::memory_order_relaxed) != 0 && gBreakNoted.exchange(0) != 0; }

int TakeFatalSignalNote() { return gFatalSignal.exchange(0); }

void CheckFatalSignalNote() {
  if (const int number = TakeFatalSignalNote(); number != 0) throw FatalSignal{number};
}

void CheckSignalNotes() {
  CheckFatalSignalNote();
  if (TakeBreakNote()) throw BreakNoted{};
}

void CheckBrokenPipe(int writeError) {
  if (writeError == EPIPE) throw FatalSignal{SIGPIPE};
}

}  // namespace korvo
