"""Runs a built program of the suite in a real terminal and reads what it shows.

Each ProgramRun starts its own tmux server on a private socket, with one detached pane of
a fixed size in which a small shell script runs the program, then prints its exit code.
The program's environment is set here in full (TERM, the locale, KORVO_DRIVE on a fresh
copy of the example drive, KORVO_PRINTER on a file), never taken from the caller.

A test file for a program:

    from korvo_e2e import ProgramRun, main

    class NormprobEndToEnd(unittest.TestCase):
        def test_example(self):
            with ProgramRun() as run:
                run.wait_for("report? (Y/N)")
                run.enter("n")
                ...

    if __name__ == "__main__":
        main()      # python3 <file> <path of the built program> [unittest options]
"""

import dataclasses
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parent.parent
EXAMPLE_DRIVE = REPOSITORY / "examples" / "drive"
DATA_DIRECTORY = Path("KORVO", "DATA1")  # below the root of a drive, as the programs have it

TIMEOUT = 10.0  # seconds to wait for a screen or an exit before the test fails
POLL = 0.02

_settings = {"program": None, "tmux": shutil.which("tmux") or "tmux"}

# The options of AddressSanitizer and UndefinedBehaviorSanitizer (LeakSanitizer takes those
# of AddressSanitizer). A program built with them ends with this code at an error, which no
# program of the suite uses; UndefinedBehaviorSanitizer next to AddressSanitizer in a GCC
# build writes its report to the standard error whatever its log_path, so the code is what
# shows its errors for sure.
SANITIZER_OPTIONS = ("ASAN_OPTIONS", "UBSAN_OPTIONS")
SANITIZER_EXIT_CODE = 86

STARTED = "korvo-e2e: started"
EXITED = "korvo-e2e: exit "


def main():
    """Takes the program (and --tmux PATH) off the command line, then runs the tests."""
    arguments = sys.argv[1:]
    if arguments[:1] == ["--tmux"]:
        _settings["tmux"] = arguments[1]
        arguments = arguments[2:]
    if not arguments or arguments[0].startswith("-"):
        sys.exit(f"usage: {sys.argv[0]} [--tmux PATH] PROGRAM [unittest options]")
    _settings["program"] = str(Path(arguments[0]).resolve())
    unittest.main(argv=[sys.argv[0]] + arguments[1:])


def built_program(name=None):
    """The program the tests were given, or the program of that name built beside it."""
    given = Path(_settings["program"])
    return str(given if name is None else given.parent / name)


@dataclasses.dataclass(frozen=True)
class Cell:
    """A character on the pane and its colours as the terminal has them: ANSI colour
    numbers 0-15 (8-15 the bright ones), None for the terminal's default. line_drawing:
    the character is from the terminal's line-drawing set ("q" a horizontal line)."""

    character: str
    foreground: int | None
    background: int | None
    bold: bool
    line_drawing: bool


