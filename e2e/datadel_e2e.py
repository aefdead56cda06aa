"""datadel in a real terminal of 80x25: a printed deletion from the example drive's
WEIGHTS.DAT checked byte for byte, and the order failure on the cleared whole screen, which
leaves no new file behind."""

import unittest

from korvo_e2e import EXITED, STARTED, ProgramRun, main, answer

WINDOW = (5, 5, 50, 15)
QUESTION = "Do you want a printed report? (Y/N)"
ITEM_PROMPT = "NUMBER OF ITEM TO BE DELETED = "


def name_the_files(run, new_file, print_answer="n"):
    answer(run, QUESTION, print_answer)
    # The prompt is wider than the window and goes on on the next row.
    run.wait_for("Enter the name of the file containing the data")
    answer(run, " to be deleted: ", "WEIGHTS.DAT")
    answer(run, "Enter the name to assign to the new data file:", new_file)


class DatadelEndToEnd(unittest.TestCase):
    def test_an_item_deleted_with_the_printout(self):
        with ProgramRun() as run:
            rows = run.wait_for_settled(QUESTION)
            self.assertEqual(rows[2], " ║" + " " * 18 + "Veltra File Update System - Delete Items" + " " * 18 + "║")
            self.assertEqual(rows[3][53:], "┌" + "─" * 23 + "┐║")
            self.assertEqual(rows[11][53:], "│" + " " * 23 + "│║")
            self.assertEqual(rows[15][53:], "└" + "─" * 23 + "┘║")
            self.assertEqual(run.cursor(), (5 + len(QUESTION), 6))

            name_the_files(run, "TRIMMED.DAT", print_answer="y")
            answer(run, "Number of items to delete from column # 1 = ", "1")
            answer(run, "Number of items to delete from column # 2 = ", "0")
            rows = run.wait_for(ITEM_PROMPT)
            self.assertEqual(run.region(*WINDOW, rows=rows)[:2], ["Column 1", ITEM_PROMPT.rstrip()])
            run.enter("3")
            self.assertEqual(run.wait_exit(), 0)

            self.assertEqual((run.drive / "KORVO" / "DATA1" / "TRIMMED.DAT").read_bytes(),
                             b" 3.0000000000E+00\r\n 2.0000000000E+00\r\n 4.0000000000E+00\r\n 3.0000000000E+00\r\n"
                             b" 1.2100000000E+01\r\n 1.2400000000E+01\r\n 1.2300000000E+01\r\n 1.2200000000E+01\r\n"
                             b" 1.1800000000E+01\r\n 1.1900000000E+01\r\n 1.2000000000E+01\r\n")
            self.assertEqual(run.printer_bytes(),
                             b"Veltra data deletion system\r\n"
                             b"ENTER FILE NAME OF THE DATA: WEIGHTS.DAT\r\n"
                             b"ENTER FILE NAME TO CALL THE NEW DATA: TRIMMED.DAT\r\n"
                             b"NUMBER OF COLUMNS =     2\r\n"
                             b"NUMBER OF ITEMS IN COLUMN #1 =     4\r\n"
                             b"NUMBER OF ITEMS TO DELETE IN COLUMN # 1 = 1\r\n"
                             b"NUMBER OF ITEMS IN COLUMN #2 =     3\r\n"
                             b"NUMBER OF ITEMS TO DELETE IN COLUMN # 2 = 0\r\n"
                             b"COLUMN 1\r\n"
                             b"NUMBER OF ITEM TO BE DELETE = 3\r\n"
                             b"COLUMN 2\r\n")

    def test_an_earlier_item_after_a_later_one_clears_the_whole_screen_and_leaves_no_new_file(self):
        with ProgramRun() as run:
            new_file = run.drive / "KORVO" / "DATA1" / "TRIMMED.DAT"
            name_the_files(run, "TRIMMED.DAT")
            answer(run, "Number of items to delete from column # 1 = ", "2")
            answer(run, "Number of items to delete from column # 2 = ", "0")
            answer(run, ITEM_PROMPT, "4")
            answer(run, ITEM_PROMPT, "2")
            rows = run.wait_for("Press Enter to continue....")
            self.assertEqual(rows, [
                "YOU HAVE TRIED TO DELETE AN EARLIER ITEM AFTER DELETING A LATER",
                "ONE.  I AM CLOSING THE FILE AND YOU WILL HAVE TO START AGAIN.",
                "",
                "Press Enter to continue....",
            ] + [""] * 21)
            self.assertEqual(run.cursor(), (1 + len("Press Enter to continue...."), 4))
            self.assertFalse(new_file.exists())
            run.enter()
            self.assertEqual(run.wait_exit(), 7)
            self.assertFalse(new_file.exists())
            rows = run.wait_for(EXITED)
            self.assertEqual(rows[:3], [STARTED, "Items named out of order, the new file was removed", EXITED + "7"])


if __name__ == "__main__":
    main()
