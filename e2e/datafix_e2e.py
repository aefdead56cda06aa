"""datafix in a real terminal of 80x25: a printed correction of the example drive's
WEIGHTS.DAT checked byte for byte, the order failure that leaves no new file behind, and
Ctrl+C, which leaves the new file as far as it was written."""

import unittest

from korvo_e2e import EXITED, STARTED, ProgramRun, main, answer, data_lines

WINDOW = (5, 5, 50, 16)
QUESTION = "Do you want a printed report? (Y/N)"
ITEM_PROMPT = "NUMBER OF ITEM TO BE CORRECTED = "
VALUE_PROMPT = "Corrected item value = "


WEIGHTS_HEADER = (" 3.0000000000E+00", " 2.0000000000E+00", " 5.0000000000E+00", " 3.0000000000E+00")


def name_the_files(run, new_file, print_answer="n"):
    answer(run, QUESTION, print_answer)
    run.wait_for("Enter the name of the file to be corrected")
    answer(run, ": ", "WEIGHTS.DAT")
    answer(run, "Enter the name to assign to the new data file:", new_file)


class DatafixEndToEnd(unittest.TestCase):
    def test_a_typing_error_corrected_with_the_printout(self):
        with ProgramRun() as run:
            rows = run.wait_for_settled(QUESTION)
            self.assertEqual(rows[2], " ║" + " " * 16 + "Veltra File Update System - Data Correction" + " " * 17 + "║")
            self.assertEqual(rows[3][53:], " ┌" + "─" * 21 + "┐ ║")
            self.assertEqual(rows[10][53:], " │unchanged.           │ ║")
            self.assertEqual(rows[14][53:], " └" + "─" * 21 + "┘ ║")
            self.assertEqual(rows[20], " ║" + " " * 27 + "Veltra Scientific Co." + " " * 28 + "║")
            self.assertEqual(run.cursor(), (5 + len(QUESTION), 6))

            name_the_files(run, "FIXED.DAT", print_answer="y")
            answer(run, "Number of items to correct in column # 1 = ", "1")
            rows = run.wait_for("Number of items to correct in column # 2 = ")
            self.assertEqual(run.region(*WINDOW, rows=rows), [
                "",
                "***ALWAYS CORRECT EARLIER ITEMS IN THE FILE",
                "   BEFORE LATER ONES***",
                "",
                "NUMBER OF COLUMNS =  2",
                "",
                "Number of items in column # 1 =     5",
                "Number of items to correct in column # 1 = 1",
                "",
                "Number of items in column # 2 =     3",
                "Number of items to correct in column # 2 =",
                "",
            ])
            run.enter("0")
            answer(run, ITEM_PROMPT, "3")
            answer(run, VALUE_PROMPT, "12.4")
            self.assertEqual(run.wait_exit(), 0)

            self.assertEqual((run.drive / "KORVO" / "DATA1" / "FIXED.DAT").read_bytes(), data_lines(
                *WEIGHTS_HEADER,
                " 1.2100000000E+01", " 1.2400000000E+01", " 1.2400000000E+01", " 1.2300000000E+01",
                " 1.2200000000E+01",
                " 1.1800000000E+01", " 1.1900000000E+01", " 1.2000000000E+01"))
            self.assertEqual(run.printer_bytes(),
                             b"Veltra Data Correction Module\r\n"
                             b"Enter the name of the file to be corrected: WEIGHTS.DAT\r\n"
                             b"Enter the file name to assign to the NEW corrected data: FIXED.DAT\r\n"
                             b"NUMBER OF COLUMNS =  2\r\n"
                             b"Number of items in column #1 =     5\r\n"
                             b"Number of items to correct in column # 1 = 1\r\n"
                             b"Number of items in column #2 =     3\r\n"
                             b"Number of items to correct in column # 2 = 0\r\n"
                             b"Column 1\r\n"
                             b"Number of item to be corrected = 3\r\n"
                             b"CORRECTED ITEM =   12.40000\r\n"
                             b"Column 2\r\n")

    def test_an_earlier_item_after_a_later_one_leaves_no_new_file(self):
        with ProgramRun() as run:
            new_file = run.drive / "KORVO" / "DATA1" / "FIXED.DAT"
            name_the_files(run, "FIXED.DAT")
            answer(run, "Number of items to correct in column # 1 = ", "2")
            answer(run, "Number of items to correct in column # 2 = ", "0")
            answer(run, ITEM_PROMPT, "4")
            answer(run, VALUE_PROMPT, "12.3")
            answer(run, ITEM_PROMPT, "2")
            rows = run.wait_for("Press enter to continue....")
            self.assertEqual(run.region(*WINDOW, rows=rows), [
                ITEM_PROMPT + "2",
                "YOU HAVE TRIED TO CORRECT AN EARLIER ITEM AFTE",
                "R CORRECTING A LATER",
                "ONE.  I AM CLOSING THE FILE AND YOU WILL HAVE",
                "TO START AGAIN.",
                "",
                "Press enter to continue....",
                "", "", "", "", "",
            ])
            self.assertFalse(new_file.exists())
            run.enter()
            self.assertEqual(run.wait_exit(), 7)
            self.assertFalse(new_file.exists())
            rows = run.wait_for(EXITED)
            self.assertEqual(rows[:3], [STARTED, "Items named out of order, the new file was removed", EXITED + "7"])

    def test_ctrl_c_leaves_no_new_file(self):
        with ProgramRun() as run:
            name_the_files(run, "FIXED.DAT")
            answer(run, "Number of items to correct in column # 1 = ", "1")
            answer(run, "Number of items to correct in column # 2 = ", "0")
            answer(run, ITEM_PROMPT, "3")
            run.wait_for(VALUE_PROMPT)
            run.press("C-c")
            self.assertEqual(run.wait_exit(), 255)
            data = run.drive / "KORVO" / "DATA1"
            self.assertFalse((data / "FIXED.DAT").exists())
            self.assertEqual([path.name for path in data.iterdir() if path.name.startswith(".")], [])


if __name__ == "__main__":
    main()