class ProgramRun:
    """One run of a program in its own tmux pane; use it as a context manager."""

    def __init__(self, program=None, *, columns=80, rows=25, term="xterm-256color",
                 locale="C.UTF-8", environment=None, hangup_ignored=False, file_size_limit=None,
                 drive=None, leak_check=True):
        self.program = program or _settings["program"]
        if self.program is None:
            raise RuntimeError("no program given: start the tests through korvo_e2e.main()")
        self.directory = Path(tempfile.mkdtemp(prefix="korvo-e2e-"))
        self.drive = self.directory / "drive"
        self.printer = self.directory / "LPT1.txt"
        self._exit_file = self.directory / "exit"
        self._socket = self.directory / "tmux.sock"
        self._modes_before = self.directory / "modes-before"
        self._modes_after = self.directory / "modes-after"
        self._modes_shown_after = self.directory / "modes-shown-after"
        self._file_size_limit = file_size_limit
        self._sanitizer_log = self.directory / "sanitizer"
        self._leak_check = leak_check
        try:
            self._prepare_drive(drive)
            self._start(columns, rows, self._environment(term, locale, environment or {}), hangup_ignored)
        except BaseException:
            self.close()
            raise

    # The run's surroundings.

    def _prepare_drive(self, source):
        """A copy of `source` (the drive of an earlier run, say), else of the example drive."""
        source = Path(source) if source is not None else EXAMPLE_DRIVE
        if source.is_dir():
            shutil.copytree(source, self.drive)
        else:
            self.data_directory.mkdir(parents=True)

    @property
    def data_directory(self):
        return self.drive / DATA_DIRECTORY

    def _environment(self, term, locale, extra):
        environment = {
            "PATH": "/usr/local/bin:/usr/bin:/bin",
            "HOME": str(self.directory),
            "TERM": term,
            "LC_ALL": locale,
            "KORVO_DRIVE": str(self.drive),
            "KORVO_PRINTER": str(self.printer),
            "ESCDELAY": "25",
        }
        # A program built with the sanitizers writes its reports to files of the run and ends
        # with their exit code, which fail the test when it closes; options given to the tests
        # are passed on.
        # leak_check=False: for a run whose terminal is taken away while the program lives.
        # LeakSanitizer stops the program with ptrace to look for leaks as it exits, and the
        # SIGCONT that the kernel sends when the pane's shell dies of the hang-up throws away
        # the stop it waits for: the program then never ends (seen under load).
        for name in SANITIZER_OPTIONS:
            given = os.environ.get(name, "")
            own = f"log_path={self._sanitizer_log}:exitcode={SANITIZER_EXIT_CODE}"
            if name == "ASAN_OPTIONS" and not self._leak_check:
                own += ":detect_leaks=0"
            environment[name] = (given + ":" if given else "") + own
        environment.update(extra)
        return {name: value for name, value in environment.items() if value is not None}

    def _start(self, columns, rows, environment, hangup_ignored):
        # trap with a command, not '', so the program starts with SIGINT at its default and
        # the shell lives on after a Ctrl+C to report the exit code. With hangup_ignored the
        # shell and the program outlive the terminal (as under nohup), and the pane closes
        # when the program ends: for runs that end by hang_up. file_size_limit: the limit on
        # the size of a file the program writes, in blocks of 512 bytes (ulimit -f).
        script = self.directory / "run.sh"
        script.write_text(
            ("trap '' HUP\n" if hangup_ignored else "")
            + "trap : INT\n"
            f"printf '%s\\n' {shlex.quote(STARTED)}\n"
            f"stty -g > {shlex.quote(str(self._modes_before))}\n"
            + self._program_line()
            + "code=$?\n"
            f"stty -g > {shlex.quote(str(self._modes_after))}\n"
            f"stty -a > {shlex.quote(str(self._modes_shown_after))}\n"
            f"printf '%s%s\\n' {shlex.quote(EXITED)} \"$code\"\n"
            f"printf '%s\\n' \"$code\" > {shlex.quote(str(self._exit_file))}.part\n"
            f"mv {shlex.quote(str(self._exit_file))}.part {shlex.quote(str(self._exit_file))}\n"
            + ("" if hangup_ignored else "exec sleep 86400\n"))
        command = ["env", "-i"] + [f"{name}={value}" for name, value in environment.items()]
        command += ["/bin/sh", str(script)]
        self.tmux("new-session", "-d", "-x", str(columns), "-y", str(rows), "-s", "korvo",
                  "-c", str(self.directory), *command)
        self.tmux("set-option", "-t", "korvo", "status", "off")
        self._shell = self.tmux("display-message", "-p", "-t", "korvo", "#{pane_pid}").strip()

    def _program_line(self):
        if self._file_size_limit is None:
            return f"{shlex.quote(self.program)}\n"
        # In a subshell, so that the shell's own files after the run are not limited.
        return f"(ulimit -f {int(self._file_size_limit)}; exec {shlex.quote(self.program)})\n"

    def close(self):
        """Ends the run; a sanitizer's report from the program fails the test."""
        reports = ""
        try:
            shown = self._shown_at_a_sanitizer_exit()
            self._end()
            reports = shown + "".join(path.read_text(errors="replace")
                                      for path in sorted(self.directory.glob(self._sanitizer_log.name + ".*")))
        finally:
            shutil.rmtree(self.directory, ignore_errors=True)
        if reports:
            raise AssertionError("the program's sanitizers reported errors:\n" + reports)

    def _shown_at_a_sanitizer_exit(self):
        try:
            if int(self._exit_file.read_text()) != SANITIZER_EXIT_CODE:
                return ""
        except (OSError, ValueError):
            return ""
        try:
            shown = "\n".join(self.rows())
        except RuntimeError:
            shown = "(the terminal is gone)"
        return f"the program ended with the sanitizers' exit code {SANITIZER_EXIT_CODE}; the pane shows:\n{shown}\n"

    def _end(self):
        try:
            program = self.program_pid()
        except (AssertionError, AttributeError):
            program = None
        subprocess.run(self._tmux_command("kill-server"), capture_output=True, env=self._client_environment())
        # The pane's shell too, as it writes into the run's directory until it ends.
        for process in (program, int(getattr(self, "_shell", 0) or 0)):
            if process:
                _end_stray_process(process)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def _client_environment(self):
        return {"PATH": "/usr/local/bin:/usr/bin:/bin", "HOME": str(self.directory), "LANG": "C.UTF-8"}

    def _tmux_command(self, *arguments):
        return [_settings["tmux"], "-u", "-f", "/dev/null", "-S", str(self._socket), *arguments]

    def tmux(self, *arguments):
        """A tmux command on this run's server; returns what it printed."""
        result = subprocess.run(self._tmux_command(*arguments), capture_output=True, text=True,
                                env=self._client_environment())
        if result.returncode != 0:
            raise RuntimeError(f"tmux {' '.join(arguments)}: {result.stderr.strip()}")
        return result.stdout

    # Keys.

    def type(self, text):
        """Types the text as it stands."""
        if text:
            self.tmux("send-keys", "-t", "korvo", "-l", text)

    def press(self, *keys):
        """Presses keys by tmux's names: Enter, Escape, BSpace, C-c, C-h, C-j."""
        self.tmux("send-keys", "-t", "korvo", *keys)

    def enter(self, text=""):
        """Types a line and presses Enter."""
        self.type(text)
        self.press("Enter")

    # What the pane shows.

    def rows(self):
        """The pane's rows, trailing blanks removed; rows[0] is screen row 1."""
        height = int(self.tmux("display-message", "-p", "-t", "korvo", "#{pane_height}"))
        lines = self.tmux("capture-pane", "-p", "-t", "korvo").split("\n")[:height]
        return [line.rstrip() for line in lines] + [""] * (height - len(lines))

    def text(self, rows, row, column, width):
        """The text of a screen rectangle's row: columns counted from 1, padded with blanks."""
        return rows[row - 1].ljust(column + width)[column - 1:column - 1 + width]

    def region(self, left, top, right, bottom, rows=None):
        """A rectangle of the pane row by row, trailing blanks removed, as the unit tests
        compare a window."""
        rows = rows if rows is not None else self.rows()
        return [self.text(rows, row, left, right - left + 1).rstrip() for row in range(top, bottom + 1)]

    def cells(self):
        """The pane as rows of Cell, read from the colour codes of capture-pane -e."""
        return _parse_cells(self.tmux("capture-pane", "-e", "-p", "-t", "korvo"))

    def cursor(self):
        """The cursor as (column, row), counted from 1."""
        x, y = self.tmux("display-message", "-p", "-t", "korvo", "#{cursor_x} #{cursor_y}").split()
        return int(x) + 1, int(y) + 1

    def alternate_screen(self):
        return self.tmux("display-message", "-p", "-t", "korvo", "#{alternate_on}").strip() == "1"

    def resize(self, columns, rows):
        self.tmux("resize-window", "-t", "korvo", "-x", str(columns), "-y", str(rows))

    def wait_until(self, condition, description, timeout=TIMEOUT):
        """Polls the pane until condition(rows) holds; returns those rows."""
        deadline = time.monotonic() + timeout
        while True:
            rows = self.rows()
            if condition(rows):
                return rows
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {description}; the pane shows:\n"
                                     + "\n".join(f"{number:2} |{row}" for number, row in enumerate(rows, 1)))
            time.sleep(POLL)

    def wait_for(self, text, timeout=TIMEOUT):
        """Waits until the text stands anywhere on the pane (blanks at its end included)."""
        return self.wait_until(lambda rows: any(text in row.ljust(len(row) + len(text)) for row in rows),
                               repr(text), timeout)

    def wait_for_settled(self, text, timeout=TIMEOUT, settle=0.1):
        """Waits until the text stands on the pane and the pane has stayed the same for
        `settle` seconds; returns its rows. The program's output reaches the pane in pieces,
        so a text near the top may be there while the rows below it are still to come."""
        deadline = time.monotonic() + timeout
        rows = self.wait_for(text, timeout)
        while True:
            time.sleep(settle)
            again = self.wait_for(text, max(deadline - time.monotonic(), POLL))
            if again == rows:
                return rows
            rows = again

    def wait_for_at(self, column, row, text, timeout=TIMEOUT):
        """Waits until the text stands at (column, row)."""
        return self.wait_until(lambda rows: self.text(rows, row, column, len(text)) == text,
                               f"{text!r} at column {column} of row {row}", timeout)

    # The end of the run.

    def hang_up(self):
        """Takes the terminal away: the tmux server ends and closes the pane."""
        self.tmux("kill-server")

    def wait_exit(self, timeout=TIMEOUT):
        """Waits for the program to end; returns its exit code as the shell saw it (128+n
        for an end by signal n)."""
        deadline = time.monotonic() + timeout
        while not self._exit_file.exists():
            if time.monotonic() > deadline:
                try:
                    shown = "the pane shows:\n" + "\n".join(self.rows())
                except RuntimeError:
                    shown = "the terminal is gone"
                raise AssertionError(f"timed out waiting for the program to end; {shown}")
            time.sleep(POLL)
        return int(self._exit_file.read_text())

    def program_pid(self):
        """The program's process: the child of the pane's shell."""
        for entry in Path("/proc").iterdir():
            if not entry.name.isdigit():
                continue
            try:
                fields = (entry / "stat").read_text().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if fields[1] == self._shell:
                return int(entry.name)
        raise AssertionError("the program is not running")

    def wait_reading(self, path, timeout=TIMEOUT):
        """Waits until the program has the file open and has read some of it."""
        path = Path(path).resolve()
        deadline = time.monotonic() + timeout
        while self._read_position(path) <= 0:
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for the program to read {path}")
            time.sleep(POLL)

    def _read_position(self, path):
        descriptors = Path(f"/proc/{self.program_pid()}/fd")
        try:
            for descriptor in descriptors.iterdir():
                if Path(os.readlink(descriptor)) == path:
                    info = (descriptors.parent / "fdinfo" / descriptor.name).read_text()
                    return int(info.split("pos:", 1)[1].split()[0])
        except OSError:
            pass
        return -1

    def terminal_modes_restored(self):
        """After the end: the terminal's modes (stty) are those the program started with."""
        self.wait_exit()
        return self._modes_before.read_text() == self._modes_after.read_text()

    def terminal_modes_after(self):
        """After the end: the terminal's modes as `stty -a` in the pane shows them, as a set
        of words ("echo" when echo is on, "-echo" when it is off)."""
        self.wait_exit()
        return set(self._modes_shown_after.read_text().replace(";", " ").split())

    def printer_bytes(self):
        return self.printer.read_bytes() if self.printer.exists() else b""


