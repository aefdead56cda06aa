"""anovarep in a real terminal of 80x25: the worked example typed at the keyboard, the
table in the cleared dialogue window and the closing line."""

import unittest

from korvo_e2e import ProgramRun, main

WINDOW = (5, 5, 75, 17)
CLOSING = "Press enter to continue...."


class AnovarepEndToEnd(unittest.TestCase):
    def test_the_worked_example_from_the_keyboard(self):
        with ProgramRun() as run:
            rows = run.wait_for_settled("Do you want a printed report (Y/N) ")
            self.assertEqual(rows[1], " ║" + " " * 12 + "Veltra Scientific Co. One Way ANOVA With Repetition"
                             + " " * 13 + "║")
            self.assertEqual(rows[3], " ║ ┌" + "─" * 72 + "┐ ║")
            self.assertEqual(rows[17], " ║ └" + "─" * 72 + "┘ ║")
            run.enter("n")
            run.wait_for("Do you want disk entry? (Y/N) ")
            run.enter("n")
            for prompt, answer in [("NUMBER OF COLUMNS = ", "2"), ("NUMBER OF ITEMS IN EACH COLUMN  = ", "3")]:
                run.wait_for(prompt)
                run.enter(answer)
            for item in ["1", "2", "3", "2", "4", "6"]:
                run.enter(item)

            # Three subjects under two conditions: F = 6 / 0.5 with 1 and 2 degrees of freedom.
            rows = run.wait_for(CLOSING)
            self.assertEqual(run.region(*WINDOW, rows=rows), [
                "SOURCE OF VARIATION     DF    SUM OF SQUARES     MEAN SQUARE",
                "BETWEEN GROUPS           1         6.00               6.00",
                "WITHIN GROUPS            2         1.00               0.50",
                "WITHIN SUBJECTS          2         9.00               4.50",
                "TOTAL                    5        16.00",
                "F = 12.000000",
                "SIGNIFICANCE = 0.072697",
                "",
                CLOSING,
                "", "", "", "",
            ])
            self.assertEqual(run.cursor(), (5, 14))

            run.enter("")
            self.assertEqual(run.wait_exit(), 0)
            self.assertEqual(run.printer_bytes(), b"")


if __name__ == "__main__":
    main()
