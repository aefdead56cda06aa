#!/usr/bin/env python3
"""The README's walk-through, written from the programs themselves.

Runs the typical road on a copy of the example drive, each program in its own tmux pane
of 80x25 (the driver of the end-to-end tests, e2e/korvo_e2e.py): datamerge merges
MACHINE1.DAT and MACHINE2.DAT, anova analyses the merged file, dataview shows its columns
and names the item beyond the fences, datafix corrects that mistyped item into a new file,
anova analyses that. The screens the user sees on the way
are captured as text and set between short paragraphs of Markdown, so that the pictures
in the README are those of the programs as built.

    tools/walkthrough.py [--bin DIR] [--tmux PATH]            prints the section
    tools/walkthrough.py [--bin DIR] [--tmux PATH] --update   rewrites it in README.md
    tools/walkthrough.py [--bin DIR] [--tmux PATH] --check    fails with a diff when README.md differs

DIR is the folder of the built programs, build/bin by default.
"""

import argparse
import contextlib
import difflib
import re
import sys
import textwrap
import time
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(REPOSITORY / "e2e"))
import korvo_e2e  # noqa: E402
from korvo_e2e import ProgramRun  # noqa: E402

README = REPOSITORY / "README.md"
BEGIN = "<!-- walkthrough:begin -->"
END = "<!-- walkthrough:end -->"

SOURCES = ("MACHINE1.DAT", "MACHINE2.DAT")
MERGED = "BOTH.DAT"
CORRECTED = "BOTHFIX.DAT"
WRONG_ITEM = "3"
RIGHT_VALUE = "12.4"

# A screen counts as shown once two captures this far apart agree: the text waited for can
# stand on the pane before the terminal has drawn the rest of the update.
SETTLE = 0.1

NO_BREAK = "\0"


# The road, in the order the user walks it. Each step returns its run, whose drive the next
# step starts from, and the screens it captured.

def answer(run, prompt, text):
    run.wait_for(prompt)
    run.enter(text)


def screen_before_enter(run, prompt, text):
    """The screen with the text typed at the prompt, just before Enter is pressed."""
    run.wait_for(prompt)
    run.type(text)
    rows = settled(run, prompt + text)
    run.press("Enter")
    return rows


def settled(run, text):
    rows = run.wait_for(text)
    deadline = time.monotonic() + korvo_e2e.TIMEOUT
    while True:
        time.sleep(SETTLE)
        again = run.rows()
        if again == rows:
            return rows
        if time.monotonic() > deadline:
            raise AssertionError("the screen kept changing:\n" + "\n".join(again))
        rows = again


def expect_normal_end(run, name):
    code = run.wait_exit()
    if code != 0:
        raise AssertionError(f"{name} ended with exit code {code}; the pane shows:\n" + "\n".join(run.rows()))


def merge(runs, programs):
    run = runs.enter_context(ProgramRun(str(programs / "datamerge")))
    answer(run, "Do you want a printout? (Y/N)", "n")
    answer(run, "Enter the name to assign to the FINAL file: ", MERGED)
    answer(run, "Number of single column files to merge (UP TO 10) = ", str(len(SOURCES)))
    for number, source in enumerate(SOURCES[:-1], 1):
        answer(run, f"Enter the name of the source file {number} to merge: ", source)
    dialogue = screen_before_enter(run, f"Enter the name of the source file {len(SOURCES)} to merge: ", SOURCES[-1])
    expect_normal_end(run, "datamerge")
    return run, dialogue


def analyse(runs, programs, drive, data_file):
    run = runs.enter_context(ProgramRun(str(programs / "anova"), drive=drive))
    answer(run, "Do you want a printout (Y/N)", "n")
    answer(run, "Do you wish to read from a data file ?", "y")
    dialogue = screen_before_enter(run, "Enter name of data file: ", data_file)
    results = settled(run, "Press Enter to Continue....")
    run.enter()
    expect_normal_end(run, "anova")
    return run, dialogue, results


def view(runs, programs, drive):
    run = runs.enter_context(ProgramRun(str(programs / "dataview"), drive=drive))
    answer(run, "Do you want a printout? (Y/N)", "n")
    answer(run, "Enter name of data file: ", MERGED)
    screen = settled(run, "Press Enter to end")
    run.enter()
    expect_normal_end(run, "dataview")
    return run, screen


