"""The screen the benchmark rebuilds from a run's bytes: a last page that ncursesw writes
as a change of the page before it reads whole, and a sequence the screen does not know is
named rather than passed over.

    python3 bench/terminal_screen_test.py [unittest options]
"""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from terminal_screen import TerminalScreen  # noqa: E402


def screen_of(*chunks):
    screen = TerminalScreen(80, 25)
    for chunk in chunks:
        screen.feed(chunk)
    return screen


class TerminalScreenTest(unittest.TestCase):
    def test_a_page_written_as_a_change_of_the_one_before_reads_whole(self):
        before = b"\x1b[?1049h\x1b[1;24r\x1b[24;4HPAGE 261 OF 262  Press Enter or Space for the next page, Esc or Q to end"
        # Only the page's digit and what differs after "Press Enter " is written, the rest erased.
        change = b"\x1b[24;11H2\x1b[24;33Hto end\x1b[37X\x1b[39;49m\x1b(B\x1b[m\x1b[25;1H\x1b[?1049l\r\x1b[?1l\x1b>"
        self.assertNotIn(b"Press Enter to end", before + change)
        screen = screen_of(before, change)
        self.assertEqual(screen.unknown, set())
        self.assertEqual(screen.lines()[23], "   PAGE 262 OF 262  Press Enter to end")

    def test_box_characters_wrapping_scrolling_and_erasing_keep_their_cells(self):
        screen = screen_of("\x1b[H\u2554\u2550\u2557".encode(), b"\x1b[2;79Habc", b"\x1b[5;6r\x1b[6;1Hlow\r\nnext",
                           b"\x1b[10;1Hxxxxx\x1b[10;2H\x1b[2X\x1b[11;1Hyyyy\x1b[11;3H\x1b[K", b"\x1b[12;1H-\x1b[4b")
        lines = screen.lines()
        self.assertEqual(lines[0], "\u2554\u2550\u2557")
        self.assertEqual(lines[1][78:], "ab")
        self.assertEqual(lines[2], "c")
        self.assertEqual((lines[4], lines[5]), ("low", "next"))
        self.assertEqual((lines[9], lines[10], lines[11]), ("x  xx", "yy", "-----"))

    def test_a_sequence_it_does_not_know_is_named(self):
        self.assertEqual(screen_of(b"ab\x1b[3zcd").unknown, {"CSI 3z"})


if __name__ == "__main__":
    unittest.main()