# Colour codes, and the shifts into and out of the line-drawing set.
def answer(run, prompt, text):
    """Waits for the prompt on the screen, then types the text and Enter."""
    run.wait_for(prompt)
    run.enter(text)


def answer_example(run):
    """normprob's worked example: mean 12.1, standard deviation .063, X 12."""
    answer(run, "Enter mean value ", "12.1")
    answer(run, "Enter Standard Deviation ", ".063")
    answer(run, "Enter X ", "12")


def data_lines(*values):
    """Lines of a data file or printout, each ended by CR LF: a number in the data form, as
    the programs write it, a text as it stands."""
    return b"".join((value.encode() if isinstance(value, str) else b"% .10E" % value) + b"\r\n"
                    for value in values)


def _end_stray_process(pid, patience=1.0):
    """A program that outlives its terminal (the fault the tests look for) is killed, so
    that no test leaves it running."""
    deadline = time.monotonic() + patience
    while _is_running(pid):
        if time.monotonic() > deadline:
            os.kill(pid, signal.SIGKILL)
            return
        time.sleep(POLL)


def _is_running(pid):
    try:
        state = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0]
    except (OSError, IndexError):
        return False
    return state != "Z"


_CODE = re.compile(r"\x1b\[([0-9;]*)m|(\x0e)|(\x0f)")


