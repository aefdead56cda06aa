"""anova in a real terminal of 80x25: a printed run on the example drive's ANOVA.DAT, its
results as the terminal shows them with the yellow closing prompt, the exit code and the
printer file; a run ended early by an invalid number or Ctrl+C, whose printer file holds every
line it echoed. The screens and the printout line by line are the unit tests'."""

import unittest

from korvo_e2e import ProgramRun, main

RESULTS_WINDOW = (9, 6, 73, 17)
BLUE = 4
LIGHT_GRAY = 7
WHITE = 15
YELLOW = 11  # the PC's yellow is the bright brown, on a terminal of 16 colours
CLOSING = "Press Enter to Continue...."

TABLE = [
    "SOURCE OF VARIATION     DF    SUM OF SQUARES     MEAN SQUARE",
    "BETWEEN GROUPS           1      21.0000            21.0000",
    "WITHIN GROUPS            5       7.0000             1.4000",
    "TOTAL                    6      28.0000",
    "F = 15.000000",
    "SIGNIFICANCE = 0.012206",
]


def read_the_example_file_printed(run, name="ANOVA.DAT"):
    run.wait_for("Do you want a printout (Y/N)")
    run.enter("y")
    run.wait_for("Do you wish to read from a data file ?")
    run.enter("y")
    run.wait_for("Enter name of data file: ")
    run.enter(name)


def window_lines(rows):
    """The dialogue window's written lines, top to bottom, from the program's last screen.
    The pane may have scrolled by the shell's lines below it, so the window is found by its
    left border, not by its row."""
    left, right = 6, 43
    return [line for line in (rows[number][left - 1:right].rstrip() for number in range(len(rows))
                              if rows[number][left - 2:left - 1] == "│") if line]


def paper_lines(paper):
    return paper.decode().split("\r\n")[:-1]


class AnovaEndToEnd(unittest.TestCase):
    def test_the_example_file_printed(self):
        with ProgramRun() as run:
            read_the_example_file_printed(run)

            # Columns 1, 2, 3 and 4, 5, 6, 7: F = 21 / 1.4 with 1 and 5 degrees of freedom.
            rows = run.wait_for(CLOSING)
            self.assertEqual(run.region(*RESULTS_WINDOW, rows=rows), TABLE + [CLOSING, "", "", "", "", ""])
            self.assertEqual(run.cursor(), (9 + len(CLOSING), 12))

            cells = run.cells()
            frame, table, closing = cells[0][2], cells[5][8], cells[11][8]
            self.assertEqual((frame.character, frame.foreground, frame.background), ("╔", LIGHT_GRAY, BLUE))
            self.assertEqual((table.character, table.foreground, table.background), ("S", WHITE, BLUE))
            self.assertEqual((closing.character, closing.foreground, closing.background), ("P", YELLOW, BLUE))

            run.enter("")
            self.assertEqual(run.wait_exit(), 0)
            # The unit tests pin every line of the printout; here, that it reached the file
            # whole, from the heading to the significance, each line ended by CR LF.
            paper = run.printer_bytes()
            self.assertTrue(paper.startswith(b"ONE WAY ANALYSIS OF VARIANCE\r\nENTER NAME OF DATA FILE: ANOVA.DAT\r\n"))
            self.assertTrue(paper.endswith(b"".join(line.encode() + b"\r\n" for line in TABLE)))
            self.assertEqual(paper.count(b"\r\n"), paper.count(b"\n"))


    def test_the_exact_significance_on_request(self):
        # F(1, 5) = 15 is t(5)^2 = 15: a two-sided tail of Student's t with 5 degrees of
        # freedom, 1 - (2/pi)(theta + sin theta cos theta (1 + 2/3 cos^2 theta)), theta = atan(t / sqrt 5).
        with ProgramRun(environment={"KORVO_SIGNIFICANCE": "exact"}) as run:
            read_the_example_file_printed(run)
            rows = run.wait_for(CLOSING)
            self.assertEqual(run.region(*RESULTS_WINDOW, rows=rows)[:6], TABLE[:5] + ["SIGNIFICANCE = 0.011725"])
            run.enter("")
            self.assertEqual(run.wait_exit(), 0)
            paper = run.printer_bytes()
            self.assertTrue(paper.startswith(b"ONE WAY ANALYSIS OF VARIANCE\r\n"
                                             b"SIGNIFICANCES ARE EXACT (KORVO_SIGNIFICANCE=exact)\r\n"), paper)
            self.assertTrue(paper.endswith(b"SIGNIFICANCE = 0.011725\r\n"), paper)

    def test_a_significance_setting_it_does_not_know_ends_it_before_it_starts(self):
        with ProgramRun(environment={"KORVO_SIGNIFICANCE": "approx"}) as run:
            self.assertEqual(run.wait_exit(), 2)
            self.assertEqual(run.printer_bytes(), b"")


class PrintoutOfAnEarlyEnd(unittest.TestCase):
    """Lines printed since the last key wait are gathered, not yet handed over, when a run
    ends by a failure or Ctrl+C: they still reach the printer file, up to the last line the
    screen shows. The program's last screen is kept in the pane (no alternate screen) to
    be compared with the paper."""

    def printed_run(self):
        run = ProgramRun()
        run.tmux("set-option", "-w", "-t", "korvo", "alternate-screen", "off")
        return run

    def test_an_invalid_number_in_the_file(self):
        with self.printed_run() as run:
            (run.data_directory / "BAD.DAT").write_bytes(b"3\r\n2\r\n3\r\n3\r\n1\r\n2\r\n3\r\n4\r\nx\r\n6\r\n")
            read_the_example_file_printed(run, "BAD.DAT")
            self.assertEqual(run.wait_exit(), 3)
            # The name as typed is printed in the printout's own words; every line below it
            # is printed as shown.
            prompt, *echoed = window_lines(run.rows())
            self.assertEqual(prompt, "Enter name of data file: BAD.DAT")
            self.assertEqual(echoed[-2:], ["COLUMN 2", "ITEM 1 =    4.00000"])
            paper = paper_lines(run.printer_bytes())
            self.assertEqual(paper, ["ONE WAY ANALYSIS OF VARIANCE", "ENTER NAME OF DATA FILE: BAD.DAT"] + echoed)

    def test_ctrl_c_while_a_long_file_is_echoed(self):
        # Far more than one hand-over of printer lines, and far more items than are echoed
        # before the Ctrl+C arrives.
        columns, items = 100, 32767
        long_file = b"4\r\n%d\r\n" % columns + b"%d\r\n" % items * columns + b"1\r\n" * (columns * items)
        with self.printed_run() as run:
            (run.data_directory / "LONG.DAT").write_bytes(long_file)
            read_the_example_file_printed(run, "LONG.DAT")
            run.wait_reading(run.data_directory / "LONG.DAT")
            run.press("C-c")
            self.assertEqual(run.wait_exit(), 255)
            shown = window_lines(run.rows())
            self.assertEqual(shown[-1], "^C")
            echoed = shown[:-1]
            paper = paper_lines(run.printer_bytes())
            self.assertFalse(any(line.startswith("SIGNIFICANCE") for line in paper), "ended after the echo")
            self.assertGreater(len(paper), len(echoed))
            self.assertEqual(paper[-len(echoed):], echoed)


if __name__ == "__main__":
    main()
