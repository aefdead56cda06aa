"""The further results (KORVO_RESULTS=full) in a real terminal of 80x25: anova on the example
drive's ANOVA.DAT shows its pages below the described results, Space goes on, Q skips the
rest and the closing wait follows; the printer file holds every line under its heading; a
value of either setting that the programs do not take ends the program with exit code 2
before the terminal is touched. The lines themselves are the unit tests'."""

import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

import korvo_e2e
from korvo_e2e import EXITED, ProgramRun, main

RESULTS_WINDOW = (9, 6, 73, 17)
CLOSING = "Press Enter to Continue...."
FULL = {"KORVO_RESULTS": "full"}


def read_the_example_file(run, printed):
    run.wait_for("Do you want a printout (Y/N)")
    run.enter("y" if printed else "n")
    run.wait_for("Do you wish to read from a data file ?")
    run.enter("y")
    run.wait_for("Enter name of data file: ")
    run.enter("ANOVA.DAT")


def page_line(rows):
    """The page wait's "PAGE p OF n" on the window's last row, as (p, n)."""
    found = re.match(r"PAGE (\d+) OF (\d+)", rows[-1])
    return (int(found.group(1)), int(found.group(2))) if found else None


class FurtherResultsEndToEnd(unittest.TestCase):
    def test_pages_below_the_results_then_skipped_and_printed_whole(self):
        with ProgramRun(environment=FULL) as run:
            read_the_example_file(run, printed=True)
            rows = run.wait_for_settled("PAGE 1 OF ")
            window = run.region(*RESULTS_WINDOW, rows=rows)
            # The described results stay above the first page.
            self.assertEqual(window[4:7], ["F = 15.000000", "SIGNIFICANCE = 0.012206", "FURTHER RESULTS"])
            self.assertEqual(window[7], "GROUP 1 ITEMS = 3")
            first, pages = page_line(window)
            self.assertEqual(first, 1)
            self.assertGreater(pages, 2)

            run.type(" ")
            rows = run.wait_for_settled("PAGE 2 OF ")
            window = run.region(*RESULTS_WINDOW, rows=rows)
            self.assertEqual(window[0], "FURTHER RESULTS")
            # Q ends the pages at once: the closing wait follows in the cleared window.
            run.type("q")
            rows = run.wait_for(CLOSING)
            self.assertEqual(run.region(*RESULTS_WINDOW, rows=rows)[0], CLOSING)
            run.enter("")
            self.assertEqual(run.wait_exit(), 0)

            paper = run.printer_bytes().decode()
            self.assertIn("SIGNIFICANCE = 0.012206\r\nFURTHER RESULTS (95% CONFIDENCE, EXACT SIGNIFICANCES)\r\n"
                          "GROUP 1 ITEMS = 3\r\n", paper)
            # Every line is printed, also those of the pages skipped on the screen.
            self.assertIn("REPORT LINE = Welch's F(", paper)
            self.assertTrue(paper.endswith("\r\n"))

    def test_every_page_seen_with_enter_at_another_confidence_level(self):
        with ProgramRun(environment={**FULL, "KORVO_CONFIDENCE": "99"}) as run:
            read_the_example_file(run, printed=False)
            rows = run.wait_for_settled("PAGE 1 OF ")
            self.assertIn("GROUP 1 99% CI = ", "\n".join(rows))
            pages = page_line(run.region(*RESULTS_WINDOW, rows=rows))[1]
            for page in range(2, pages + 1):
                run.enter("")
                run.wait_for_settled(f"PAGE {page} OF {pages}")
            run.enter("")
            run.wait_for(CLOSING)
            run.enter("")
            self.assertEqual(run.wait_exit(), 0)
            self.assertEqual(run.printer_bytes(), b"")

    def test_ctrl_c_at_a_page_wait_ends_with_255_and_the_printout_so_far(self):
        with ProgramRun(environment=FULL) as run:
            read_the_example_file(run, printed=True)
            run.wait_for_settled("PAGE 1 OF ")
            run.press("C-c")
            self.assertEqual(run.wait_exit(), 255)
            run.wait_for(EXITED)
            self.assertFalse(run.alternate_screen())
            # The lines were gathered for the printer before the first page's wait.
            self.assertIn(b"FURTHER RESULTS (95% CONFIDENCE, EXACT SIGNIFICANCES)\r\n", run.printer_bytes())

    def test_a_value_of_either_setting_it_does_not_take_ends_it_before_it_starts(self):
        for environment in ({"KORVO_RESULTS": "yes"}, {"KORVO_RESULTS": "full", "KORVO_CONFIDENCE": "100"},
                            {"KORVO_CONFIDENCE": "95%"}):
            with self.subTest(environment=environment), ProgramRun(environment=environment) as run:
                self.assertEqual(run.wait_exit(), 2)
                self.assertEqual(run.printer_bytes(), b"")


def without_further_results(transcript):
    """The transcript without the further results' block: its title, its lines and the empty
    line after them."""
    lines, kept, inside = transcript.split("\n"), [], False
    for line in lines:
        if line == "FURTHER RESULTS":
            inside = True
        elif inside and line == "":
            inside = False
        elif not inside:
            kept.append(line)
    return "\n".join(kept)


class FurtherResultsInATranscript(unittest.TestCase):
    """A script's answers are the same with the setting on: the same input gives the same
    transcript and the same exit code, with the further results' block added."""

    SCRIPTS = {
        "normprob": "y\n12.1\n.063\n12\nn\n",
        "binprob": "n\n20\n6\n.25\nn\n",
        "ttest": "n\n3\ny\nPAIRS.DAT\nn\n",
        "ftest": "n\ny\nTWOCOL.DAT\nn\n",
        "anova": "n\ny\nTHREECOL.DAT\n\n",
        "anovarep": "n\ny\nREPEAT.DAT\n\n",
    }

    def run_script(self, program, script, extra):
        directory = Path(tempfile.mkdtemp(prefix="korvo-further-"))
        try:
            shutil.copytree(korvo_e2e.EXAMPLE_DRIVE, directory / "drive")
            environment = {"PATH": "/usr/bin:/bin", "HOME": str(directory), "LC_ALL": "C.UTF-8",
                           "KORVO_DRIVE": str(directory / "drive"), "KORVO_PRINTER": str(directory / "LPT1.txt"),
                           **extra}
            folder = Path(korvo_e2e._settings["program"]).parent
            return subprocess.run([str(folder / program)], input=script.encode(), capture_output=True,
                                  env=environment, timeout=30, check=False)
        finally:
            shutil.rmtree(directory, ignore_errors=True)

    def test_the_same_answers_the_same_transcript_with_the_lines_added(self):
        for program, script in self.SCRIPTS.items():
            with self.subTest(program):
                standard = self.run_script(program, script, {})
                full = self.run_script(program, script, FULL)
                self.assertEqual((standard.returncode, full.returncode), (0, 0), full.stderr)
                self.assertIn("\nFURTHER RESULTS\n", full.stdout.decode())
                self.assertIn("\nREPORT LINE = ", full.stdout.decode())
                self.assertEqual(without_further_results(full.stdout.decode()), standard.stdout.decode())


if __name__ == "__main__":
    main()
