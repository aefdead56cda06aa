"""The built programs with a pipe on their standard input: the dialogue as a plain
transcript on the standard output, the printer file and the data files as in a terminal, a
refusal and its re-ask, the end of the input before the dialogue's end (exit code 8),
Ctrl+C (255), and a reader of the output that stops reading (SIGPIPE). No terminal is
involved: each run is a plain subprocess.

    python3 transcript_e2e.py <folder of the built programs> [unittest options]
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

from korvo_e2e import data_lines

REPOSITORY = Path(__file__).resolve().parent.parent
EXAMPLE_DRIVE = REPOSITORY / "examples" / "drive"
TIMEOUT = 10.0

_programs = {"folder": None}

INPUT_ENDED = b"Standard input ended before the dialogue did\n"


def lines(*texts):
    """The transcript of these lines, each ended by LF."""
    return "".join(text + "\n" for text in texts).encode()


class Drive:
    """A fresh copy of the example drive and a printer file, in a folder of their own."""

    def __init__(self):
        self.directory = Path(tempfile.mkdtemp(prefix="korvo-transcript-"))
        self.drive = self.directory / "drive"
        shutil.copytree(EXAMPLE_DRIVE, self.drive)
        self.printer = self.directory / "LPT1.txt"
        # No TERM: a transcript needs none.
        self.environment = {
            "PATH": "/usr/local/bin:/usr/bin:/bin",
            "HOME": str(self.directory),
            "LC_ALL": "C.UTF-8",
            "KORVO_DRIVE": str(self.drive),
            "KORVO_PRINTER": str(self.printer),
        }

    def close(self):
        shutil.rmtree(self.directory, ignore_errors=True)

    def data_file(self, name):
        return self.drive / "KORVO" / "DATA1" / name

    def printer_bytes(self):
        return self.printer.read_bytes() if self.printer.exists() else b""

    def command(self, program):
        return [str(Path(_programs["folder"]) / program)]

    def run(self, program, answers):
        """Runs the program with the answers piped to it, to its end."""
        return subprocess.run(self.command(program), input=answers.encode(), capture_output=True,
                              env=self.environment, timeout=TIMEOUT, check=False)

    def start(self, program):
        return subprocess.Popen(self.command(program), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, env=self.environment)


def read_until(process, text):
    """What the program has written up to the given text, which it writes before it waits."""
    written = b""
    deadline = time.monotonic() + TIMEOUT
    while not written.endswith(text):
        if time.monotonic() > deadline:
            raise AssertionError(f"no {text!r} in {written!r}")
        chunk = os.read(process.stdout.fileno(), 4096)
        if not chunk:
            raise AssertionError(f"the output ended before {text!r}: {written!r}")
        written += chunk
    return written


def interrupt(process):
    """Ctrl+C from outside while the program waits for a line; the rest of its output and
    its exit code."""
    process.send_signal(signal.SIGINT)
    # The input stays open until the program has ended, so that it cannot end first.
    code = process.wait(timeout=TIMEOUT)
    rest, errors = process.communicate(timeout=TIMEOUT)
    return rest, errors, code


class TranscriptTestCase(unittest.TestCase):
    def setUp(self):
        self.drive = Drive()
        self.addCleanup(self.drive.close)


NORMPROB_EXAMPLE = [
    "Enter mean value 12.1",
    "",
    "Enter Standard Deviation .063",
    "",
    "Enter X 12",
    "",
    "SIGNIFICANCE = 0.056220",
    "",
]


class NormprobTranscript(TranscriptTestCase):
    def test_the_example_of_the_help_box(self):
        for line_end in ("\n", "\r\n"):
            run = self.drive.run("normprob", line_end.join(["n", "12.1", ".063", "12", "n"]) + line_end)
            self.assertEqual(run.returncode, 0)
            self.assertEqual(run.stderr, b"")
            self.assertEqual(run.stdout, lines(
                "Do you want a printed",
                "report? (Y/N)n",
                "",
                *NORMPROB_EXAMPLE,
                "Do you want another run, (Y/N): n"), repr(line_end))
        self.assertEqual(self.drive.printer_bytes(), b"")

    def test_the_printed_report_and_a_second_run(self):
        run = self.drive.run("normprob", "y\n12.1\n.063\n12\ny\nn\n1\n2\n1\nn\n")
        self.assertEqual(run.returncode, 0)
        self.assertEqual(run.stdout, lines(
            "Do you want a printed",
            "report? (Y/N)y",
            "",
            "",
            "",
            *NORMPROB_EXAMPLE,
            "Do you want another run, (Y/N): y",
            "Do you want a printed",
            "report? (Y/N)n",
            "",
            "Enter mean value 1",
            "",
            "Enter Standard Deviation 2",
            "",
            "Enter X 1",
            "",
            "SIGNIFICANCE = 0.500000",
            "",
            "Do you want another run, (Y/N): n"))
        self.assertEqual(self.drive.printer_bytes(),
                         b"NORMAL DISTRIBUTION\r\n"
                         b"Z = ?   -1.587\r\n"
                         b"Mean =   12.100\r\n"
                         b"Standard Deviation =    0.063\r\n"
                         b" X =   12.000\r\n"
                         b"SIGNIFICANCE = 0.056220\r\n")

    def test_refusals_and_their_re_asks(self):
        run = self.drive.run("normprob", "n\n12,1\n12.1\n.063\n12\nmaybe\n\nn\n")
        self.assertEqual(run.returncode, 0)
        self.assertEqual(run.stdout, lines(
            "Do you want a printed",
            "report? (Y/N)n",
            "",
            "Enter mean value 12,1",
            "That was not a valid real number, re-enter",
            "",
            *NORMPROB_EXAMPLE,
            "Do you want another run, (Y/N): maybe",
            "TYPE Y FOR YES, OR N FOR NO: ",
            "TYPE Y FOR YES, OR N FOR NO: n"))

    def test_input_that_ends_early_ends_with_code_8_and_the_report(self):
        run = self.drive.run("normprob", "y\n12.1\n")
        self.assertEqual(run.returncode, 8)
        self.assertEqual(run.stderr, INPUT_ENDED)
        self.assertEqual(run.stdout, lines(
            "Do you want a printed",
            "report? (Y/N)y",
            "",
            "",
            "",
            "Enter mean value 12.1",
            "",
            "Enter Standard Deviation "))
        self.assertEqual(self.drive.printer_bytes(), b"NORMAL DISTRIBUTION\r\n")

    def test_an_empty_input_ends_at_the_first_question(self):
        run = self.drive.run("normprob", "")
        self.assertEqual((run.returncode, run.stderr), (8, INPUT_ENDED))
        self.assertEqual(run.stdout, lines("Do you want a printed", "report? (Y/N)"))

    def test_ctrl_c_while_a_line_is_awaited_ends_with_255(self):
        process = self.drive.start("normprob")
        process.stdin.write(b"n\n")
        process.stdin.flush()
        written = read_until(process, b"Enter mean value ")
        rest, errors, code = interrupt(process)
        self.assertEqual(code, 255)
        self.assertEqual(errors, b"")
        self.assertEqual(written + rest, lines("Do you want a printed", "report? (Y/N)n", "", "Enter mean value ^C"))


class FtestTranscript(TranscriptTestCase):
    def test_two_samples_from_a_file_after_a_name_that_does_not_open(self):
        run = self.drive.run("ftest", "y\ny\nNOPE.DAT\n\nTWOCOL.DAT\nn\n")
        self.assertEqual(run.returncode, 0)
        self.assertEqual(run.stderr, b"")
        self.assertEqual(run.stdout, lines(
            "",
            "DO YOU WANT A PRINTOUT (Y/N)y",
            "DO YOU WANT TO READ FROM AN EXISTING DATA FILE? (Y/N)y",
            "ENTER DATA FILE NAME: NOPE.DAT",
            "",
            "Can not find file NOPE.DAT",
            "Press enter to continue...",
            "",
            "ENTER DATA FILE NAME: TWOCOL.DAT",
            "NUMBER OF ITEMS IN COLUMN # 1 = 5",
            "NUMBER OF ITEMS IN COLUMN # 2 = 4",
            "ITEM1 =    2.00000",
            "ITEM2 =    4.00000",
            "ITEM3 =    6.00000",
            "ITEM4 =    8.00000",
            "ITEM5 =   10.00000",
            "SECOND SAMPLE",
            "ITEM1 =    1.00000",
            "ITEM2 =    2.00000",
            "ITEM3 =    3.00000",
            "ITEM4 =    4.00000",
            "F =    6.00",
            "SIGNIFICANCE = 0.0869",
            "DO YOU WANT ANOTHER RUN, (Y/N): n"))
        self.assertEqual(self.drive.printer_bytes(), data_lines(
            "F-TEST",
            "ENTER FILE NAME TO CALL THE DATA: NOPE.DAT",
            "ENTER FILE NAME TO CALL THE DATA: TWOCOL.DAT",
            "NUMBER OF ITEMS IN COLUMN # 1 = 5",
            "NUMBER OF ITEMS IN COLUMN # 2 = 4",
            "ITEM1 =    2.00000",
            "ITEM2 =    4.00000",
            "ITEM3 =    6.00000",
            "ITEM4 =    8.00000",
            "ITEM5 =   10.00000",
            "SECOND SAMPLE",
            "ITEM1 =    1.00000",
            "ITEM2 =    2.00000",
            "ITEM3 =    3.00000",
            "ITEM4 =    4.00000",
            "F =    6.00000",
            "SIGNIFICANCE = 0.0869"))

    def test_input_that_ends_at_the_press_enter_wait_ends_with_code_8(self):
        run = self.drive.run("ftest", "n\ny\nNOPE.DAT\n")
        self.assertEqual((run.returncode, run.stderr), (8, INPUT_ENDED))
        self.assertTrue(run.stdout.endswith(lines("Can not find file NOPE.DAT", "Press enter to continue...")),
                        run.stdout)


WEIGHTS_HEADER = (" 3.0000000000E+00", " 2.0000000000E+00", " 5.0000000000E+00", " 3.0000000000E+00")
DATAFIX_NAMES = "WEIGHTS.DAT\nFIXED.DAT\n"
DATAFIX_COUNTS = [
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
    "Number of items to correct in column # 2 = 0",
    "Column 1",
    "NUMBER OF ITEM TO BE CORRECTED = 3",
]


class DatafixTranscript(TranscriptTestCase):
    def test_a_printed_correction_after_two_refused_names(self):
        run = self.drive.run("datafix", "y\nWEIGHTS.DAT\nweights.dat\na/b\nFIXED.DAT\n1\n0\n3\n12.4\n")
        self.assertEqual(run.returncode, 0)
        self.assertEqual(run.stderr, b"")
        self.assertEqual(run.stdout, lines(
            "",
            "Do you want a printed report? (Y/N)y",
            "",
            "Enter the name of the file to be corrected ",
            ": WEIGHTS.DAT",
            "",
            "Enter the name to assign to the new data file: weights.dat",
            "That file is being read; choose another name",
            "Enter the name to assign to the new data file: a/b",
            "Not a valid file name",
            "Enter the name to assign to the new data file: FIXED.DAT",
            *DATAFIX_COUNTS,
            "Corrected item value = 12.4",
            "Column 2"))
        self.assertEqual(self.drive.data_file("FIXED.DAT").read_bytes(), data_lines(
            *WEIGHTS_HEADER,
            " 1.2100000000E+01", " 1.2400000000E+01", " 1.2400000000E+01", " 1.2300000000E+01",
            " 1.2200000000E+01",
            " 1.1800000000E+01", " 1.1900000000E+01", " 1.2000000000E+01"))
        self.assertEqual(self.drive.printer_bytes(), data_lines(
            "Veltra Data Correction Module",
            "Enter the name of the file to be corrected: WEIGHTS.DAT",
            "Enter the file name to assign to the NEW corrected data: FIXED.DAT",
            "NUMBER OF COLUMNS =  2",
            "Number of items in column #1 =     5",
            "Number of items to correct in column # 1 = 1",
            "Number of items in column #2 =     3",
            "Number of items to correct in column # 2 = 0",
            "Column 1",
            "Number of item to be corrected = 3",
            "CORRECTED ITEM =   12.40000",
            "Column 2"))

    def test_the_order_failure_reads_in_logical_lines_and_removes_the_new_file(self):
        run = self.drive.run("datafix", "n\n" + DATAFIX_NAMES + "2\n0\n4\n12.3\n2\n\n")
        self.assertEqual(run.returncode, 7)
        self.assertEqual(run.stderr, b"Items named out of order, the new file was removed\n")
        # The screen wraps the first line at the window's edge, inside a word.
        self.assertTrue(run.stdout.endswith(lines(
            "NUMBER OF ITEM TO BE CORRECTED = 2",
            "YOU HAVE TRIED TO CORRECT AN EARLIER ITEM AFTER CORRECTING A LATER",
            "ONE.  I AM CLOSING THE FILE AND YOU WILL HAVE TO START AGAIN.",
            "",
            "Press enter to continue....")), run.stdout)
        self.assertFalse(self.drive.data_file("FIXED.DAT").exists())

    def test_input_that_ends_early_leaves_no_new_file_as_ctrl_c_does(self):
        answers = "n\n" + DATAFIX_NAMES + "1\n0\n3\n"
        run = self.drive.run("datafix", answers)
        self.assertEqual((run.returncode, run.stderr), (8, INPUT_ENDED))
        self.assertTrue(run.stdout.endswith(lines(*DATAFIX_COUNTS, "Corrected item value = ")), run.stdout)
        self.assertFalse(self.drive.data_file("FIXED.DAT").exists())
        self.assertEqual([path.name for path in self.drive.data_file("FIXED.DAT").parent.iterdir()
                          if path.name.startswith(".")], [])

        interrupted = Drive()
        self.addCleanup(interrupted.close)
        process = interrupted.start("datafix")
        process.stdin.write(answers.encode())
        process.stdin.flush()
        read_until(process, b"Corrected item value = ")
        _, _, code = interrupt(process)
        self.assertEqual(code, 255)
        self.assertFalse(interrupted.data_file("FIXED.DAT").exists())


def close_output_then_answer(process, answers):
    """The reader of the transcript stops reading, as `| head` does; then the answers come."""
    process.stdout.close()
    try:
        process.stdin.write(answers.encode())
        process.stdin.flush()
    except BrokenPipeError:
        pass
    code = process.wait(timeout=TIMEOUT)
    return code, process.stderr.read()


class ClosedOutputPipe(TranscriptTestCase):
    def test_normprob_ends_quietly_by_the_broken_pipes_signal(self):
        process = self.drive.start("normprob")
        read_until(process, b"report? (Y/N)")
        code, errors = close_output_then_answer(process, "n\n12.1\n.063\n12\nn\n")
        process.stdin.close()
        self.assertEqual((code, errors), (-signal.SIGPIPE, b""))

    def test_datafix_leaves_the_new_file_as_the_input_ending_there_does(self):
        # The answer typed after the pipe is closed is not taken: its echo is the first
        # write that finds the pipe closed.
        run = self.drive.run("datafix", "n\n" + DATAFIX_NAMES + "1\n0\n")
        self.assertEqual(run.returncode, 8)
        self.assertFalse(self.drive.data_file("FIXED.DAT").exists(), "an early end leaves no new file")

        closed = Drive()
        self.addCleanup(closed.close)
        process = closed.start("datafix")
        process.stdin.write(("n\n" + DATAFIX_NAMES + "1\n0\n").encode())
        process.stdin.flush()
        read_until(process, b"NUMBER OF ITEM TO BE CORRECTED = ")
        code, errors = close_output_then_answer(process, "3\n12.4\n")
        process.stdin.close()
        self.assertEqual((code, errors), (-signal.SIGPIPE, b""))
        self.assertEqual(sorted(p.name for p in closed.data_file("").iterdir()),
                         sorted(p.name for p in self.drive.data_file("").iterdir()))

def main():
    arguments = sys.argv[1:]
    if not arguments or arguments[0].startswith("-"):
        sys.exit(f"usage: {sys.argv[0]} FOLDER_OF_THE_PROGRAMS [unittest options]")
    _programs["folder"] = str(Path(arguments[0]).resolve())
    unittest.main(argv=[sys.argv[0]] + arguments[1:])


if __name__ == "__main__":
    main()
