"""Printing through a spooler command in a real run, seen through normprob: a small script
stands for the spooler, gathering its job and handing it on once its input ends, as lp
does. The printout of a program is one job; a spooler that ends at once gets the retry
dialogue, one that ends mid-run or reads only part of the printout the printer failure;
no spooler is left behind."""

import shlex
import tempfile
import unittest
from pathlib import Path

from korvo_e2e import ProgramRun, EXITED, main, answer_example

HEADING = b"NORMAL DISTRIBUTION\r\n"
EXAMPLE = (b"Z = ?   -1.587\r\n"
           b"Mean =   12.100\r\n"
           b"Standard Deviation =    0.063\r\n"
           b" X =   12.000\r\n"
           b"SIGNIFICANCE = 0.056220\r\n")
RETRY = "Printer error - correct printer"
PRINTER_FAILED = "Input/output error: the printer failed"
ANOTHER_RUN = "Do you want another run, (Y/N): "

# The job is gathered, and handed on under a name of its own once the input has ended.
GATHER = 'cat > "$folder/job.part" && mv "$folder/job.part" "$folder/job-$$"\n'


def processes_below(pid):
    """The processes whose parent is pid, as (pid, state) with state "Z" for a zombie."""
    found = []
    for entry in Path("/proc").iterdir():
        if entry.name.isdigit():
            try:
                fields = (entry / "stat").read_text().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if fields[1] == str(pid):
                found.append((int(entry.name), fields[0]))
    return found


class SpoolerEndToEnd(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory(prefix="korvo-spooler-")
        self.addCleanup(folder.cleanup)
        self.folder = Path(folder.name)

    def spooler_run(self, script):
        """A run whose KORVO_PRINTER is "|sh <the script>"; the script has $folder."""
        path = self.folder / "spooler.sh"
        path.write_text(f"folder={shlex.quote(str(self.folder))}\n"
                        f"echo started >> \"$folder/starts\"\n" + script)
        return ProgramRun(environment={"KORVO_PRINTER": "|sh " + shlex.quote(str(path))})

    def jobs(self):
        return [path.read_bytes() for path in sorted(self.folder.glob("job-*"))]

    def starts(self):
        path = self.folder / "starts"
        return len(path.read_text().splitlines()) if path.exists() else 0

    def test_the_printout_of_two_runs_is_one_job(self):
        with self.spooler_run(GATHER) as run:
            run.wait_for("report? (Y/N)")
            self.assertEqual(processes_below(run.program_pid()), [], "started before the heading")
            run.enter("y")
            answer_example(run)
            run.wait_for(ANOTHER_RUN)
            (spooler, state), = processes_below(run.program_pid())
            self.assertNotEqual(state, "Z")
            run.enter("y")
            run.wait_until(lambda rows: run.cursor() == (5 + len("report? (Y/N)"), 6), "the second run's question")
            run.enter("y")
            answer_example(run)
            run.wait_for(ANOTHER_RUN)
            self.assertEqual(self.jobs(), [], "the job was handed on before the program's end")
            run.enter("n")
            self.assertEqual(run.wait_exit(), 0)
            # The program's end waits for the spooler to hand the job on.
            self.assertEqual(self.jobs(), [HEADING + EXAMPLE + HEADING + EXAMPLE])
            self.assertEqual(self.starts(), 1)
            self.assertEqual(run.printer_bytes(), b"")

    def test_a_spooler_that_ends_at_once_gets_the_retry_dialogue(self):
        # Not ready at first, as a spooler without a printer set up; ready once the file is there.
        with self.spooler_run('[ -e "$folder/ready" ] || exit 1\n' + GATHER) as run:
            run.wait_for("report? (Y/N)")
            run.enter("y")
            run.wait_for(RETRY)
            self.assertEqual(processes_below(run.program_pid()), [], "the spooler was not reaped")
            run.press("Enter")
            # The second attempt is over once its spooler has been reaped.
            run.wait_until(lambda rows: self.starts() == 2 and not processes_below(run.program_pid()),
                           "the second attempt")
            run.wait_for(RETRY)
            (self.folder / "ready").touch()
            run.press("Enter")
            answer_example(run)
            run.wait_for(ANOTHER_RUN)
            run.enter("n")
            self.assertEqual(run.wait_exit(), 0)
            self.assertEqual(self.jobs(), [HEADING + EXAMPLE])
            self.assertEqual(self.starts(), 3)

    def test_a_spooler_that_ends_mid_run_fails_the_printer(self):
        # It takes the heading and ends: the next line is rejected.
        with self.spooler_run('head -n 1 > "$folder/job-first"\n') as run:
            run.wait_for("report? (Y/N)")
            run.enter("y")
            answer_example(run)
            self.assertEqual(run.wait_exit(), 5)
            screen = " ".join(run.wait_for(EXITED + "5"))
            self.assertIn(PRINTER_FAILED, screen)
            self.assertEqual(self.jobs(), [HEADING])
            self.assertTrue(run.terminal_modes_restored())

    def test_a_spooler_that_reads_part_of_the_printout_fails_it(self):
        # head ends well having read 100 bytes: the rest, left in the pipe, is lost.
        with self.spooler_run('head -c 100 > "$folder/job-part"\n') as run:
            run.wait_for("report? (Y/N)")
            run.enter("y")
            answer_example(run)
            # The spooler may be gone before the last line is handed over, which ends the
            # run there; else the end of the printout finds the bytes it left unread.
            rows = run.wait_until(lambda rows: any(ANOTHER_RUN in row or EXITED in row for row in rows),
                                  "the question or the end")
            if not any(EXITED in row for row in rows):
                run.enter("n")
            self.assertEqual(run.wait_exit(), 5)
            screen = " ".join(run.wait_for(EXITED + "5"))
            self.assertIn(PRINTER_FAILED, screen)
            self.assertEqual(self.jobs(), [(HEADING + EXAMPLE)[:100]])
            self.assertTrue(run.terminal_modes_restored())

    def test_ctrl_c_ends_the_program_and_the_printout_so_far_is_the_job(self):
        # The terminal's Ctrl+C reaches the program's process group, not the spooler's.
        with self.spooler_run(GATHER) as run:
            run.wait_for("report? (Y/N)")
            run.enter("y")
            run.wait_for("Enter mean value ")
            run.press("C-c")
            self.assertEqual(run.wait_exit(), 255)
            self.assertEqual(self.jobs(), [HEADING])


if __name__ == "__main__":
    main()
