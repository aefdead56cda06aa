// Linked into every program of a build with the sanitizers (KORVO_SANITIZE, KORVO_FUZZ).
//
// ncurses keeps the settings made before a screen exists (use_tioctl) in a block of its own,
// which a newterm that fails for an unknown terminal type never frees: the program then
// ends at once with its report. The leak is ncurses' and happens once a process, so it is
// the one leak that may pass; a leak anywhere else still fails the run.
extern "C" const char* __lsan_default_suppressions() { return "leak:new_prescr\n"; }
// Without the list of suppressions used, which would read as a report.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
