"""binprob in a real terminal of 80x25: its frame and help box, the help box's example on
the screen and on the printer, and the another-run loop with its repeat prompt."""

import unittest

from korvo_e2e import ProgramRun, main

TITLE = "Veltra Binomial Probability Generator"
WINDOW = (5, 4, 75, 14)
QUESTION = "Do you want a printed report (Y/N)"
ANOTHER_RUN = "Do you want another run, (Y/N): "
EXAMPLE_RESULT = "PROBABILITY OF 2 SUCCESSES IN 4 TRIALS = 0.153600"


def answer(run, trials, successes, probability):
    run.wait_for("Number of trails = ")
    run.enter(trials)
    run.wait_for("Exact number of successes = ")
    run.enter(successes)
    run.wait_for("Probability of success = ")
    run.enter(probability)


class BinprobEndToEnd(unittest.TestCase):
    def test_frame_help_box_and_the_example_on_the_screen(self):
        with ProgramRun() as run:
            rows = run.wait_for_settled(QUESTION)
            self.assertEqual(rows[1], "  ╔" + "═" * 74 + "╗")
            self.assertEqual(rows[2], "  ║" + " " * 18 + TITLE + " " * 19 + "║")
            self.assertEqual(rows[3], "  ║" + " " * 74 + "║")
            self.assertEqual(rows[14], "  ║ ┌" + "─" * 65 + "┐      ║")
            self.assertEqual(rows[17], "  ║ │ expected probablity of the event." + " " * 31 + "│      ║")
            self.assertEqual(rows[21], "  ║ └" + "─" * 65 + "┘      ║")
            self.assertEqual(rows[22], "  ╚" + "═" * 74 + "╝")
            # The window's first row stays empty; the question stands on its second.
            self.assertEqual(run.cursor(), (5 + len(QUESTION), 5))

            run.enter("n")
            answer(run, "4", "2", ".80")
            rows = run.wait_for_at(5, 9, EXAMPLE_RESULT)
            self.assertEqual(run.region(*WINDOW, rows=rows), [
                "",
                QUESTION + "n",
                "Number of trails = 4",
                "Exact number of successes = 2",
                "Probability of success = .80",
                EXAMPLE_RESULT,
                ANOTHER_RUN.rstrip(),
                "", "", "", "",
            ])
            self.assertEqual(run.cursor(), (5 + len(ANOTHER_RUN), 10))

            run.enter("n")
            self.assertEqual(run.wait_exit(), 0)
            self.assertEqual(run.printer_bytes(), b"")

    def test_another_run_repeats_its_prompt_below_the_answer_then_starts_in_a_cleared_window(self):
        with ProgramRun() as run:
            run.wait_for(QUESTION)
            run.enter("n")
            answer(run, "4", "2", "0.8")
            run.wait_for(ANOTHER_RUN)
            run.enter("x")
            rows = run.wait_for_at(5, 11, "Type Y for YES, or N for NO: ")
            self.assertEqual(run.text(rows, 9, 5, len(EXAMPLE_RESULT)), EXAMPLE_RESULT)
            self.assertEqual(run.text(rows, 10, 5, len(ANOTHER_RUN) + 1), ANOTHER_RUN + "x")

            run.enter("y")
            rows = run.wait_until(lambda rows: run.region(*WINDOW, rows=rows)[:3] == ["", QUESTION, ""],
                                  "the next run in the cleared window")
            run.enter("n")
            answer(run, "10", "0", "0.5")
            run.wait_for_at(5, 9, "PROBABILITY OF 0 SUCCESSES IN 10 TRIALS = 0.000977")
            run.wait_for(ANOTHER_RUN)
            run.enter("N")
            self.assertEqual(run.wait_exit(), 0)

    def test_printed_report_of_the_example(self):
        with ProgramRun() as run:
            run.wait_for(QUESTION)
            run.enter("y")
            answer(run, "4", "2", ".80")
            # Three empty lines stand between the last entry and the result line.
            run.wait_for_at(5, 12, EXAMPLE_RESULT)
            run.wait_for(ANOTHER_RUN)
            run.enter("n")
            self.assertEqual(run.wait_exit(), 0)
            self.assertEqual(run.printer_bytes(),
                             b"BINOMIAL DISTRIBUTION\r\n"
                             b"Number of trails = 4\r\n"
                             b"Exact number of successes = 2\r\n"
                             b"Probability of success =    0.800\r\n"
                             b"PROBABILITY OF 2 SUCCESSES IN 4 TRIALS = 0.153600\r\n")


if __name__ == "__main__":
    main()
