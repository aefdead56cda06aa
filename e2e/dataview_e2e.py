"""dataview in a real terminal of 80x25: the walk-through's merged weights (the example
drive's WEIGHTS.DAT holds the same two columns) name the mistyped item on the screen and
on the printer, the plots' joints come from the line-drawing set without UTF-8, the file
stays as it was, Ctrl+C and Q at the view give the terminal back, and a file refused or
changed while it is viewed ends the program with exit code 6 and its report."""

import os
import unittest

from korvo_e2e import DATA_DIRECTORY, EXAMPLE_DRIVE, ProgramRun, main

QUESTION = "Do you want a printout? (Y/N)"
PROMPT = "Enter name of data file: "
OUTLIER = "COLUMN 1 ITEM 3 = 124.00000"
END = "Press Enter to end"


def open_weights(run, print_answer="n"):
    run.wait_for(QUESTION)
    run.enter(print_answer)
    run.wait_for(PROMPT)
    run.enter("WEIGHTS.DAT")
    return run.wait_for(END)


class DataviewEndToEnd(unittest.TestCase):
    def test_the_mistyped_weight_is_named_on_screen_and_paper(self):
        with ProgramRun() as run:
            weights = (run.data_directory / "WEIGHTS.DAT").read_bytes()
            rows = open_weights(run, "y")
            self.assertEqual(run.region(4, 3, 77, 10, rows=rows), [
                "DATA FILE WEIGHTS.DAT, COLUMNS 1 TO 2 OF 2",
                "COLUMN ITEMS         MEAN      STD DEV  LOWER FENCE  UPPER FENCE",
                "     1     5     34.60000     49.97624     11.90000     12.70000",
                "     2     3     11.90000     0.100000     11.70000     12.10000",
                "COLUMN        LEAST LOWER FOURTH       MEDIAN UPPER FOURTH     GREATEST",
                "     1     12.10000     12.20000     12.30000     12.40000    124.00000",
                "     2     11.80000     11.85000     11.90000     11.95000     12.00000",
                "",
            ])
            self.assertEqual(run.text(rows, 12, 4, 74).rstrip(), "     1  │" + " " * 63 + "*")
            self.assertEqual(run.text(rows, 21, 4, 74).rstrip(), OUTLIER)
            run.enter()
            self.assertEqual(run.wait_exit(), 0)
            printed = run.printer_bytes().decode("ascii").split("\r\n")
            self.assertEqual(printed[0], "DATA FILE VIEW")
            self.assertEqual(printed[10], "     1  |" + " " * 63 + "*")
            self.assertIn(OUTLIER, printed)
            self.assertEqual((run.data_directory / "WEIGHTS.DAT").read_bytes(), weights)
            self.assertEqual(sorted(p.name for p in run.data_directory.iterdir()),
                             sorted(p.name for p in (EXAMPLE_DRIVE / DATA_DIRECTORY).iterdir()))

    def test_the_plots_joints_come_from_the_line_drawing_set_without_utf8(self):
        with ProgramRun(locale="C") as run:
            open_weights(run)
            cells = run.cells()
            # Column 1's box shrunk to a cell: its median's top, side and bottom.
            self.assertTrue(all(cells[row][11].line_drawing for row in (10, 11, 12)))
            self.assertEqual([cells[row][11].character for row in (10, 11, 12)], ["w", "x", "v"])
            run.enter()
            self.assertEqual(run.wait_exit(), 0)

    def test_ctrl_c_at_the_view_gives_the_terminal_back(self):
        with ProgramRun() as run:
            open_weights(run)
            run.press("C-c")
            self.assertEqual(run.wait_exit(), 255)
            self.assertTrue(run.terminal_modes_restored())

    def test_q_at_the_page_wait_ends_the_view_unechoed(self):
        with ProgramRun() as run:
            rows = open_weights(run)
            self.assertEqual(run.text(rows, 24, 4, 74).rstrip(), "PAGE 1 OF 1  " + END)
            run.type("q")
            self.assertEqual(run.wait_exit(), 0)
            self.assertTrue(run.terminal_modes_restored())

    def test_a_refused_file_ends_with_exit_code_6_and_its_report(self):
        with ProgramRun() as run:
            (run.data_directory / "WIDE.DAT").write_bytes(data_lines([4, 501]))
            run.wait_for(QUESTION)
            run.enter("n")
            run.wait_for(PROMPT)
            run.enter("WIDE.DAT")
            run.wait_for(END)
            run.enter()
            self.assertEqual(run.wait_exit(), 6)
            run.wait_for("Data file refused: DATA FILE WIDE.DAT: MORE THAN 500 COLUMNS, NO VIEW")

    def test_a_file_rewritten_between_pages_ends_the_view_with_exit_code_6(self):
        with ProgramRun() as run:
            path = run.data_directory / "FOUR.DAT"
            four = [4, 4, 3, 3, 3, 5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 50]
            path.write_bytes(data_lines(four))
            run.wait_for(QUESTION)
            run.enter("n")
            run.wait_for(PROMPT)
            run.enter("FOUR.DAT")
            run.wait_for("PAGE 1 OF 2")
            path.write_bytes(data_lines(four[:-1] + [99]))
            os.utime(path, ns=(path.stat().st_atime_ns, path.stat().st_mtime_ns + 2_000_000_000))
            run.press("Space")
            run.wait_for("DATA FILE FOUR.DAT HAS CHANGED SINCE IT WAS READ, VIEW ENDED")
            run.enter()
            self.assertEqual(run.wait_exit(), 6)


def data_lines(values):
    """A data file's lines in the data form, as the programs write them."""
    return b"".join(b"% .10E\r\n" % value for value in values)


if __name__ == "__main__":
    main()
