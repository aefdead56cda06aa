#include "common/process/runner.h"

#include <csignal>
#include <cstdio>
#include <exception>

#include "common/system/ending.h"
#include "common/system/signal_notes.h"

namespace korvo {
namespace {

// Every signal that a process can catch and whose default is to end it, apart from the
// faults of the program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS),
// which no note could wait for.
constexpr int kFatalSignals[] = {
    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPOLL,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// Without SA_RESTART, so that a blocked read or wait returns and the note is looked at.
void Catch(int number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(number, &action, nullptr);
}

bool IsIgnored(int number) {
  struct sigaction current {};
  sigaction(number, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

// A terminating signal that was ignored when the program started (nohup) stays ignored.
// SA_RESETHAND: a second one ends the program at once, should the first not be acted on.
void CatchFatal(int number) {
  if (!IsIgnored(number)) Catch(number, NoteFatalSignal, SA_RESETHAND);
}

Outcome EndedBySignal(int number) { return {128 + number, "", number}; }

Outcome EndedByFailure(Failure failure, const std::string& detail = "") {
  return {ExitCodeOf(failure), ReportOf(failure, detail), 0};
}

// Ends the process by the signal itself, so that its parent sees how it ended.
int ReRaise(int number) {
  std::signal(number, SIG_DFL);
  std::raise(number);
  return 128 + number;
}

}  // namespace

void CatchSignals() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  // Ctrl+C is always caught, as it is the user's only way out of a repeat loop.
  Catch(SIGINT, NoteBreakSignal, 0);
  for (int number : kFatalSignals) CatchFatal(number);
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) CatchFatal(number);
}

Outcome OutcomeOfEnding() {
  try {
    throw;
  } catch (const FatalSignal& signal) {
    return EndedBySignal(signal.number);
  } catch (const BreakNoted&) {
    return EndedByFailure(Failure::Break);
  } catch (const ProgramEnded& ended) {
    return {ended.exitCode, ended.what(), 0};
  } catch (const std::exception& fault) {
    return EndedByFailure(Failure::Unexpected, fault.what());
  } catch (...) {
    return EndedByFailure(Failure::Unexpected);
  }
}

int FinishProcess(const Outcome& outcome) {
  // A terminating signal that came after the run's last look at the notes still ends it.
  if (const int late = TakeFatalSignalNote(); late != 0) return ReRaise(late);
  if (outcome.fatalSignal != 0) return ReRaise(outcome.fatalSignal);
  if (!outcome.report.empty()) std::fprintf(stderr, "%s\n", outcome.report.c_str());
  return outcome.exitCode;
}

}  // namespace korvo
