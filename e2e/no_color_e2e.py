"""NO_COLOR on the real terminal, seen through normprob: set and not empty, every cell is in
the terminal's default colours and the bright texts are bold; empty, it changes nothing."""

import unittest

from korvo_e2e import ProgramRun, main

BLUE = 4  # ANSI numbering: the PC's blue, normprob's background
TITLE = "Veltra Normal Probability Generator"  # light gray, the frame's colour
QUESTION = "report? (Y/N)"  # bright white, the window's colour


def cells_of(run, text):
    """The cells of the first place on the pane that shows the text."""
    for row in run.cells():
        line = "".join(cell.character for cell in row)
        if text in line:
            start = line.index(text)
            return row[start:start + len(text)]
    raise AssertionError(f"{text!r} is not on the pane")


class NoColorEndToEnd(unittest.TestCase):
    def test_no_color_draws_in_the_terminals_own_colors(self):
        # A terminal of 256 colours and one of 8, where bold is how bright colours are shown
        # anyway.
        for term in ("xterm-256color", "screen"):
            with self.subTest(term=term), ProgramRun(term=term, environment={"NO_COLOR": "1"}) as run:
                run.wait_for(QUESTION)
                cells = [cell for row in run.cells() for cell in row]
                self.assertEqual({(cell.foreground, cell.background) for cell in cells}, {(None, None)})
                self.assertEqual({cell.bold for cell in cells_of(run, TITLE)}, {False})
                self.assertEqual({cell.bold for cell in cells_of(run, QUESTION)}, {True})
                run.enter("n")
                run.wait_for("Enter mean value ")
                self.assertEqual({cell.bold for cell in cells_of(run, "Enter mean value")}, {True})
                run.press("C-c")
                self.assertEqual(run.wait_exit(), 255)

    def test_an_empty_no_color_keeps_the_colors(self):
        with ProgramRun(environment={"NO_COLOR": ""}) as run:
            run.wait_for(QUESTION)
            self.assertEqual({cell.background for cell in cells_of(run, TITLE)}, {BLUE})
            self.assertEqual({(cell.foreground, cell.bold) for cell in cells_of(run, QUESTION)}, {(15, False)})
            run.press("C-c")
            self.assertEqual(run.wait_exit(), 255)


if __name__ == "__main__":
    main()
