"""datacomb in a real terminal of 80x25: its title screen, two example files of two columns
combined into a new file, checked byte for byte with the printout, and two sources whose
numbers of columns differ, which end the run without the new file and with an exit code of
its own."""

import unittest

from korvo_e2e import STARTED, EXITED, ProgramRun, main, answer, data_lines

WINDOW = (6, 6, 65, 15)
QUESTION = "Do you want a printout? (Y/N)"
FINAL_PROMPT = "Enter the file name to call the FINAL data file: "
FIRST_PROMPT = "Enter the file name of the first source data file: "
SECOND_PROMPT = "Enter the file name of the second source data file: "
REFUSED = 6


class DatacombEndToEnd(unittest.TestCase):
    def test_two_example_files_combined_column_by_column(self):
        with ProgramRun() as run:
            data = run.drive / "KORVO" / "DATA1"
            sources = {name: (data / name).read_bytes() for name in ("TWOCOL.DAT", "TWOCOLB.DAT")}
            rows = run.wait_for_settled(QUESTION)
            self.assertEqual(rows[1], " ╔" + "═" * 76 + "╗")
            self.assertEqual(rows[2], " ║" + " " * 27 + "Veltra Scientific Co." + " " * 28 + "║")
            self.assertEqual(rows[3], " ║" + " " * 24 + "Data File Combination Module" + " " * 24 + "║")
            self.assertEqual(rows[16], " ║    ┌" + "─" * 67 + "┐   ║")
            self.assertEqual(rows[17], " ║    │The Veltra Data File Combination Module will combine two data files│   ║")
            self.assertEqual(rows[20], " ║    │X in the new third file." + " " * 43 + "│   ║")
            self.assertEqual(rows[21], " ║    └" + "─" * 67 + "┘   ║")
            self.assertEqual(rows[23], " ╚" + "═" * 76 + "╝")
            self.assertEqual(run.cursor(), (6 + len(QUESTION), 7))

            run.enter("y")
            answer(run, FINAL_PROMPT, "COMBINED.DAT")
            answer(run, FIRST_PROMPT, "TWOCOL.DAT")
            rows = run.wait_for(SECOND_PROMPT)
            # The window is 60 columns wide: a longer line goes on in the row below.
            self.assertEqual(run.region(*WINDOW, rows=rows), [
                "", QUESTION + "y", "", FINAL_PROMPT + "COMBINED.DA", "T", "", FIRST_PROMPT + "TWOCOL.DA", "T", "",
                SECOND_PROMPT.rstrip(),
            ])
            run.enter("TWOCOLB.DAT")
            self.assertEqual(run.wait_exit(), 0)

            # Column i: the second source's column i, then the first source's.
            self.assertEqual((data / "COMBINED.DAT").read_bytes(),
                             data_lines(3, 2, 8, 6, 12, 14, 16, 2, 4, 6, 8, 10, 5, 6, 1, 2, 3, 4))
            for name, contents in sources.items():
                self.assertEqual((data / name).read_bytes(), contents, name)
            self.assertEqual(run.printer_bytes(),
                             b"Veltra data column combination\r\n"
                             b"Enter the file name to call the final data file: COMBINED.DAT\r\n"
                             b"Enter the file name of the first source data file: TWOCOL.DAT\r\n"
                             b"Enter the file name of the second source data file: TWOCOLB.DAT\r\n"
                             b"NUMBER OF COLUMNS =  2\r\n"
                             b"Number of items in file #1 =     3\r\n"
                             b"Number of items in second file # 1 =     5\r\n"
                             b"Number of items in file #2 =     2\r\n"
                             b"Number of items in second file # 2 =     4\r\n"
                             b"File 1\r\n"
                             b"ITEM 1 =   12.00000\r\nITEM 2 =   14.00000\r\nITEM 3 =   16.00000\r\n"
                             b"ITEM 4 =    2.00000\r\nITEM 5 =    4.00000\r\nITEM 6 =    6.00000\r\n"
                             b"ITEM 7 =    8.00000\r\nITEM 8 =   10.00000\r\n"
                             b"File 2\r\n"
                             b"ITEM 1 =    5.00000\r\nITEM 2 =    6.00000\r\n"
                             b"ITEM 3 =    1.00000\r\nITEM 4 =    2.00000\r\nITEM 5 =    3.00000\r\n"
                             b"ITEM 6 =    4.00000\r\n")

    def test_sources_of_different_numbers_of_columns_leave_no_final_file(self):
        with ProgramRun() as run:
            data = run.drive / "KORVO" / "DATA1"
            answer(run, QUESTION, "n")
            answer(run, FINAL_PROMPT, "COMBINED.DAT")
            answer(run, FIRST_PROMPT, "TWOCOL.DAT")
            answer(run, SECOND_PROMPT, "GROUP1.DAT")
            self.assertEqual(run.wait_exit(), REFUSED)
            # The report comes on the shell's screen, its 98 characters wrapped at 80.
            report = ("Source file refused, the new file was removed: "
                      "The source files have different numbers of columns")
            self.assertEqual(run.rows()[:4], [STARTED, report[:80], report[80:], EXITED + str(REFUSED)])
            self.assertFalse((data / "COMBINED.DAT").exists())


if __name__ == "__main__":
    main()
