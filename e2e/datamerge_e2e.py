"""datamerge in a real terminal of 80x25: its title screen in the terminal's own colours,
the merge of two example files into a new file, checked byte for byte with the printout,
and Ctrl+C in the middle of the dialogue."""

import unittest
from pathlib import Path

from korvo_e2e import STARTED, EXITED, ProgramRun, main, answer, data_lines

WINDOW = (4, 4, 75, 15)
QUESTION = "Do you want a printout? (Y/N)"
FINAL_PROMPT = "Enter the name to assign to the FINAL file: "
NUMBER_PROMPT = "Number of single column files to merge (UP TO 10) = "
BLUE = 4


class DatamergeEndToEnd(unittest.TestCase):
    def test_two_example_files_merged_into_a_new_file(self):
        with ProgramRun() as run:
            data = run.drive / "KORVO" / "DATA1"
            sources = {name: (data / name).read_bytes() for name in ("GROUP1.DAT", "GROUP2.DAT")}
            rows = run.wait_for_settled(QUESTION)
            self.assertEqual(rows[0], " ╔" + "═" * 76 + "╗")
            self.assertEqual(rows[1], " ║" + " " * 18 + "Veltra Scientific Co. - Data File Merge" + " " * 19 + "║")
            self.assertEqual(rows[18], " ║  ┌" + "─" * 70 + "┐  ║")
            self.assertEqual(rows[19], " ║  │The merge facility merges files of single column data into a file of  │  ║")
            self.assertEqual(rows[20], " ║  │up to Ten columns. The original or source files remain unchanged.     │  ║")
            self.assertEqual(rows[21], " ║  └" + "─" * 70 + "┘  ║")
            self.assertEqual(rows[23], " ╚" + "═" * 76 + "╝")
            self.assertEqual(run.cursor(), (4 + len(QUESTION), 5))
            # No colour is set: the title and the dialogue are in the terminal's own colours.
            cells = run.cells()
            self.assertFalse([cell for row in cells for cell in row if cell.background == BLUE])
            for cell in (cells[1][20], cells[4][3], cells[10][40]):
                self.assertEqual((cell.foreground, cell.background), (None, None))

            run.enter("y")
            answer(run, FINAL_PROMPT, "MERGED.DAT")
            answer(run, NUMBER_PROMPT, "2")
            answer(run, "Enter the name of the source file 1 to merge: ", "GROUP1.DAT")
            answer(run, "Enter the name of the source file 2 to merge: ", "group2.dat")
            self.assertEqual(run.wait_exit(), 0)

            self.assertEqual((data / "MERGED.DAT").read_bytes(),
                             data_lines(3, 2, 5, 4, 1, 2, 3, 4, 5, 2, 4, 6, 8))
            for name, contents in sources.items():
                self.assertEqual((data / name).read_bytes(), contents, name)
            self.assertEqual(run.printer_bytes(),
                             b"Veltra data column merge\r\n"
                             b"NAME OF FINAL FILE: MERGED.DAT\r\n"
                             b"NUMBER OF COLUMNS TO MERGE (UP TO 10) = 2\r\n"
                             b"NAME OF FILE 1 TO MERGE: GROUP1.DAT\r\n"
                             b"NAME OF FILE 2 TO MERGE: group2.dat\r\n")

            # The merged file is what anova reads: the two groups 1..5 and 2, 4, 6, 8.
            with ProgramRun(str(Path(run.program).parent / "anova"), drive=run.drive) as anova:
                answer(anova, "Do you want a printout (Y/N)", "n")
                answer(anova, "(Y/N)", "y")
                answer(anova, "Enter name of data file: ", "MERGED.DAT")
                rows = anova.wait_for("Press Enter to Continue....")
                self.assertTrue(any("│F = 2.074074 " in row for row in rows), rows)
                self.assertTrue(any("│SIGNIFICANCE = 0.191375 " in row for row in rows), rows)
                anova.enter()
                self.assertEqual(anova.wait_exit(), 0)

    def test_a_number_of_sources_beyond_ten_is_asked_again_and_ctrl_c_ends_the_run(self):
        with ProgramRun() as run:
            data = run.drive / "KORVO" / "DATA1"
            answer(run, QUESTION, "n")
            answer(run, FINAL_PROMPT, "PART.DAT")
            answer(run, NUMBER_PROMPT, "11")
            rows = run.wait_for("That was not a valid integer - please re-enter")
            self.assertEqual(run.region(*WINDOW, rows=rows)[5:8], [
                NUMBER_PROMPT + "11",
                "That was not a valid integer - please re-enter",
                NUMBER_PROMPT.rstrip(),
            ])
            run.enter("3")
            answer(run, "Enter the name of the source file 1 to merge: ", "GROUP3.DAT")
            run.wait_for("Enter the name of the source file 2 to merge: ")
            run.type("GRO")
            run.press("C-c")
            self.assertEqual(run.wait_exit(), 255)
            self.assertEqual(run.rows()[:2], [STARTED, EXITED + "255"])
            # The final file's kind code and number of columns were written: nothing of it stays.
            self.assertFalse((data / "PART.DAT").exists())
            self.assertEqual([path.name for path in data.iterdir() if path.name.startswith(".")], [])


if __name__ == "__main__":
    main()
