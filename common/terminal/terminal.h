#pragma once
// The real terminal: ncursesw shows the console model and delivers the keys.

#include <memory>
#include <string>

#include "common/console/console.h"

namespace korvo {

struct CursesState;  // ncurses' own state, kept out of this header

// What the real terminal takes from the settings read at start-up.
struct CursesOptions {
  std::string terminalType;       // TERM
  bool colorsRefused = false;     // NO_COLOR set and not empty
  bool escapeDelayGiven = false;  // ESCDELAY set, which ncursesw reads itself
};

class CursesBackEnd final : public ConsoleBackEnd {
 public:
  // Starts ncursesw on the terminal of the standard input and output. A terminal that cannot
  // be used (none, an unknown TERM, one that cannot position the cursor) ends the program.
  // Colours refused show every screen in the terminal's own colours, the bright texts in bold.
  explicit CursesBackEnd(const CursesOptions& options);
  // Restores the terminal as ncurses restores it. Nothing is cleared or drawn on the way
  // out: the last screen stays as the program left it where the terminal has no alternate
  // screen.
  ~CursesBackEnd() override;
  CursesBackEnd(const CursesBackEnd&) = delete;
  CursesBackEnd& operator=(const CursesBackEnd&) = delete;

  // Both unwind with FatalSignal when a terminating signal is noted.
  void Show(const Screen& screen) override;
  Key ReadKey() override;
  void Beep() override;
  bool TakeBreak() override;
  void DiscardKeys() override;
  bool KeyWaiting() override;

  // The last screen of the program, shown even while a terminating signal is noted.
  void ShowLast(const Screen& screen);

 private:
  std::unique_ptr<CursesState> curses_;
};

}  // namespace korvo
