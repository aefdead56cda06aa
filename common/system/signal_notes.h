#pragma once
// What the signal handlers leave for the program. A handler may only note that a signal
// came, as nothing of ncurses or of the program may run inside it; the program acts on the
// note where it can stop cleanly: at a keyboard read or a screen write, and between the
// chunks of a long read or the slices of a printer wait.

namespace korvo {

// Unwinds to the runner, which restores the terminal and ends the process by the signal.
// Neither of these is a std::exception, so that nothing on the way mistakes one for a
// failure of its own.
struct FatalSignal {
  int number;
};
// Ctrl+Break noted during long work away from the keyboard; the runner echoes it as a
// keyboard read does.
struct BreakNoted {};

// The handlers: SIGINT, and the signals that end the process.
void NoteBreakSignal(int number);
void NoteFatalSignal(int number);

// True once for each Ctrl+Break noted since the last call.
bool TakeBreakNote();
// The terminating signal noted since the last call, or 0.
int TakeFatalSignalNote();
// Throws FatalSignal when a terminating signal is noted.
void CheckFatalSignalNote();
// For the steps of long work: throws FatalSignal, or BreakNoted, when either is noted.
void CheckSignalNotes();
// A reader that stops reading (`| head`) ends the program as it ends cat or grep: quietly,
// by the signal of the broken pipe, which the process ignores so that it can unwind first.
// Throws FatalSignal with SIGPIPE when the errno of a failed write is EPIPE.
void CheckBrokenPipe(int writeError);

}  // namespace korvo
