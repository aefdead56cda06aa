"""dataview in a real terminal of 80x25: the walk-through's merged weights (the example
drive's WEIGHTS.DAT holds the same two columns) name the mistyped item on the screen and
on the printer, the plots' joints come from the line-drawing set without UTF-8, the file
stays as it was, and Ctrl+C at the view gives the terminal back."""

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
            self.assertEqual(run.region(4, 3, 77, 7, rows=rows), [
                "DATA FILE WEIGHTS.DAT, COLUMNS 1 TO 2 OF 2",
                "COLUMN ITEMS        MEAN     STD DEV       LEAST      MEDIAN    GREATEST",
                "     1     5    34.60000    49.97624    12.10000    12.30000   124.00000",
                "     2     3    11.90000     0.10000    11.80000    11.90000    12.00000",
                "",
            ])
            self.assertEqual(run.text(rows, 9, 4, 74).rstrip(), "     1  │" + " " * 63 + "*")
            self.assertEqual(run.text(rows, 17, 4, 74).rstrip(), OUTLIER)
            run.enter()
            self.assertEqual(run.wait_exit(), 0)
            printed = run.printer_bytes().decode("ascii").split("\r\n")
            self.assertEqual(printed[0], "DATA FILE VIEW")
            self.assertEqual(printed[7], "     1  |" + " " * 63 + "*")
            self.assertIn(OUTLIER, printed)
            self.assertEqual((run.data_directory / "WEIGHTS.DAT").read_bytes(), weights)
            self.assertEqual(sorted(p.name for p in run.data_directory.iterdir()),
                             sorted(p.name for p in (EXAMPLE_DRIVE / DATA_DIRECTORY).iterdir()))

    def test_the_plots_joints_come_from_the_line_drawing_set_without_utf8(self):
        with ProgramRun(locale="C") as run:
            open_weights(run)
            cells = run.cells()
            # Column 1's box shrunk to a cell: its median's top, side and bottom.
            self.assertTrue(all(cells[row][11].line_drawing for row in (7, 8, 9)))
            self.assertEqual([cells[row][11].character for row in (7, 8, 9)], ["w", "x", "v"])
            run.enter()
            self.assertEqual(run.wait_exit(), 0)

    def test_ctrl_c_at_the_view_gives_the_terminal_back(self):
        with ProgramRun() as run:
            open_weights(run)
            run.press("C-c")
            self.assertEqual(run.wait_exit(), 255)
            self.assertTrue(run.terminal_modes_restored())


if __name__ == "__main__":
    main()
