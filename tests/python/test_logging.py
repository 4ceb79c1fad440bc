"""Diagnostic logging switches, read once at the first import (fresh interpreters)."""

import pytest

CALL = """
import _corvane_binding_test as t
t.FakeClient().ping(3)
"""


def stderr_of(python, env, code=CALL):
    return python(code, env).stderr


@pytest.mark.parametrize("value", [" TRUE ", "On", "yes", "1", "\ttrue\n"])
def test_switch_on(python, value):
    err = stderr_of(python, {"CORVANE_RPC_DEBUG": value, "NO_COLOR": "1"})
    lines = [l for l in err.splitlines() if "fake exchange" in l]
    assert len(lines) == 1, err
    assert " DEBUG ThreadId(" in lines[0]
    assert lines[0].endswith("corvane_sdk::rpc: fake exchange value=3")
    assert "wait_for_future" not in lines[0]  # no span with the default filter


@pytest.mark.parametrize("value", ["", "0", "false", "yes please", "2", None])
def test_switch_off(python, value):
    env = {} if value is None else {"CORVANE_RPC_DEBUG": value}
    assert stderr_of(python, env) == ""


def test_switch_read_only_at_first_import(python):
    code = """
    import os
    import _corvane_binding_test as t
    os.environ["CORVANE_RPC_DEBUG"] = "1"
    t.FakeClient().ping(3)
    """
    assert stderr_of(python, {}, code) == ""


def test_trace_filter_shows_the_bridge_span(python):
    err = stderr_of(python, {
        "CORVANE_RPC_DEBUG": "1", "NO_COLOR": "1",
        "CORVANE_LOG": "corvane_sdk::rpc=debug,corvane_sdk_bindings::runtime=trace"})
    line = next(l for l in err.splitlines() if "fake exchange" in l)
    assert " wait_for_future: corvane_sdk::rpc: fake exchange" in line


def test_colour_follows_no_color(python):
    coloured = stderr_of(python, {"CORVANE_RPC_DEBUG": "1", "NO_COLOR": ""})
    assert "\x1b[" in coloured
    plain = stderr_of(python, {"CORVANE_RPC_DEBUG": "1", "NO_COLOR": "1"})
    assert plain and "\x1b[" not in plain
