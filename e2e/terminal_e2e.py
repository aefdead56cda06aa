"""The real terminal back end, seen through normprob: colours, line drawing, keys, the
terminal's size, and the terminal restored at every end."""

import os
import signal
import unittest

from korvo_e2e import ProgramRun, STARTED, EXITED, main

TITLE = "Veltra Normal Probability Generator"
WINDOW = (5, 5, 38, 20)
BLUE = 4  # ANSI numbering: the PC's blue is 1


def window_row(run, rows, row):
    return run.region(*WINDOW, rows=rows)[row - 1]


def wait_for_window_row(run, row, text):
    return run.wait_until(lambda rows: window_row(run, rows, row) == text,
                          f"{text!r} on row {row} of the window")


def start_run(run):
    run.wait_for("report? (Y/N)")
    run.enter("n")
    run.wait_for("Enter mean value ")


class TerminalEndToEnd(unittest.TestCase):
    def assert_shell_screen_back(self, run, code):
        self.assertEqual(run.wait_exit(), code)
        rows = run.wait_for(f"{EXITED}{code}")
        self.assertFalse(run.alternate_screen())
        self.assertEqual(rows[0], STARTED)
        self.assertFalse(any(TITLE in row for row in rows))
        self.assertTrue(run.terminal_modes_restored())

    def test_pc_colors_on_terminals_of_16_and_of_8_colors(self):
        # (TERM, the white dialogue text as the terminal shows it: colour, bold)
        cases = [("xterm-256color", 15, False), ("screen", 7, True)]
        for term, white, bold in cases:
            with self.subTest(term=term), ProgramRun(term=term) as run:
                run.wait_for("report? (Y/N)")
                cells = run.cells()
                frame, title, dialogue = cells[1][1], cells[2][22], cells[4][4]
                self.assertEqual((frame.character, frame.foreground, frame.background, frame.bold),
                                 ("╔", 7, BLUE, False))
                self.assertEqual((title.character, title.foreground, title.background, title.bold),
                                 ("V", 7, BLUE, False))
                self.assertEqual((dialogue.character, dialogue.foreground, dialogue.background, dialogue.bold),
                                 ("D", white, BLUE, bold))

    def test_box_characters_from_the_line_drawing_set_without_utf8(self):
        with ProgramRun(locale="C") as run:
            rows = run.wait_for_settled(TITLE)
            self.assertEqual(rows[1], " l" + "q" * 76 + "k")
            self.assertEqual(run.text(rows, 5, 41, 39), "l" + "q" * 36 + "kx")
            self.assertEqual(rows[23], " m" + "q" * 76 + "j")
            cells = run.cells()
            self.assertTrue(all(cell.line_drawing for cell in cells[1][1:79]))
            self.assertFalse(any(cell.line_drawing for cell in cells[2][22:57]))

    def test_editing_keys_and_both_line_ends(self):
        with ProgramRun() as run:
            start_run(run)
            run.type("12.19")
            wait_for_window_row(run, 4, "Enter mean value 12.19")
            run.press("BSpace")
            wait_for_window_row(run, 4, "Enter mean value 12.1")
            run.press("C-j")
            run.wait_for("Enter Standard Deviation ")
            run.type("5")
            wait_for_window_row(run, 6, "Enter Standard Deviation 5")
            run.press("C-h")
            wait_for_window_row(run, 6, "Enter Standard Deviation")
            run.enter(".063")
            run.wait_for("Enter X ")
            run.type("77")
            wait_for_window_row(run, 8, "Enter X 77")
            run.press("Escape")
            wait_for_window_row(run, 8, "Enter X")
            run.enter("12")
            wait_for_window_row(run, 10, "SIGNIFICANCE = 0.056220")

    def test_sigint_from_outside_is_ctrl_break(self):
        with ProgramRun() as run:
            start_run(run)
            os.kill(run.program_pid(), signal.SIGINT)
            self.assert_shell_screen_back(run, 255)

    def test_fatal_signal_restores_the_terminal_then_ends_the_program_by_it(self):
        numbers = (signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGUSR1, signal.SIGUSR2,
                   signal.SIGALRM, signal.SIGVTALRM, signal.SIGPROF, signal.SIGXCPU)
        for number in numbers:
            with self.subTest(signal=number.name), ProgramRun() as run:
                start_run(run)
                os.kill(run.program_pid(), number)
                self.assert_shell_screen_back(run, 128 + number)

    def test_a_terminal_gone_away_ends_the_program_as_unusable(self):
        with ProgramRun(hangup_ignored=True) as run:
            start_run(run)
            run.hang_up()
            self.assertEqual(run.wait_exit(), 2)

    def test_unknown_terminal_type_is_reported_with_its_exit_code(self):
        with ProgramRun(term="korvo-none") as run:
            self.assertEqual(run.wait_exit(), 2)
            screen = " ".join(run.wait_for(EXITED))
            self.assertIn("Input/output error: the terminal cannot be used", screen)
            self.assertIn('"korvo-none"', screen)

    def test_a_terminal_that_cannot_position_the_cursor_is_refused_as_unusable(self):
        with ProgramRun(term="dumb") as run:
            self.assertEqual(run.wait_exit(), 2)
            screen = " ".join(run.wait_for(EXITED))
            self.assertIn("Input/output error: the terminal cannot be used", screen)
            self.assertIn('"dumb" cannot', screen)
            self.assertFalse(any(TITLE in row for row in run.rows()))
            self.assertTrue(run.terminal_modes_restored())

    def test_small_terminal_shows_the_sizes_and_ctrl_c_still_ends_it(self):
        with ProgramRun(columns=60, rows=20) as run:
            rows = run.wait_for("60x20")
            self.assertTrue(any("80x25" in row for row in rows))
            run.press("C-c")
            self.assert_shell_screen_back(run, 255)

    def test_small_terminal_waits_until_it_grows(self):
        with ProgramRun(columns=60, rows=20) as run:
            run.wait_for("60x20")
            run.type("y")  # ignored: the question is not on the screen yet
            run.resize(80, 25)
            start_run(run)
            self.assertEqual(run.rows()[1], " ╔" + "═" * 76 + "╗")
            run.wait_for("report? (Y/N)n")

    def test_larger_terminal_keeps_the_screen_at_the_top_left_and_a_resize_redraws_it(self):
        with ProgramRun(columns=100, rows=30) as run:
            start_run(run)
            rows = run.rows()
            self.assertEqual(rows[2], " ║" + " " * 20 + TITLE + " " * 21 + "║")
            self.assertEqual(rows[23], " ╚" + "═" * 76 + "╝")
            self.assertEqual(rows[25:], [""] * 5)
            run.type("12.1")
            wait_for_window_row(run, 4, "Enter mean value 12.1")
            run.resize(70, 25)
            run.wait_for("70x25")
            run.resize(80, 25)
            rows = wait_for_window_row(run, 4, "Enter mean value 12.1")
            self.assertEqual(rows[2], " ║" + " " * 20 + TITLE + " " * 21 + "║")
            run.press("Enter")
            run.wait_for("Enter Standard Deviation ")

    def test_without_an_alternate_screen_the_last_screen_stays(self):
        # vt100: no alternate screen and no colours
        with ProgramRun(term="vt100") as run:
            start_run(run)
            run.type("12")
            run.wait_for("Enter mean value 12")
            run.press("C-c")
            self.assertEqual(run.wait_exit(), 255)
            rows = run.wait_for(EXITED)
            self.assertTrue(any(TITLE in row for row in rows))
            self.assertTrue(any("Enter mean value 12^C" in row for row in rows))
            self.assertTrue(run.terminal_modes_restored())


if __name__ == "__main__":
    main()
