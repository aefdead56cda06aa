"""The goals of make bench, as bench/run judges them, the README and bench/RESULTS.md state
them: each goal's text is in both, with what a goal missed means; a missed goal leaves the
run's exit status 0 and a case that did not run as written makes it 1.

    python3 bench/goals_test.py <source folder> [unittest options]
"""

import importlib.machinery
import sys
import types
import unittest
from pathlib import Path

_source = {"folder": None}


def load_bench_run():
    path = str(Path(_source["folder"]) / "bench" / "run")
    loader = importlib.machinery.SourceFileLoader("bench_run", path)
    module = types.ModuleType("bench_run")
    module.__file__ = path
    loader.exec_module(module)
    return module


def one_line(text):
    return " ".join(text.split())


class Goals(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.run_module = load_bench_run()
        cls.readme = one_line((Path(_source["folder"]) / "README.md").read_text())
        cls.results = one_line((Path(_source["folder"]) / "bench" / "RESULTS.md").read_text())

    def test_each_goal_and_what_a_missed_one_means_are_stated(self):
        for where, text in (("README.md", self.readme), ("bench/RESULTS.md", self.results)):
            for goal in self.run_module.GOALS.values():
                with self.subTest(where=where, goal=goal):
                    self.assertTrue(goal in text, f"{where} does not state the goal")
            with self.subTest(where=where, what="a missed goal"):
                self.assertTrue(one_line(self.run_module.MISSED_GOAL) in text,
                                f"{where} does not say what a missed goal means, as bench/run does")

    def result(self, seconds, missing=""):
        """A start-up case whose program took `seconds` against a minimal program's 1 ms."""
        bench = self.run_module
        figure = bench.Figure(seconds, 4096, 4096)
        case = bench.Case("normprob start-up", "start-up", object(), [], missing)
        if missing:
            return bench.Result(case, None, [])
        return bench.Result(case, figure, [bench.Figure(0.0009, 1024), bench.Figure(0.001, 2048)],
                            harness=bench.Figure(0.0005, 1024))

    def test_a_missed_goal_is_no_failure_and_a_case_that_did_not_run_is(self):
        met, missed = self.result(0.0012), self.result(0.0030)
        failed = self.result(0, missing="FAILED: the screen never showed (Y/N)")
        cases = [
            ([met], 0, "1 of 1 goals met", None),
            ([met, missed], 0, "1 of 2 goals met", "missed: normprob start-up"),
            ([met, failed], 1, "1 of 1 goals met", "did not run as written: normprob start-up"),
        ]
        for results, status, count, named in cases:
            with self.subTest(count=count, named=named):
                lines, got = self.run_module.summary(results)
                self.assertEqual(got, status)
                self.assertEqual(lines[0], "bench/run: " + count)
                if named is not None:
                    self.assertIn("bench/run: " + named, lines)


def main():
    arguments = sys.argv[1:]
    if not arguments or arguments[0].startswith("-"):
        sys.exit(f"usage: {sys.argv[0]} SOURCE_FOLDER [unittest options]")
    _source["folder"] = str(Path(arguments[0]).resolve())
    unittest.main(argv=[sys.argv[0]] + arguments[1:])


if __name__ == "__main__":
    main()