def correct(runs, programs, drive):
    run = runs.enter_context(ProgramRun(str(programs / "datafix"), drive=drive))
    answer(run, "Do you want a printed report? (Y/N)", "n")
    run.wait_for("Enter the name of the file to be corrected")
    answer(run, ": ", MERGED)
    answer(run, "Enter the name to assign to the new data file: ", CORRECTED)
    answer(run, "Number of items to correct in column # 1 = ", "1")
    counts = screen_before_enter(run, "Number of items to correct in column # 2 = ", "0")
    answer(run, "NUMBER OF ITEM TO BE CORRECTED = ", WRONG_ITEM)
    correction = screen_before_enter(run, "Corrected item value = ", RIGHT_VALUE)
    expect_normal_end(run, "datafix")
    return run, counts, correction


def walk(programs):
    """The screens of the road, by name."""
    with contextlib.ExitStack() as runs:
        merged, merge_dialogue = merge(runs, programs)
        analysed, anova_dialogue, first_results = analyse(runs, programs, merged.drive, MERGED)
        viewed, view_screen = view(runs, programs, analysed.drive)
        corrected, counts, correction = correct(runs, programs, viewed.drive)
        _, _, second_results = analyse(runs, programs, corrected.drive, CORRECTED)
    return {"merge": merge_dialogue, "anova dialogue": anova_dialogue, "first results": first_results,
            "view": view_screen, "counts": counts, "correction": correction, "second results": second_results}


# The section.

def figure(rows, pattern):
    """A number read off a results screen, so that the prose says what the screen shows."""
    for row in rows:
        found = re.search(pattern, row)
        if found:
            return found.group(1)
    raise AssertionError(f"no {pattern!r} on the screen:\n" + "\n".join(rows))


def results_figures(rows):
    return {"f": figure(rows, r"│F = ([0-9.]+)"),
            "significance": figure(rows, r"│SIGNIFICANCE = ([0-9.]+)"),
            "within": figure(rows, r"│WITHIN GROUPS +[0-9]+ +([0-9.]+)")}


def screen_block(rows):
    while rows and not rows[-1]:
        rows = rows[:-1]
    return "```text\n" + "\n".join(rows) + "\n```"


def example_columns(name):
    """The values of a single-column example file, as a reader would write them."""
    lines = (korvo_e2e.EXAMPLE_DRIVE / korvo_e2e.DATA_DIRECTORY / name).read_text().split()
    return [f"{float(value):g}" for value in lines[3:]]


def prose(text):
    """A paragraph wrapped as the README's are, never inside a `code span`."""
    unbroken = re.sub(r"`[^`]*`", lambda span: span.group().replace(" ", NO_BREAK), " ".join(text.split()))
    return textwrap.fill(unbroken, width=90, break_on_hyphens=False).replace(NO_BREAK, " ")


