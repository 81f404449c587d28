"""Tests the bench verdict's reading of limits and figures, and its judgement."""

import math
import unittest
from pathlib import Path

import verdict

LIMITS = """
# a comment, and a blank line above
tables.seek_vs_sqlite   0.5   # half of the other engine's time
report.first_page_ms    1000  # a second to the first page
remote.copy_s           60    # a minute for the copy
"""


def judged(figures_text):
    return verdict.judge(verdict.parse_limits(LIMITS), verdict.parse_figures(figures_text))


def outcomes(figures_text):
    return {judgement.name: judgement.met for judgement in judged(figures_text)}


class Verdict(unittest.TestCase):
    def test_each_figure_against_its_limit(self):
        cases = [
            # figures printed, what each is judged, all met
            ("tables.seek_vs_sqlite 0.41\nreport.first_page_ms 1000\nremote.copy_s 12.5\n",
             {"tables.seek_vs_sqlite": True, "report.first_page_ms": True, "remote.copy_s": True}, True),
            ("tables.seek_vs_sqlite 0.5001\nreport.first_page_ms 640\nremote.copy_s 12\n",
             {"tables.seek_vs_sqlite": False, "report.first_page_ms": True, "remote.copy_s": True}, False),
            # a benchmark that did not run, or failed before its figure, has not met the limit
            ("tables.seek_vs_sqlite 0.3\nremote.copy_s 12\n",
             {"tables.seek_vs_sqlite": True, "report.first_page_ms": False, "remote.copy_s": True}, False),
            ("", {"tables.seek_vs_sqlite": False, "report.first_page_ms": False, "remote.copy_s": False}, False),
            # a value that is no number, or no finite one
            ("tables.seek_vs_sqlite nan\nreport.first_page_ms inf\nremote.copy_s fast\n",
             {"tables.seek_vs_sqlite": False, "report.first_page_ms": False, "remote.copy_s": False}, False),
        ]
        for figures, expected, met in cases:
            with self.subTest(figures=figures):
                self.assertEqual(outcomes(figures), expected)
                self.assertEqual(verdict.all_met(judged(figures)), met)

    def test_figures_without_a_limit_are_shown_and_do_not_decide(self):
        text = "tables.seek_vs_sqlite 0.4\nreport.first_page_ms 900\nremote.copy_s 30\ntables.seek_seconds 1e-05\n"
        judgements = judged(text)
        self.assertEqual(judgements[-1].name, "tables.seek_seconds")
        self.assertIsNone(judgements[-1].met)
        self.assertTrue(verdict.all_met(judgements))

    def test_lines_that_are_not_figures_pass(self):
        figures = verdict.parse_figures("building...\n  remote.copy_s   7.25 \nremote copy done in 7 s\n")
        self.assertEqual(figures, {"remote.copy_s": 7.25})
        self.assertTrue(math.isnan(verdict.parse_figures("remote.copy_s slow")["remote.copy_s"]))

    def test_report_names_what_falls_short(self):
        lines = verdict.report(judged("tables.seek_vs_sqlite 0.62\nremote.copy_s 12\n"))
        self.assertRegex(lines[1], r"^tables\.seek_vs_sqlite\s+0\.62\s+0\.5\s+not met$")
        self.assertRegex(lines[2], r"^report\.first_page_ms\s+missing\s+1000\s+not met$")
        self.assertRegex(lines[3], r"^remote\.copy_s\s+12\s+60\s+met$")
        self.assertEqual(lines[-1], "verdict: not met (2 of 3 limits: tables.seek_vs_sqlite, report.first_page_ms)")
        met = verdict.report(judged("tables.seek_vs_sqlite 0.4\nreport.first_page_ms 9\nremote.copy_s 1\n"))
        self.assertEqual(met[-1], "verdict: met (all 3 limits)")

    def test_limits_that_cannot_be_read_are_refused(self):
        cases = [
            "remote.copy_s 60\n",  # no word of where it comes from
            "remote.copy_s a_minute # from the copy\n",
            "remote.copy_s # from the copy\n",
            "remote.copy_s 60 # from the copy\nremote.copy_s 50 # again\n",
        ]
        for text in cases:
            with self.subTest(text=text):
                with self.assertRaises(ValueError):
                    verdict.parse_limits(text)

    def test_the_benchmarks_limits_are_read(self):
        limits = verdict.parse_limits((Path(__file__).parent / "limits.txt").read_text())
        most = {limit.name: limit.most for limit in limits}
        self.assertEqual(most["tables.scan_vs_sqlite"], 0.5)
        self.assertEqual(most["sintegra.growth"], 2.2)
        self.assertEqual(most["remote.copy_s"], 60)

if __name__ == "__main__":
    unittest.main()
