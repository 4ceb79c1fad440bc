"""The driver of `make test`: runs its stages under their own headings and ends with their total.

    /usr/bin/python3 tests/run_stages.py --make make --build build --asan-build build-asan \
        --fuzz-targets "a b c" --fuzz-seconds 20

Stages, in this order, each step a target of the Makefile run by a make of its own:
  normal build     build, format check, C++ tests (ctest), Python tests (pytest), install check
  sanitizer build  build, C++ tests and Python tests again, under AddressSanitizer and
                   UndefinedBehaviorSanitizer
  fuzzing          build, then each fuzz target for --fuzz-seconds

The tests of ctest and pytest are counted one by one from their JUnit reports; the format check,
the install check and each fuzz target count as one check each. A failed test does not stop the
run, so that one run shows every failure; a failed build does, since nothing after it could run.
A step that fails without a failed test in its report (a sanitizer report at exit, a crash
before the report is written) counts as one failure.

The last line is the total, alone on its line:
    total: N passed, N failed[, N skipped]
and the exit status is 1 when anything failed, else 0.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass, field


@dataclass
class Count:
    passed: int = 0
    failed: int = 0
    skipped: int = 0

    def add(self, other):
        self.passed += other.passed
        self.failed += other.failed
        self.skipped += other.skipped

    def text(self):
        out = f"{self.passed} passed, {self.failed} failed"
        return out + (f", {self.skipped} skipped" if self.skipped else "")


@dataclass
class Step:
    label: str
    target: list  # make target and variables
    kind: str  # "build": stops the run when it fails; "check": one check; "junit": a report


@dataclass
class Stage:
    title: str
    steps: list
    results: list = field(default_factory=list)  # (label, Count or None when not run)


def junit_count(path):
    """Counts a ctest or pytest JUnit report; None when there is none (the step did not get as
    far as writing it)."""
    if not os.path.exists(path):
        return None
    try:
        root = ElementTree.parse(path).getroot()
    except ElementTree.ParseError:
        return None
    suites = [root] if root.tag == "testsuite" else root.findall("testsuite")
    count = Count()
    for suite in suites:
        number = lambda name: int(suite.get(name, "0") or 0)  # noqa: E731
        failed = number("failures") + number("errors")
        skipped = number("skipped") + number("disabled")
        count.failed += failed
        count.skipped += skipped
        count.passed += number("tests") - failed - skipped
    return count


def run_step(make, step, reports):
    """Runs one step; returns its count."""
    command = make + ["--no-print-directory"] + step.target
    report = None
    if step.kind == "junit":
        report = os.path.join(reports, f"{len(os.listdir(reports))}.xml")
        command.append(f"JUNIT={report}")
    print(f"---- {step.label}", flush=True)
    status = subprocess.run(command).returncode
    if step.kind == "junit":
        count = junit_count(report)
        if status != 0 and (count is None or count.failed == 0):
            why = "no report of its tests" if count is None else "no failed test in its report"
            print(f"---- {step.label}: exited with status {status} with {why}; counted as one "
                  "failure", flush=True)
            count = count or Count()
            count.failed += 1
        return count or Count()
    return Count(passed=1) if status == 0 else Count(failed=1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--make", default="make", help="the make to run the steps with")
    parser.add_argument("--build", default="build")
    parser.add_argument("--asan-build", default="build-asan")
    parser.add_argument("--fuzz-targets", default="")
    parser.add_argument("--fuzz-seconds", type=int, default=20)
    args = parser.parse_args()
    make = args.make.split()

    fuzz_targets = args.fuzz_targets.split()
    stages = [
        Stage(f"normal build ({args.build}/)", [
            Step("build", ["build"], "build"),
            Step("format check (1 check)", ["format-check"], "check"),
            Step("C++ tests (ctest)", ["test-cpp"], "junit"),
            Step("Python tests (pytest)", ["test-python"], "junit"),
            Step("install check (1 check)", ["test-install"], "check"),
        ]),
        Stage(f"sanitizer build ({args.asan_build}/, AddressSanitizer and "
              "UndefinedBehaviorSanitizer)", [
            Step("build", ["asan-build"], "build"),
            Step("C++ tests (ctest)", ["test-asan-cpp"], "junit"),
            Step("Python tests (pytest)", ["test-asan-python"], "junit"),
        ]),
        Stage(f"fuzzing ({args.fuzz_seconds} s per target, each target counted as one check)", [
            Step("build", ["fuzz-build"], "build"),
        ] + [
            Step(f"fuzz target {t} (1 check)",
                 ["fuzz", f"FUZZ_TARGETS={t}", f"FUZZ_SECONDS={args.fuzz_seconds}"], "check")
            for t in fuzz_targets
        ]),
    ]

    stopped = None
    with tempfile.TemporaryDirectory(prefix="corvane_test_reports.") as reports:
        for stage in stages:
            if stopped:
                break
            print(f"\n======== {stage.title}", flush=True)
            for step in stage.steps:
                count = run_step(make, step, reports)
                if step.kind == "build":
                    if count.failed:
                        stage.results.append(("build FAILED", count))
                        stopped = f"{stage.title.split(' (')[0]}: the build failed"
                        break
                    continue  # a build that worked is no test of its own
                stage.results.append((step.label, count))

    total = Count()
    width = max((len(label) for stage in stages for label, _ in stage.results), default=0)
    print("\n======== counts", flush=True)
    for stage in stages:
        name = stage.title.split(" (")[0]
        if not stage.results:
            print(f"{name:16} not run")
        for label, count in stage.results:
            print(f"{name:16} {label:{width}}  {count.text()}")
            name = ""
            total.add(count)
    if stopped:
        print(f"stopped early: {stopped}")
    print(f"total: {total.text()}", flush=True)
    return 1 if total.failed else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except KeyboardInterrupt:
        sys.exit(130)
