"""tests/run_stages.py, the driver of `make test`, run against a stand-in for make: each step's
exit status and JUnit report come from a plan, and the total line must add them up."""

import json
import subprocess
import sys
import textwrap
from pathlib import Path

import pytest

from script_env import script_env

DRIVER = Path(__file__).resolve().parents[1] / "run_stages.py"

# Stands in for make: looks its target up in plan.json, writes the JUnit report the plan gives
# (ctest's form, a bare <testsuite>, or pytest's, inside <testsuites>) and exits as planned.
FAKE_MAKE = textwrap.dedent('''
    import json, sys
    from pathlib import Path
    args = sys.argv[1:]
    target = next(a for a in args if not a.startswith("-") and "=" not in a)
    extra = [a for a in args if "=" in a and not a.startswith("JUNIT=")]
    key = " ".join([target] + extra)
    plan = json.loads((Path(__file__).parent / "plan.json").read_text()).get(key, {})
    with open(Path(__file__).parent / "ran.txt", "a") as ran:
        ran.write(key + "\\n")
    junit = next((a[6:] for a in args if a.startswith("JUNIT=")), None)
    report = plan.get("report")
    if junit and report:
        attrs = " ".join(f'{k}="{v}"' for k, v in report.items())
        text = f"<testsuite {attrs}></testsuite>"
        if "errors" in report:
            text = f"<testsuites>{text}</testsuites>"
        Path(junit).write_text(text)
    sys.exit(plan.get("status", 0))
''')

CTEST_OK = {"report": {"tests": 10, "failures": 0, "disabled": 0, "skipped": 1}}
PYTEST_OK = {"report": {"tests": 7, "failures": 0, "errors": 0, "skipped": 2}}
ALL_STEPS = ["build", "format-check", "test-cpp", "test-python", "test-install", "asan-build",
             "test-asan-cpp", "test-asan-python", "fuzz-build",
             "fuzz FUZZ_TARGETS=a FUZZ_SECONDS=1", "fuzz FUZZ_TARGETS=b FUZZ_SECONDS=1"]


@pytest.mark.parametrize("plan, total, ran", [
    # Everything passes: 2 x (9 + 5) tests, format and install checks, 2 fuzz targets.
    ({}, "total: 32 passed, 0 failed, 6 skipped", ALL_STEPS),
    # Failed tests are counted, and the later stages still run.
    ({"test-cpp": {"status": 8, "report": {"tests": 10, "failures": 3, "disabled": 1,
                                          "skipped": 0}},
      "test-asan-python": {"status": 1, "report": {"tests": 7, "failures": 1, "errors": 1,
                                                   "skipped": 0}},
      "fuzz FUZZ_TARGETS=b FUZZ_SECONDS=1": {"status": 1}},
     "total: 28 passed, 6 failed, 4 skipped", ALL_STEPS),
    # A step that fails with a clean report (a sanitizer report at exit) is one failure; so is
    # one that ends before it writes its report, and a failed format or install check.
    ({"test-asan-cpp": {"status": 1}, "test-python": {"status": 1, "report": None},
      "format-check": {"status": 2}, "test-install": {"status": 1}},
     "total: 25 passed, 4 failed, 4 skipped", ALL_STEPS),
    # A failed build stops the run: nothing after it can run.
    ({"asan-build": {"status": 2}}, "total: 16 passed, 1 failed, 3 skipped", ALL_STEPS[:6]),
    ({"build": {"status": 2}}, "total: 0 passed, 1 failed", ALL_STEPS[:1]),
])
def test_total_line_adds_up_every_stage(tmp_path, plan, total, ran):
    defaults = {"test-cpp": CTEST_OK, "test-asan-cpp": CTEST_OK,
                "test-python": PYTEST_OK, "test-asan-python": PYTEST_OK}
    plan = {**plan, **{target: {**report, **plan.get(target, {})}
                       for target, report in defaults.items()}}
    (tmp_path / "plan.json").write_text(json.dumps(plan))
    (tmp_path / "make.py").write_text(FAKE_MAKE)
    result = subprocess.run(
        [sys.executable, str(DRIVER), "--make", f"{sys.executable} {tmp_path / 'make.py'}",
         "--fuzz-targets", "a b", "--fuzz-seconds", "1"],
        env=script_env(), capture_output=True, text=True, timeout=60)
    assert result.stdout.splitlines()[-1] == total, result.stdout
    assert result.returncode == (0 if " 0 failed" in total else 1)
    assert (tmp_path / "ran.txt").read_text().splitlines() == ran
