// The start-up baseline: the least a program of ncursesw does before its first prompt
// (the locale, newterm, one line drawn) and then a wait for a key.
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <curses.h>

int main() {
  std::setlocale(LC_ALL, "");
  SCREEN* screen = newterm(std::getenv("TERM"), stdout, stdin);
  if (screen == nullptr) return 1;
  cbreak();
  noecho();
  mvaddstr(0, 0, "READY (Y/N)");
  refresh();
  getch();
  endwin();
  delscreen(screen);
  return 0;
}
