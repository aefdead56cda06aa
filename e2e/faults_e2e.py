"""Faults in a real run, seen through datafix and normprob, each showing that nothing is
lost: a disk that fills up while the new file is written, a signal or the terminal going
away in the middle of the dialogue, a whole dialogue typed ahead in one burst, and a start
with standard error closed."""

import os
import shlex
import signal
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from korvo_e2e import EXITED, POLL, ProgramRun, built_program, main

QUESTION = "Do you want a printed report? (Y/N)"
SOURCE_PROMPT = "Enter the name of the file to be corrected \n: "
NEW_FILE_PROMPT = "Enter the name to assign to the new data file: "
COUNT_PROMPT = "Number of items to correct in column # {} = "
ITEM_PROMPT = "NUMBER OF ITEM TO BE CORRECTED = "
VALUE_PROMPT = "Corrected item value = "
FILE_OPERATION_FAILED = "Input/output error: file operation failed: writing FIXED.DAT: "

# A source of one column whose copy outgrows a small disk: 20000 items of 1.
LONG_ITEMS = 20000
LONG_SOURCE = b"1\r\n1\r\n%d\r\n" % LONG_ITEMS + b"1\r\n" * LONG_ITEMS




def contents(directory):
    return {path.name: path.read_bytes() for path in sorted(Path(directory).iterdir())}


def change_times(directory):
    return {path.name: path.stat().st_mtime_ns for path in sorted(Path(directory).iterdir())}


# The dialogue windows, as (left, top, right, bottom).
WINDOWS = {"datafix": (5, 5, 50, 16), "normprob": (5, 5, 38, 20)}


def answer_at_cursor(run, prompt, text, window=WINDOWS["datafix"]):
    """Waits until the cursor stands right after the prompt, so that the program waits for
    this answer and not for an earlier prompt of the same text, then types the answer and
    Enter."""
    wait_at_cursor(run, prompt, window)
    run.enter(text)


def wait_at_cursor(run, prompt, window=WINDOWS["datafix"]):
    """The prompt's last line may wrap in the window, so the window is read as the program
    writes it: row after row, each as wide as the window."""
    line = prompt.split("\n")[-1]
    left, top, right, bottom = window
    width = right - left + 1

    def waiting(rows):
        column, row = run.cursor()
        if not (left <= column <= right and top <= row <= bottom):
            return False
        written = "".join(run.text(rows, number, left, width) for number in range(top, row))
        return (written + run.text(rows, row, left, column - left)).endswith(line)
    return run.wait_until(waiting, f"the cursor after {line!r}")


def copy_the_long_source(run):
    answer_at_cursor(run, QUESTION, "n")
    answer_at_cursor(run, SOURCE_PROMPT, "LONG.DAT")
    answer_at_cursor(run, NEW_FILE_PROMPT, "FIXED.DAT")
    answer_at_cursor(run, COUNT_PROMPT.format(1), "0")


# The program on a data directory that is a tmpfs of its own, in a mount namespace of its
# own: what the directory holds and what $KORVO_FAULT_STAGE holds are copied onto it first,
# and everything on it is copied to $KORVO_FAULT_AFTER when the program has ended.
ON_A_SMALL_DISK = """\
set -e
data="$KORVO_DRIVE/KORVO/DATA1"
cp -a "$data/." "$KORVO_FAULT_STAGE/"
mount -t tmpfs -o size={size} korvo-small-disk "$data"
cp -a "$KORVO_FAULT_STAGE/." "$data/"
set +e
{program}
code=$?
cp -a "$data/." "$KORVO_FAULT_AFTER/"
exit $code
"""


def can_mount_a_tmpfs(where):
    probe = subprocess.run(["unshare", "--mount", "--map-root-user", "mount", "-t", "tmpfs", "-o", "size=16k",
                            "korvo-probe", str(where)], capture_output=True)
    return probe.returncode == 0


def process_gone(pid, timeout):
    deadline = time.monotonic() + timeout
    while Path(f"/proc/{pid}").exists():
        try:
            if Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0] == "Z":
                return True
        except (OSError, IndexError):
            return True
        if time.monotonic() > deadline:
            return False
        time.sleep(POLL)
    return True


