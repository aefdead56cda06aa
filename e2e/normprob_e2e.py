"""normprob in a real terminal of 80x25: its title screen, the help box's example on the
screen and on the printer, and Ctrl+C."""

import unittest

from korvo_e2e import ProgramRun, STARTED, EXITED, main, answer_example

TITLE = "Veltra Normal Probability Generator"
WINDOW = (5, 5, 38, 20)


class NormprobEndToEnd(unittest.TestCase):
    def test_title_screen_and_the_example_on_the_screen(self):
        with ProgramRun() as run:
            rows = run.wait_for_settled("report? (Y/N)")
            self.assertEqual(rows[1], " ╔" + "═" * 76 + "╗")
            self.assertEqual(rows[2], " ║" + " " * 20 + TITLE + " " * 21 + "║")
            self.assertEqual(run.text(rows, 5, 41, 39), "┌" + "─" * 36 + "┐║")
            self.assertEqual(run.text(rows, 10, 41, 39), "│ Example:" + " " * 27 + "│║")
            self.assertEqual(run.text(rows, 21, 41, 39), "└" + "─" * 36 + "┘║")
            self.assertEqual(rows[23], " ╚" + "═" * 76 + "╝")
            self.assertEqual(run.cursor(), (5 + len("report? (Y/N)"), 6))

            run.enter("n")
            answer_example(run)
            rows = run.wait_for("Do you want another run, (Y/N): ")
            self.assertEqual(run.region(*WINDOW, rows=rows), [
                "Do you want a printed",
                "report? (Y/N)n",
                "",
                "Enter mean value 12.1",
                "",
                "Enter Standard Deviation .063",
                "",
                "Enter X 12",
                "",
                "SIGNIFICANCE = 0.056220",
                "",
                "Do you want another run, (Y/N):",
                "", "", "", "",
            ])
            self.assertEqual(run.cursor(), (5 + len("Do you want another run, (Y/N): "), 16))

            run.enter("n")
            self.assertEqual(run.wait_exit(), 0)
            self.assertEqual(run.printer_bytes(), b"")

    def test_printed_report_of_the_example(self):
        with ProgramRun() as run:
            run.wait_for("report? (Y/N)")
            run.enter("y")
            answer_example(run)
            run.wait_for("SIGNIFICANCE = 0.056220")
            run.wait_for("Do you want another run, (Y/N): ")
            run.enter("N")
            self.assertEqual(run.wait_exit(), 0)
            self.assertEqual(run.printer_bytes(),
                             b"NORMAL DISTRIBUTION\r\n"
                             b"Z = ?   -1.587\r\n"
                             b"Mean =   12.100\r\n"
                             b"Standard Deviation =    0.063\r\n"
                             b" X =   12.000\r\n"
                             b"SIGNIFICANCE = 0.056220\r\n")

    def test_ctrl_c_at_a_prompt_ends_with_255_and_gives_back_the_shell_screen(self):
        with ProgramRun() as run:
            run.wait_for("report? (Y/N)")
            run.enter("n")
            run.wait_for("Enter mean value ")
            run.type("12")
            run.wait_for("Enter mean value 12")
            run.press("C-c")
            self.assertEqual(run.wait_exit(), 255)
            rows = run.wait_for(EXITED)
            self.assertFalse(run.alternate_screen())
            self.assertEqual(rows[:2], [STARTED, EXITED + "255"])
            self.assertFalse(any(TITLE in row for row in rows))


if __name__ == "__main__":
    main()
