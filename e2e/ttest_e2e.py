"""ttest in a real terminal of 80x25: its title screen, and a printed run of the first test
typed at the keyboard, on the screen and on the printer."""

import unittest

from korvo_e2e import ProgramRun, main, answer

WINDOW = (7, 6, 70, 15)
QUESTION = "DO YOU WANT A PRINTOUT (Y/N)"
MENU_PROMPT = "CHOOSE HYPOTHESIS BY ENTERING A 1, 2 OR 3.  "
ANOTHER_RUN = "DO YOU WANT ANOTHER RUN, (Y/N): "


class TtestEndToEnd(unittest.TestCase):
    def test_one_mean_typed_at_the_keyboard_and_printed(self):
        with ProgramRun() as run:
            rows = run.wait_for_settled(QUESTION)
            self.assertEqual(rows[2], " ║" + " " * 24 + "Veltra Scientific Co. t-Test" + " " * 24 + "║")
            self.assertEqual(rows[4], " ║   ┌" + "─" * 68 + "┐   ║")
            self.assertEqual(rows[15], " ║   └" + "─" * 68 + "┘   ║")
            self.assertEqual(rows[18], " ║    A significance value of .05 or less is generally accepted as an         ║")
            self.assertEqual(run.cursor(), (7 + len(QUESTION), 7))

            run.enter("y")
            answer(run, MENU_PROMPT, "1")
            answer(run, "DO YOU WANT TO READ DATA FROM AN EXISTING FILE (Y/N)", "n")
            answer(run, "FIRST SAMPLE SIZE = ", "5")
            for item in range(1, 6):
                answer(run, f"ITEM{item} = ", str(item))
            rows = run.wait_for("POPULATION MEAN = ")
            self.assertEqual(run.region(*WINDOW, rows=rows)[:8], [
                "DO YOU WANT TO READ DATA FROM AN EXISTING FILE (Y/N)n",
                "FIRST SAMPLE SIZE = 5",
                "ITEM1 = 1", "ITEM2 = 2", "ITEM3 = 3", "ITEM4 = 4", "ITEM5 = 5",
                "MEAN SAMPLE 1 =    3.00000",
            ])
            run.enter("1")

            # t = (3 - 1) * sqrt(5 / 2.5) = 2.828427 with 4 degrees of freedom; F = 8 with 1
            # and 4 gives 0.25 / P^4 with P = 1.800335.
            rows = run.wait_for(ANOTHER_RUN)
            self.assertEqual(run.region(*WINDOW, rows=rows), [
                "T-VALUE =    2.82843",
                "DEGREES OF FREEDOM =    4",
                "SIGNIFICANCE = 0.023797",
                ANOTHER_RUN.rstrip(),
                "", "", "", "", "", "",
            ])
            self.assertEqual(run.cursor(), (7 + len(ANOTHER_RUN), 9))

            run.enter("n")
            self.assertEqual(run.wait_exit(), 0)
            self.assertEqual(run.printer_bytes(),
                             b"T-TEST\r\n"
                             b"TEST 1: ONE POPULATION, ONE MEAN.\r\n"
                             b"TEST 2: TWO SAMPLES.\r\n"
                             b"TEST 3: TWO CORRELATED SAMPLES.\r\n"
                             b"CHOOSE HYPOTHESIS BY ENTERING A 1, 2 OR 3.  1\r\n"
                             b"FIRST SAMPLE SIZE = 5\r\n"
                             b"ITEM1 =    1.00000\r\nITEM2 =    2.00000\r\nITEM3 =    3.00000\r\n"
                             b"ITEM4 =    4.00000\r\nITEM5 =    5.00000\r\n"
                             b"MEAN SAMPLE 1 =    3.00000\r\n"
                             b"POPULATION MEAN =    1.00000\r\n"
                             b"T-VALUE =    2.82843\r\n"
                             b"DEGREES OF FREEDOM =    4\r\n"
                             b"SIGNIFICANCE = 0.023797\r\n")


if __name__ == "__main__":
    main()