class DiskFull(unittest.TestCase):
    """The copy of a long source fails part-way: the report of the failed write, exit code 4,
    and every file as it was, nothing of the new file left."""

    def assert_disk_full_report(self, run, reason):
        self.assertEqual(run.wait_exit(), 4)
        # The report may wrap at the pane's last column.
        screen = "".join(run.wait_for(EXITED + "4"))
        self.assertIn(FILE_OPERATION_FAILED + reason, screen)
        self.assertTrue(run.terminal_modes_restored())

    def test_a_file_size_limit_reached_while_the_new_file_is_written(self):
        # 20 blocks of 512 bytes, where the whole copy takes 380 KB.
        with ProgramRun(file_size_limit=20) as run:
            (run.data_directory / "LONG.DAT").write_bytes(LONG_SOURCE)
            before, times = contents(run.data_directory), change_times(run.data_directory)
            copy_the_long_source(run)
            self.assert_disk_full_report(run, "File too large")
            self.assertEqual(contents(run.data_directory), before)
            self.assertEqual(change_times(run.data_directory), times)

    def test_a_small_disk_that_fills_up_while_the_new_file_is_written(self):
        folder = Path(tempfile.mkdtemp(prefix="korvo-small-disk-"))
        self.addCleanup(subprocess.run, ["rm", "-rf", str(folder)])
        if not can_mount_a_tmpfs(folder):
            self.skipTest("no tmpfs can be mounted here (unshare --mount --map-root-user)")
        stage, after_folder = folder / "stage", folder / "after"
        stage.mkdir()
        after_folder.mkdir()
        (stage / "LONG.DAT").write_bytes(LONG_SOURCE)
        wrapper = folder / "on-a-small-disk"
        wrapper.write_text(ON_A_SMALL_DISK.format(size="128k", program=shlex.quote(built_program())))
        launcher = folder / "launch"
        launcher.write_text(f"#!/bin/sh\nexec unshare --mount --map-root-user sh {shlex.quote(str(wrapper))}\n")
        launcher.chmod(0o755)
        environment = {"KORVO_FAULT_STAGE": str(stage), "KORVO_FAULT_AFTER": str(after_folder)}
        with ProgramRun(program=str(launcher), environment=environment) as run:
            copy_the_long_source(run)
            self.assert_disk_full_report(run, "No space left on device")
            before = {**contents(run.data_directory), "LONG.DAT": LONG_SOURCE}
        self.assertEqual(contents(after_folder), before)


class EndedInTheDialogue(unittest.TestCase):
    """SIGTERM, SIGHUP or the terminal going away while datafix waits for a corrected value,
    its new file half written: the program ends at once, and no file is touched; nothing of
    the new file is left."""

    def start_a_correction(self, run):
        answer_at_cursor(run, QUESTION, "n")
        answer_at_cursor(run, SOURCE_PROMPT, "WEIGHTS.DAT")
        answer_at_cursor(run, NEW_FILE_PROMPT, "FIXED.DAT")
        answer_at_cursor(run, COUNT_PROMPT.format(1), "1")
        answer_at_cursor(run, COUNT_PROMPT.format(2), "0")
        answer_at_cursor(run, ITEM_PROMPT, "3")
        wait_at_cursor(run, VALUE_PROMPT)

    def assert_no_file_touched(self, run, before, times):
        self.assertEqual(contents(run.data_directory), before)
        self.assertEqual(change_times(run.data_directory), times)

    def test_a_terminating_signal(self):
        for number in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=number.name), ProgramRun() as run:
                before, times = contents(run.data_directory), change_times(run.data_directory)
                self.start_a_correction(run)
                os.kill(run.program_pid(), number)
                self.assertEqual(run.wait_exit(timeout=2), 128 + number)
                self.assertTrue(run.terminal_modes_restored())
                self.assert_no_file_touched(run, before, times)

    def test_the_terminal_going_away(self):
        with ProgramRun(leak_check=False) as run:
            before, times = contents(run.data_directory), change_times(run.data_directory)
            self.start_a_correction(run)
            program = run.program_pid()
            run.hang_up()
            self.assertTrue(process_gone(program, timeout=2), "the program outlived its terminal")
            self.assert_no_file_touched(run, before, times)


