"""Every built program's command line, as a shell runs it: --help and --version answer on
the standard output with exit code 0 and touch neither the terminal nor the printer; any
other argument is the usage line on the standard error and exit code 2. Each program in
the folder is tried, so that a new one is checked as soon as it is built.

    python3 command_line_e2e.py <folder of the built programs> <version> [unittest options]
"""

import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TIMEOUT = 10.0

_build = {"folder": None, "version": None}

# A command-line tool beside the programs, with a manual of its own for --help.
TOOLS = {"datacsv"}
# The programs whose --help lists KORVO_SIGNIFICANCE: those that show a significance, and
# binprob, whose probability it leaves exact.
SIGNIFICANCE_READERS = {"normprob", "binprob", "ttest", "ftest", "anova", "anovarep"}


def programs():
    folder = Path(_build["folder"])
    return sorted(path.name for path in folder.iterdir() if os.access(path, os.X_OK) and path.is_file())


class CommandLine(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory(prefix="korvo-command-line-")
        self.addCleanup(self.directory.cleanup)
        self.printer = Path(self.directory.name) / "LPT1.txt"
        # A terminal type that does not exist: an answer that started the terminal would fail.
        self.environment = {
            "PATH": "/usr/bin:/bin",
            "HOME": self.directory.name,
            "TERM": "no-such-terminal",
            "KORVO_DRIVE": self.directory.name,
            "KORVO_PRINTER": str(self.printer),
        }

    def run_program(self, program, *arguments):
        # The standard input is the null device: without an answer the program would run
        # its dialogue as a transcript, and end at once on the empty input.
        return subprocess.run([str(Path(_build["folder"]) / program), *arguments], stdin=subprocess.DEVNULL,
                              capture_output=True, env=self.environment, timeout=TIMEOUT, check=False)

    def test_version_is_the_suite_and_the_build_version(self):
        for program in programs():
            with self.subTest(program):
                run = self.run_program(program, "--version")
                wanted = f"{program} (Korvo statistics suite) {_build['version']}\n".encode()
                self.assertEqual((run.returncode, run.stdout, run.stderr), (0, wanted, b""))

    def test_help_names_the_program_its_environment_and_its_page(self):
        for program in sorted(set(programs()) - TOOLS):
            with self.subTest(program):
                run = self.run_program(program, "--help")
                self.assertEqual((run.returncode, run.stderr), (0, b""))
                text = run.stdout.decode()
                self.assertTrue(text.startswith(f"usage: {program} [--help | --version]\n"), text)
                for variable in ("KORVO_DRIVE", "KORVO_PRINTER", "NO_COLOR", "TERM"):
                    self.assertIn(f"\n  {variable} ", text)
                self.assertEqual("\n  KORVO_SIGNIFICANCE\n" in text, program in SIGNIFICANCE_READERS, text)
                self.assertTrue(text.endswith(f"man {program}\n"), text)
                self.assertLessEqual(max(len(line) for line in text.splitlines()), 80)
        self.assertFalse(self.printer.exists())

    def test_any_other_argument_is_the_usage_line_and_exit_code_2(self):
        for program in sorted(set(programs()) - TOOLS):
            for arguments in (["--bogus"], ["DATA.DAT"], ["--help", "--bogus"]):
                with self.subTest(program=program, arguments=arguments):
                    run = self.run_program(program, *arguments)
                    wanted = f"usage: {program} [--help | --version]\n".encode()
                    self.assertEqual((run.returncode, run.stdout, run.stderr), (2, b"", wanted))

    def test_without_arguments_the_dialogue_starts(self):
        for program in sorted(set(programs()) - TOOLS):
            with self.subTest(program):
                run = self.run_program(program)
                self.assertEqual((run.returncode, run.stderr),
                                 (8, b"Standard input ended before the dialogue did\n"))

    def test_a_help_the_output_does_not_take_is_not_a_success(self):
        with open("/dev/full", "wb") as full:
            run = subprocess.run([str(Path(_build["folder"]) / "normprob"), "--help"], stdout=full,
                                 stderr=subprocess.PIPE, env=self.environment, timeout=TIMEOUT, check=False)
        self.assertEqual((run.returncode, run.stderr), (2, b"normprob: standard output cannot be written\n"))


def main():
    arguments = sys.argv[1:]
    if len(arguments) < 2 or arguments[0].startswith("-"):
        sys.exit(f"usage: {sys.argv[0]} FOLDER_OF_THE_PROGRAMS VERSION [unittest options]")
    _build["folder"] = str(Path(arguments[0]).resolve())
    _build["version"] = arguments[1]
    unittest.main(argv=[sys.argv[0]] + arguments[2:])


if __name__ == "__main__":
    main()
