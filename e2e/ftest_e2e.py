"""ftest in a real terminal of 80x25: its title screen, a printed run on the example
drive's TWOCOL.DAT, on the screen and on the printer, and Ctrl+C or SIGTERM in the middle
of reading a huge file."""

import os
import signal
import subprocess
import unittest

from korvo_e2e import ProgramRun, EXITED, main

WINDOW = (12, 7, 68, 16)
QUESTION = "DO YOU WANT A PRINTOUT (Y/N)"
FILE_QUESTION = "DO YOU WANT TO READ FROM AN EXISTING DATA FILE? (Y/N)"
ANOTHER_RUN = "DO YOU WANT ANOTHER RUN, (Y/N): "


class FtestEndToEnd(unittest.TestCase):
    def test_two_samples_from_a_data_file_printed(self):
        with ProgramRun() as run:
            rows = run.wait_for(QUESTION)
            self.assertEqual(rows[2], " ║" + " " * 24 + "Veltra Scientific Co. F-Test" + " " * 24 + "║")
            self.assertEqual(rows[5], " ║        ┌" + "─" * 58 + "┐        ║")
            self.assertEqual(rows[16], " ║        └" + "─" * 58 + "┘        ║")
            self.assertEqual(rows[19], " ║         indicate a significant difference.".ljust(78) + "║")
            self.assertEqual(run.cursor(), (12 + len(QUESTION), 8))

            run.enter("y")
            run.wait_for(FILE_QUESTION)
            run.enter("y")
            run.wait_for("ENTER DATA FILE NAME: ")
            run.enter("TWOCOL.DAT")

            # s1^2 = 10 (2, 4, 6, 8, 10) over s2^2 = 5/3 (1, 2, 3, 4): F = 6 with 4 and 3
            # degrees of freedom, the denominator's 3 taking the small-sample correction.
            rows = run.wait_for(ANOTHER_RUN)
            self.assertEqual(run.region(*WINDOW, rows=rows), [
                "F =    6.00",
                "SIGNIFICANCE = 0.0869",
                ANOTHER_RUN.rstrip(),
                "", "", "", "", "", "", "",
            ])
            self.assertEqual(run.cursor(), (12 + len(ANOTHER_RUN), 9))

            run.enter("n")
            self.assertEqual(run.wait_exit(), 0)
            self.assertEqual(run.printer_bytes(),
                             b"F-TEST\r\n"
                             b"ENTER FILE NAME TO CALL THE DATA: TWOCOL.DAT\r\n"
                             b"NUMBER OF ITEMS IN COLUMN # 1 = 5\r\n"
                             b"NUMBER OF ITEMS IN COLUMN # 2 = 4\r\n"
                             b"ITEM1 =    2.00000\r\nITEM2 =    4.00000\r\nITEM3 =    6.00000\r\n"
                             b"ITEM4 =    8.00000\r\nITEM5 =   10.00000\r\n"
                             b"SECOND SAMPLE\r\n"
                             b"ITEM1 =    1.00000\r\nITEM2 =    2.00000\r\nITEM3 =    3.00000\r\n"
                             b"ITEM4 =    4.00000\r\n"
                             b"F =    6.00000\r\n"
                             b"SIGNIFICANCE = 0.0869\r\n")


    def test_a_signal_during_the_read_of_a_huge_file_ends_the_program_at_once(self):
        # 100 GB of NUL bytes, which are separators: without a look at the signals between
        # the chunks the read would take minutes, far beyond the wait for the exit.
        cases = [("Ctrl+C", 255), ("SIGTERM", 128 + signal.SIGTERM)]
        for interrupt, code in cases:
            # vt100 has no alternate screen: the program's last screen stays to be read.
            with self.subTest(interrupt=interrupt), ProgramRun(term="vt100") as run:
                nuls = run.data_directory / "NULS.DAT"
                subprocess.run(["truncate", "-s", "100G", str(nuls)], check=True)
                run.wait_for(QUESTION)
                run.enter("n")
                run.wait_for(FILE_QUESTION)
                run.enter("y")
                run.wait_for("ENTER DATA FILE NAME: ")
                run.enter("NULS.DAT")
                run.wait_reading(nuls)
                if interrupt == "Ctrl+C":
                    run.press("C-c")
                else:
                    os.kill(run.program_pid(), signal.SIGTERM)
                self.assertEqual(run.wait_exit(), code)
                rows = run.wait_for(EXITED + str(code))
                if interrupt == "Ctrl+C":
                    # "^C" at the start of the line after the name, in the dialogue window.
                    named = next(i for i, row in enumerate(rows) if "ENTER DATA FILE NAME: NULS.DAT" in row)
                    self.assertEqual(run.text(rows, named + 2, WINDOW[0], 3), "^C ")
                self.assertTrue(run.terminal_modes_restored())
                modes = run.terminal_modes_after()
                self.assertIn("echo", modes)
                self.assertIn("icanon", modes)


if __name__ == "__main__":
    main()