def _apply_sgr(state, parameters):
    codes = [int(code) if code else 0 for code in parameters.split(";")] if parameters else [0]
    index = 0
    while index < len(codes):
        code = codes[index]
        if code == 0:
            state.update(foreground=None, background=None, bold=False)
        elif code == 1:
            state["bold"] = True
        elif code == 22:
            state["bold"] = False
        elif 30 <= code <= 37:
            state["foreground"] = code - 30
        elif 90 <= code <= 97:
            state["foreground"] = code - 90 + 8
        elif code == 39:
            state["foreground"] = None
        elif 40 <= code <= 47:
            state["background"] = code - 40
        elif 100 <= code <= 107:
            state["background"] = code - 100 + 8
        elif code == 49:
            state["background"] = None
        elif code in (38, 48) and index + 2 < len(codes) and codes[index + 1] == 5:
            state["foreground" if code == 38 else "background"] = codes[index + 2]
            index += 2
        index += 1


def _parse_cells(captured):
    # tmux writes only the changes, carried over from one row to the next.
    state = {"foreground": None, "background": None, "bold": False, "line_drawing": False}
    rows = []
    for line in captured.split("\n"):
        row = []
        position = 0
        for match in _CODE.finditer(line):
            row += [Cell(c, **state) for c in line[position:match.start()]]
            if match.group(1) is not None:
                _apply_sgr(state, match.group(1))
            else:
                state["line_drawing"] = match.group(2) is not None
            position = match.end()
        row += [Cell(c, **state) for c in line[position:]]
        rows.append(row)
    return rows
