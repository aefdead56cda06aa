// A stand-in for a program that draws in the terminal's own colours, for the end-to-end
// check of the real terminal's colours: three cells, then a wait for Enter.

#include "common/console/console.h"
#include "common/entry/run_on_terminal.h"

namespace {

void DrawProbe(korvo::ProgramSession& session) {
  korvo::Console& console = session.console;
  korvo::WriteText(console, "T");  // the terminal's text on the terminal's background
  korvo::SetTextBackground(console, 1);
  korvo::WriteText(console, "B");  // the terminal's text on blue
  korvo::SetTextColor(console, 14);
  korvo::SetTextBackground(console, korvo::kTerminalColor);
  korvo::WriteText(console, "Y");  // yellow on the terminal's background
  korvo::SetTextColor(console, 7);
  korvo::SetTextBackground(console, 0);
  korvo::WriteText(console, "G");  // the PC's light gray on black
  korvo::ReadLine(console);
}

}  // namespace

int main() { return korvo::RunOnTerminal(DrawProbe); }
