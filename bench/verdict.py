"""Holds the benchmarks' figures against their limits in bench/limits.txt.

A benchmark prints `name value` lines. Each limit is the most that its figure may be; a figure that no benchmark
printed, or that is not a number, has not met its limit.
"""

import math
import re
from dataclasses import dataclass

LIMIT_LINE = re.compile(r"^(?P<name>[\w.]+)\s+(?P<most>\S+)\s*(?:#\s*(?P<source>.*))?$")
FIGURE_LINE = re.compile(r"^(?P<name>[\w.]+)\s+(?P<value>\S+)$")


@dataclass(frozen=True)
class Limit:
    name: str
    most: float
    source: str


@dataclass(frozen=True)
class Judgement:
    name: str
    value: float | None
    limit: Limit | None

    @property
    def met(self):
        """True or False where there is a limit; None where the figure is only shown."""
        if self.limit is None:
            return None
        return self.value is not None and not math.isnan(self.value) and self.value <= self.limit.most


def parse_limits(text):
    """The limits in their order, from lines `name most # where it comes from`; blank and comment lines pass."""
    limits = []
    seen = set()
    for number, line in enumerate(text.splitlines(), start=1):
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        match = LIMIT_LINE.match(stripped)
        most = _number(match.group("most")) if match else None
        if most is None or not match.group("source"):
            raise ValueError(f"line {number} of the limits is not `name most # where it comes from`: {stripped}")
        if match.group("name") in seen:
            raise ValueError(f"line {number} of the limits names {match.group('name')} again")
        seen.add(match.group("name"))
        limits.append(Limit(match.group("name"), most, match.group("source").strip()))
    return limits


def parse_figures(text):
    """The figures of `name value` lines, in their order; a value that is not a number is kept as NaN, and other
    lines pass, since a benchmark may say more on its standard output than its figures."""
    figures = {}
    for line in text.splitlines():
        match = FIGURE_LINE.match(line.strip())
        if match:
            value = _number(match.group("value"))
            figures[match.group("name")] = math.nan if value is None else value
    return figures


def judge(limits, figures):
    """A judgement for each limit, in the limits' order, then one for each figure without a limit."""
    judgements = [Judgement(limit.name, figures.get(limit.name), limit) for limit in limits]
    limited = {limit.name for limit in limits}
    judgements += [Judgement(name, value, None) for name, value in figures.items() if name not in limited]
    return judgements


def all_met(judgements):
    return all(judgement.met is not False for judgement in judgements)


def report(judgements):
    """The lines that show each figure with its limit and whether it is met, and the verdict last."""
    width = max([len("figure")] + [len(judgement.name) for judgement in judgements])
    lines = [f"{'figure':<{width}}  {'value':>10}  {'at most':>10}"]
    for judgement in judgements:
        value = "missing" if judgement.value is None else f"{judgement.value:.4g}"
        most = "-" if judgement.limit is None else f"{judgement.limit.most:g}"
        outcome = {True: "met", False: "not met", None: ""}[judgement.met]
        lines.append(f"{judgement.name:<{width}}  {value:>10}  {most:>10}  {outcome}".rstrip())
    failed = [judgement for judgement in judgements if judgement.met is False]
    limited = [judgement for judgement in judgements if judgement.limit is not None]
    if failed:
        lines.append(f"verdict: not met ({len(failed)} of {len(limited)} limits: {', '.join(j.name for j in failed)})")
    else:
        lines.append(f"verdict: met (all {len(limited)} limits)")
    return lines


def _number(text):
    try:
        return float(text)
    except ValueError:
        return None
