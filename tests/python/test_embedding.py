"""Python embedded in a C++ program that uses the SDK itself (tests/cpp/embedding).

The program is linked with -rdynamic, so every name of its own copy of the SDK is in the process's
global scope when the interpreter loads the module; the module must still use its own copy
throughout. Finalizing the interpreter then ends the module's part in DDS, and only that: the
program's clients keep working, and new ones can be made. A later interpreter of the same process
cannot import the module again, and says so at once."""

import os
import subprocess
from pathlib import Path

from fake_robot import FakeRobot
from script_env import script_env

SCRIPT = {"services": {"rt/LocoApiTopic": {"2017": [{"body": '{"mode":2}'}]}}}
REFUSED = ("ImportError: corvane_sdk_bindings cannot be imported again once the interpreter that "
           "imported it has been finalized: it can be loaded only once per process")


def start(*steps):
    build = os.environ.get("CORVANE_BUILD") or Path(__file__).resolve().parents[2] / "build"
    env = script_env()
    if "ASAN_OPTIONS" in env:
        # An interpreter initialized a second time keeps what the first one left behind, which
        # is the interpreter's own and no leak of ours.
        env["ASAN_OPTIONS"] += ":detect_leaks=0"
    return subprocess.Popen([str(Path(build) / "tests/cpp/embedding/embedded_python"), *steps],
                            env=env, text=True, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)


def finish(proc, given=None):
    try:
        return proc.communicate(given, timeout=60)
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()


def participants(lines):
    """The program's participant and the other ones, from the lines of a `participants` step."""
    own = [line.split()[-1] for line in lines if line.startswith("program participant ")]
    others = [line.split()[-1] for line in lines if line.startswith("other participant ")]
    return own, others


def test_finalizing_python_ends_the_modules_participant_and_leaves_the_programs_clients():
    with FakeRobot(SCRIPT) as robot:
        proc = start("cpp_new", "cpp_call",
                     "py:import corvane_sdk_bindings as csb\n"
                     "c = csb.CorvaneClient(startup_wait_sec=0.3)\n"
                     "print('py get_mode:', c.get_mode().mode)",
                     "participants", "finalize", "participants", "pause",
                     "cpp_call", "cpp_new", "cpp_call")
        try:
            head = []
            while not head or head[-1] not in ("PAUSE\n", ""):
                head.append(proc.stdout.readline())
            assert head[:3] == ["cpp client made\n", "cpp get_mode: 2\n", "py get_mode: 2\n"]
            assert head[-1] == "PAUSE\n", head
            finalized = head.index("finalized 0\n")
            # Two participants while the interpreter runs: the program's and the module's.
            own, [module] = participants(head[:finalized])
            # Afterwards only the program's: peers see the module's go, and only that.
            assert participants(head[finalized:]) == (own, [])
            assert robot.wait_for("participant_gone", timeout=2,
                                  where=lambda r: r["participant"] == module)
            assert own[0] not in {r["participant"] for r in robot.records("participant_gone")}
        finally:
            out, err = finish(proc, "go\n")
        assert proc.returncode == 0, err
        assert out.splitlines() == ["cpp get_mode: 2", "cpp client made", "cpp get_mode: 2",
                                    "cpp get_mode: 2"]


def test_a_second_interpreter_cannot_import_the_module():
    out, err = finish(start(
        "py:import corvane_sdk_bindings as csb\n"
        "csb.CorvaneClient(startup_wait_sec=0)\n"
        "print('first: imported')",
        "finalize",
        *["py:import sys\n"
          "try:\n"
          "    import corvane_sdk_bindings\n"
          "except ImportError as e:\n"
          "    print('again: ImportError:', e, 'corvane_sdk_bindings' in sys.modules)\n"
          "else:\n"
          "    print('again: imported')"] * 2,
        "finalize"))
    assert out.splitlines() == ["first: imported", "finalized 0", f"again: {REFUSED} False",
                                f"again: {REFUSED} False", "finalized 0"], err
