"""The printer device in a real run, seen through normprob: a printer pipe whose reader
goes away, a printer that blocks when a signal comes, and a printer file that reaches the
limit on a file's size. Each ends the program the way its report says, never by a signal
it did not ask for, and gives the terminal back as it was."""

import os
import select
import signal
import tempfile
import threading
import time
import unittest
from pathlib import Path

from korvo_e2e import ProgramRun, EXITED, main, answer_example

HEADING = b"NORMAL DISTRIBUTION\r\n"
PRINTER_FAILED = "Input/output error: the printer failed"
RETRY = "Printer error - correct printer"


class PipeReader:
    """The reading end of a FIFO, opened at once, so that the program's printer opens at its
    start. With `until` it takes what comes until that has come, then closes."""

    def __init__(self, path, until=None):
        self.descriptor = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
        self.taken = b""
        self._thread = None
        if until is not None:
            self._thread = threading.Thread(target=self._take, args=(until,), daemon=True)
            self._thread.start()

    def _take(self, until):
        deadline = time.monotonic() + 30
        while not self.taken.endswith(until) and time.monotonic() < deadline:
            ready, _, _ = select.select([self.descriptor], [], [], 0.05)
            if ready:
                self.taken += os.read(self.descriptor, 4096)
        self.close()

    def drain(self, seconds):
        """Takes everything that comes for that long."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.descriptor], [], [], 0.05)
            if ready:
                self.taken += os.read(self.descriptor, 65536)

    def close(self):
        if self.descriptor >= 0:
            os.close(self.descriptor)
            self.descriptor = -1

    def wait_closed(self):
        self._thread.join(30)
        return not self._thread.is_alive()


def fill(path):
    """Fills a FIFO that has a reader until it takes no more: a printer that blocks, as a
    parallel printer off line does."""
    descriptor = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
    for size in (4096, 1):
        try:
            while True:
                os.write(descriptor, b"x" * size)
        except BlockingIOError:
            pass
    os.close(descriptor)


class PrinterEndToEnd(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory(prefix="korvo-printer-")
        self.addCleanup(folder.cleanup)
        self.fifo = Path(folder.name) / "LPT1"
        os.mkfifo(self.fifo)

    def printer_run(self, **options):
        return ProgramRun(environment={"KORVO_PRINTER": str(self.fifo)}, **options)

    def assert_terminal_given_back(self, run):
        self.assertTrue(run.terminal_modes_restored())
        modes = run.terminal_modes_after()
        self.assertIn("echo", modes)
        self.assertIn("icanon", modes)

    def test_a_printer_pipe_whose_reader_goes_away_after_the_heading(self):
        reader = PipeReader(self.fifo, until=HEADING)
        with self.printer_run() as run:
            run.wait_for("report? (Y/N)")
            run.enter("y")
            self.assertTrue(reader.wait_closed())
            self.assertEqual(reader.taken, HEADING)
            answer_example(run)
            # The first line after the heading meets the broken pipe.
            self.assertEqual(run.wait_exit(), 5)
            screen = " ".join(run.wait_for(EXITED + "5"))
            self.assertIn(PRINTER_FAILED, screen)
            self.assert_terminal_given_back(run)

    def test_a_printer_pipe_whose_reader_went_away_before_the_heading(self):
        # The heading is a rejected line: the retry dialogue, and the heading again once a
        # reader is back.
        went_away = PipeReader(self.fifo)
        with self.printer_run() as run:
            run.wait_for("report? (Y/N)")
            went_away.close()
            run.enter("y")
            run.wait_for(RETRY)
            back = PipeReader(self.fifo, until=HEADING)
            run.press("Enter")
            self.assertTrue(back.wait_closed())
            self.assertEqual(back.taken, HEADING)
            run.wait_for("Enter mean value ")
            run.press("C-c")
            self.assertEqual(run.wait_exit(), 255)
            self.assert_terminal_given_back(run)

    def test_a_signal_while_the_printer_blocks_ends_the_program_in_the_wait(self):
        # The heading waits up to 3 s for a printer that takes nothing. A signal during that
        # wait ends the program there, so the heading is never written, even when the
        # printer takes lines again right after the signal.
        cases = [(signal.SIGINT, 255), (signal.SIGTERM, 128 + signal.SIGTERM)]
        for number, code in cases:
            with self.subTest(signal=number.name):
                reader = PipeReader(self.fifo)
                self.addCleanup(reader.close)
                fill(self.fifo)
                with self.printer_run() as run:
                    run.wait_for("report? (Y/N)")
                    run.enter("y")
                    # The screen is not shown again before the heading is taken or given up.
                    run.wait_for("report? (Y/N)y")
                    time.sleep(0.3)
                    os.kill(run.program_pid(), number)
                    time.sleep(0.2)
                    reader.drain(seconds=0.5)
                    self.assertEqual(run.wait_exit(), code)
                    self.assertFalse(HEADING in reader.taken, "the heading was written after the signal")
                    self.assert_terminal_given_back(run)
                reader.close()

    def test_a_printer_file_past_the_file_size_limit_is_a_failed_printer(self):
        # 512 bytes allowed: the heading fits after 480, the next line does not.
        with ProgramRun(file_size_limit=1) as run:
            run.printer.write_bytes(b"x" * 480)
            run.wait_for("report? (Y/N)")
            run.enter("y")
            answer_example(run)
            self.assertEqual(run.wait_exit(), 5)
            screen = " ".join(run.wait_for(EXITED + "5"))
            self.assertIn(PRINTER_FAILED, screen)
            self.assertEqual(run.printer_bytes()[480:501], HEADING)
            self.assert_terminal_given_back(run)


if __name__ == "__main__":
    main()