def section(screens):
    first = results_figures(screens["first results"])
    second = results_figures(screens["second results"])
    block = {name: screen_block(rows) for name, rows in screens.items()}
    machine1, machine2 = (example_columns(name) for name in SOURCES)
    wrong = machine1[int(WRONG_ITEM) - 1]
    pieces = [
        "## A walk-through",
        prose(f"""The typical road: single-column files merged into one with `datamerge`, analysed
              with `anova`, looked at with `dataview`, a wrong item corrected with `datafix`, and
              the corrected file analysed again. An inspector has weighed packets from two filling machines; `{SOURCES[0]}`
              holds machine 1's weights ({" ".join(machine1)}, where {wrong} was typed for
              {RIGHT_VALUE}) and `{SOURCES[1]}` machine 2's ({" ".join(machine2)}). To follow it,
              work on a copy of the example drive, as the utilities write their new files beside
              their sources:"""),
        "```\n"
        "cp -r examples/drive /tmp/korvo-drive\n"
        "export KORVO_DRIVE=/tmp/korvo-drive\n"
        "make run PROGRAM=datamerge        # then anova, dataview, datafix, anova\n"
        "```",
        prose("""The screens are the programs' own in a terminal of 80x25, captured as text under
              tmux by `tools/walkthrough.py`; `make test` checks that they still are, and
              `python3 tools/walkthrough.py --update` writes them anew."""),
        "### 1. Merge the two files",
        prose(f"""`datamerge` asks whether to print, the name of the new file, how many files to
              merge and their names. This is its screen as the last name is typed; on Enter it
              writes `{MERGED}`, two columns of {len(machine1)} and {len(machine2)} items, and
              ends. Its screen keeps the terminal's own colours."""),
        block["merge"],
        "### 2. Analyse the merged file",
        prose("""`anova` asks whether to print and whether to read from a data file, then clears
              its window and asks for the file's name:"""),
        block["anova dialogue"],
        prose("""It shows every item and each column's mean and sum of squares as it reads them
              (answer Y to the first question to keep them on paper), then the table, and waits
              for Enter:"""),
        block["first results"],
        prose(f"""F = {first["f"]} with a significance of {first["significance"]}: no sign of a
              difference between the machines. But a sum of squares within groups of
              {first["within"]} cannot come from {len(machine1) + len(machine2)} weights near 12
              that differ by tenths: one of them is wrong."""),
        "### 3. Look at the merged file",
        prose(f"""`dataview` asks whether to print and for the file's name, then shows each column's
              items, mean, standard deviation and fences, its least value, fourths, median and
              greatest value, and a box plot of both columns on one scale, labelled at its ends,
              middle and fourths. The item beyond the fences stretches the scale to itself,
              so that both boxes shrink to a cell at its left end, and the list below the plots
              names it by column and item number, as `datafix` asks for it: item {WRONG_ITEM} of
              column 1, {wrong} among weights near 12."""),
        block["view"],
        "### 4. Correct the wrong item",
        prose("""`datafix` asks for the file to correct and a name for the corrected copy, shows
              the number of items in each column, and asks how many to correct in each; here one
              in column 1 and none in column 2:"""),
        block["counts"],
        prose(f"""Then, column by column, the number of each item to correct and its new value:
              item {WRONG_ITEM} of column 1 becomes {RIGHT_VALUE}. On Enter `datafix` copies the
              rest into `{CORRECTED}` and ends; `{MERGED}` stays as it was."""),
        block["correction"],
        "### 5. Analyse the corrected file",
        prose(f"`anova` again, on `{CORRECTED}`:"),
        block["second results"],
        prose(f"""F = {second["f"]} with a significance of {second["significance"]}, below .05:
              with the typing error gone, the difference between the machines that it had hidden
              is significant."""),
    ]
    return "\n\n".join(pieces) + "\n"


# README.md between the markers.

def split_readme(text):
    if text.count(BEGIN) != 1 or text.count(END) != 1 or text.index(BEGIN) > text.index(END):
        raise SystemExit(f"{README} needs one {BEGIN} line and, after it, one {END} line")
    head, rest = text.split(BEGIN + "\n", 1)
    body, tail = rest.split(END, 1)
    return head, body, tail


def between_markers(generated):
    # Blank lines about the section keep the comments out of its first and last paragraphs.
    return "\n" + generated + "\n"


def update(generated):
    head, _, tail = split_readme(README.read_text(encoding="utf-8"))
    README.write_text(head + BEGIN + "\n" + between_markers(generated) + END + tail, encoding="utf-8")


def check(generated, refresh):
    _, body, _ = split_readme(README.read_text(encoding="utf-8"))
    expected = between_markers(generated)
    if body == expected:
        return 0
    sys.stdout.writelines(difflib.unified_diff(body.splitlines(keepends=True), expected.splitlines(keepends=True),
                                               "README.md, between the markers", "what the programs show now"))
    print(f"\nThe walk-through in README.md is not what the programs show now. Refresh it with\n    {refresh}")
    return 1


def main():
    parser = argparse.ArgumentParser(description="The README's walk-through, captured from the programs.")
    parser.add_argument("--bin", type=Path, default=REPOSITORY / "build" / "bin",
                        help="the folder of the built programs (default: build/bin)")
    parser.add_argument("--tmux", help="the tmux to run them in (default: tmux on the PATH)")
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--update", action="store_true", help="rewrite the section in README.md")
    mode.add_argument("--check", action="store_true", help="fail with a diff when README.md differs")
    arguments = parser.parse_args()
    if arguments.tmux:
        korvo_e2e._settings["tmux"] = arguments.tmux
    programs = arguments.bin.resolve()
    generated = section(walk(programs))
    if arguments.update:
        update(generated)
        return 0
    if arguments.check:
        return check(generated, f"python3 {Path(__file__).resolve()} --bin {programs} --update")
    sys.stdout.write(generated)
    return 0


if __name__ == "__main__":
    sys.exit(main())