class TypedAhead(unittest.TestCase):
    """A whole dialogue typed in one burst, while the program is still at its first prompt,
    ends as the same keys typed one answer at a time: the same screens, the same files, the
    same paper. The answers take the detours: a wrong name, a refused entry, Backspace, Esc,
    the overwrite question, another run."""

    # (program, [(prompt, answer)]): the last answer is typed without its Enter, so that the
    # last screen can be seen before the program ends.
    DIALOGUES = [
        ("datafix", [
            (QUESTION, "y"),
            (SOURCE_PROMPT, "MISSING.DAT"),
            ("Press ENTER to try again / ctrl+break to abort", ""),
            (SOURCE_PROMPT, "WEIGHTS.DAT"),
            (NEW_FILE_PROMPT, "OLD.DAT"),
            ("File already exists overwrite ? (Y/N)", "y"),
            (COUNT_PROMPT.format(1), "x"),
            (COUNT_PROMPT.format(1), "1"),
            (COUNT_PROMPT.format(2), "9\x7f0"),
            (ITEM_PROMPT, "3"),
            (VALUE_PROMPT, "12.\x1b12.4"),
        ]),
        ("normprob", [
            ("report? (Y/N)", "y"),
            ("Enter mean value ", "12.1"),
            ("Enter Standard Deviation ", ".0x"),
            ("Enter Standard Deviation ", ".063"),
            ("Enter X ", "12"),
            ("Do you want another run, (Y/N): ", "x"),
            ("TYPE Y FOR YES, OR N FOR NO: ", "y"),
            ("report? (Y/N)", "n"),
            ("Enter mean value ", "1\x7f\x7f5"),
            ("Enter Standard Deviation ", "\x1b2"),
            ("Enter X ", "9"),
            ("Do you want another run, (Y/N): ", "n"),
        ]),
    ]

    def run_dialogue(self, program, answers, burst):
        with ProgramRun(program=built_program(program)) as run:
            (run.data_directory / "OLD.DAT").write_bytes(b"1\r\n1\r\n1\r\n7\r\n")
            *rest, (last_prompt, last_answer) = answers
            window = WINDOWS[program]
            if burst:
                wait_at_cursor(run, answers[0][0], window)
                run.type("".join(text + "\r" for _, text in rest) + last_answer)
            else:
                for prompt, text in rest:
                    answer_at_cursor(run, prompt, text, window)
                wait_at_cursor(run, last_prompt, window)
                run.type(last_answer)
            last_screen = run.wait_for_settled(last_prompt + last_answer.split("\x1b")[-1])
            run.press("Enter")
            self.assertEqual(run.wait_exit(), 0)
            return last_screen, contents(run.data_directory), run.printer_bytes()

    def test_a_burst_of_keys_gives_what_keys_typed_one_answer_at_a_time_give(self):
        for program, answers in self.DIALOGUES:
            with self.subTest(program=program):
                slowly = self.run_dialogue(program, answers, burst=False)
                at_once = self.run_dialogue(program, answers, burst=True)
                self.assertEqual(at_once[0], slowly[0])
                self.assertEqual(at_once[1], slowly[1])
                self.assertEqual(at_once[2], slowly[2])
                self.assertNotEqual(slowly[2], b"")


class StartedWithStandardErrorClosed(unittest.TestCase):
    """Started with `2>&-`, a run that ends by an invalid number writes its failure report
    nowhere a file of the run could hold it: descriptor 2 is the null device while the
    printer file and the data files are open (the first of them would take the free number
    otherwise), and they stay as the run left them."""

    def test_an_invalid_number_in_the_source(self):
        folder = Path(tempfile.mkdtemp(prefix="korvo-closed-stderr-"))
        self.addCleanup(subprocess.run, ["rm", "-rf", str(folder)])
        launcher = folder / "launch"
        launcher.write_text(f"#!/bin/sh\nexec {shlex.quote(built_program())} 2>&-\n")
        launcher.chmod(0o755)
        with ProgramRun(program=str(launcher)) as run:
            (run.data_directory / "BAD.DAT").write_bytes(b"1\r\n1\r\n3\r\n1\r\nx\r\n3\r\n")
            (run.data_directory / "OLD.DAT").write_bytes(b"1\r\n1\r\n1\r\n7\r\n")
            before = contents(run.data_directory)
            answer_at_cursor(run, QUESTION, "y")
            answer_at_cursor(run, SOURCE_PROMPT, "BAD.DAT")
            answer_at_cursor(run, NEW_FILE_PROMPT, "OLD.DAT")
            answer_at_cursor(run, "File already exists overwrite ? (Y/N)", "y")
            wait_at_cursor(run, COUNT_PROMPT.format(1))
            self.assertEqual(os.readlink(f"/proc/{run.program_pid()}/fd/2"), "/dev/null")
            run.enter("0")
            self.assertEqual(run.wait_exit(), 3)
            self.assertEqual(contents(run.data_directory), before)
            paper = run.printer_bytes()
            self.assertTrue(paper.startswith(b"Veltra"), paper)
            self.assertNotIn(b"Input/output error", paper)
            self.assertTrue(run.terminal_modes_restored())


if __name__ == "__main__":
    main()
