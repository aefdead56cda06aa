"""The terminal's own colours on the real terminal, seen through a probe that draws cells
in them: where the terminal has the colour pairs, such a cell shows the terminal's default
colours; on a terminal with just the pairs of the PC colours, the PC's start colours."""

import unittest

from korvo_e2e import ProgramRun, main

BLUE = 4  # ANSI numbering: the PC's blue is 1


class TerminalColorsEndToEnd(unittest.TestCase):
    def test_cells_in_the_terminals_own_colors(self):
        # (TERM, then colour, background and bold of T, B, Y and G as the terminal has them)
        cases = [
            ("xterm-256color", [(None, None, False), (None, BLUE, False), (11, None, False), (7, 0, False)]),
            ("screen", [(7, 0, False), (7, BLUE, False), (3, 0, True), (7, 0, False)]),
        ]
        for term, expected in cases:
            with self.subTest(term=term), ProgramRun(term=term) as run:
                run.wait_for("TBYG")
                cells = run.cells()[0][:4]
                self.assertEqual("".join(cell.character for cell in cells), "TBYG")
                self.assertEqual([(cell.foreground, cell.background, cell.bold) for cell in cells], expected)
                run.press("Enter")
                self.assertEqual(run.wait_exit(), 0)


if __name__ == "__main__":
    main()
