"""The binding layer, through the test module's classes: argument matching, conversions,
enumeration classes, value classes and properties."""

import collections.abc
import gc
import math

import numpy
import pytest


# --- argument matching ----------------------------------------------------------------------

@pytest.mark.parametrize("call, message", [
    (lambda bt: bt.Point(), "Point.__new__() missing 1 required positional argument: 'x'"),
    (lambda bt: bt.Point(1, 2, 3),
     "Point.__new__() takes from 1 to 2 positional arguments but 3 were given"),
    (lambda bt: bt.Point(1, z=2), "Point.__new__() got an unexpected keyword argument 'z'"),
    (lambda bt: bt.Point(1, x=2), "Point.__new__() got multiple values for argument 'x'"),
    (lambda bt: bt.FakeClient().fail(),
     "FakeClient.fail() missing 1 required positional argument: 'message'"),
    (lambda bt: bt.FakeClient().fail("a", "b"),
     "FakeClient.fail() takes 1 positional arguments but 2 were given"),
    (lambda bt: bt.FakeClient().ping(1, value=2),
     "FakeClient.ping() got multiple values for argument 'value'"),
    (lambda bt: bt.FakeClient().ping(1, size=2),
     "FakeClient.ping() got an unexpected keyword argument 'size'"),
    (lambda bt: bt.FakeClient(1, 2),
     "FakeClient.__new__() takes from 0 to 1 positional arguments but 2 were given"),
    (lambda bt: bt.Sample(1, 2),
     "Sample.__new__() missing 5 required positional arguments: "
     "'small', 'flag', 'label', 'color', and 'point'"),
    (lambda bt: bt.Sample(1, 2, 3, True, "l", bt.Color.RED),
     "Sample.__new__() missing 1 required positional argument: 'point'"),
    (lambda bt: bt.Sample(1, 2, 3, True, "l"),
     "Sample.__new__() missing 2 required positional arguments: 'color' and 'point'"),
    # Too many positional arguments win over keyword errors; keyword errors over missing ones.
    (lambda bt: bt.Point(1, 2, 3, z=1),
     "Point.__new__() takes from 1 to 2 positional arguments but 3 were given"),
    (lambda bt: bt.Point(y=1, z=2), "Point.__new__() got an unexpected keyword argument 'z'"),
])
def test_matching_errors(bt, call, message):
    with pytest.raises(TypeError) as info:
        call(bt)
    assert str(info.value) == message


def test_keywords_and_defaults(bt):
    p = bt.Point(y=2, x=1)
    assert (p.x, p.y) == (1.0, 2.0)
    assert bt.Point(3).y == 0.0


def test_method_without_parameters_uses_the_interpreters_error(bt):
    with pytest.raises(TypeError, match="takes no arguments"):
        bt.FakeClient().startup_wait(1)


# --- conversions ----------------------------------------------------------------------------

def sample(bt, **changes):
    args = dict(ratio=0.5, count=1, small=2, flag=True, label="l", color=bt.Color.RED,
                point=bt.Point(1, 2))
    args.update(changes)
    return bt.Sample(**args)


@pytest.mark.parametrize("name, value, error, message", [
    ("ratio", "1", TypeError, "argument 'ratio': must be real number, not str"),
    ("count", 1.5, TypeError,
     "argument 'count': 'float' object cannot be interpreted as an integer"),
    ("count", 2**31, OverflowError, "out of range integral type conversion attempted"),
    ("count", -2**31 - 1, OverflowError, "out of range integral type conversion attempted"),
    ("count", 2**64, OverflowError, "Python int too large to convert to C long"),
    ("small", 65536, OverflowError, "out of range integral type conversion attempted"),
    ("small", -1, OverflowError, "out of range integral type conversion attempted"),
    # Beyond a C long a narrow unsigned field reports the interpreter's own overflow.
    ("small", 2**63, OverflowError, "Python int too large to convert to C long"),
    ("small", -2**63 - 1, OverflowError, "Python int too large to convert to C long"),
    ("flag", 1, TypeError, "argument 'flag': 'int' object cannot be converted to 'bool'"),
    ("flag", None, TypeError, "argument 'flag': 'NoneType' object cannot be converted to 'bool'"),
    ("label", 3, TypeError, "argument 'label': 'int' object cannot be converted to 'str'"),
    ("color", 0, TypeError, "argument 'color': 'int' object cannot be converted to 'Color'"),
    ("color", "Shade.DARK", TypeError,
     "argument 'color': 'Shade' object cannot be converted to 'Color'"),
    ("point", "Sample", TypeError,
     "argument 'point': 'Sample' object cannot be converted to 'Point'"),
    ("values", "12", TypeError, "argument 'values': Can't extract `str` to `Vec`"),
    ("values", {1.0}, TypeError, "argument 'values': 'set' object cannot be converted to 'Sequence'"),
    ("values", [1.0, "x"], TypeError, "argument 'values': must be real number, not str"),
    ("pairs", [[1, "a"]], TypeError,
     "argument 'pairs': 'list' object cannot be converted to 'tuple'"),
    ("pairs", [(1, "a", 2)], ValueError, "expected tuple of length 2, but got tuple of length 3"),
    ("pairs", [(1, 2)], TypeError, "argument 'pairs': 'int' object cannot be converted to 'str'"),
    ("pairs", [(256, "a")], OverflowError, "out of range integral type conversion attempted"),
])
def test_conversion_errors(bt, name, value, error, message):
    if value == "Shade.DARK":
        value = bt.Shade.DARK
    elif value == "Sample":
        value = sample(bt)
    with pytest.raises(error) as info:
        sample(bt, **{name: value})
    assert str(info.value) == message
    assert type(info.value) is error
    if error is TypeError:
        assert info.value.__cause__ is not None


def test_first_failing_parameter_wins(bt):
    with pytest.raises(TypeError, match="^argument 'ratio'"):
        bt.Sample("x", "y", 3, True, "l", bt.Color.RED, bt.Point(1))


def test_accepted_values(bt):
    class Half:
        def __float__(self):
            return 0.5

    class Index:
        def __index__(self):
            return 7

    s = sample(bt, ratio=Half(), count=Index(), small=65535, flag=numpy.bool_(True),
               values=(1, 2.5), label="é")
    assert (s.ratio, s.count, s.small, s.flag, s.values, s.label) == (
        0.5, 7, 65535, True, [1.0, 2.5], "é")
    assert sample(bt, flag=numpy.False_).flag is False
    assert sample(bt, values=range(2)).values == [0.0, 1.0]
    assert sample(bt, pairs=[(1, "a"), (255, "b")]).pairs == ["1:a", "255:b"]


class _Items(collections.abc.Sequence):
    """A sequence that reports `length` and yields `items` when iterated."""

    def __init__(self, items, length):
        self.items, self.length = items, length

    def __len__(self):
        if isinstance(self.length, Exception):
            raise self.length
        return self.length

    def __getitem__(self, i):
        return 9.0

    def __iter__(self):
        return iter(self.items)


def _generator():
    yield 1.0


# The one rule for list parameters: a list, a tuple or another collections.abc.Sequence, never a
# str; the reported length is only a hint.
@pytest.mark.parametrize("given, stored", [
    ([1, 2.5], [1.0, 2.5]),
    ((1, 2.5), [1.0, 2.5]),
    (range(2), [0.0, 1.0]),
    (_Items([1.0, 2.0], 2), [1.0, 2.0]),
    (_Items([1.0, 2.0], 2**62), [1.0, 2.0]),  # a huge length reserves nothing unreasonable
    (_Items([1.0], 2**63 - 1), [1.0]),
    (_Items([1.0, 2.0], RuntimeError("no length")), [1.0, 2.0]),
])
def test_sequence_rule_accepts(bt, given, stored):
    assert sample(bt, values=given).values == stored


@pytest.mark.parametrize("given, message", [
    ("12", "argument 'values': Can't extract `str` to `Vec`"),
    ({1.0}, "argument 'values': 'set' object cannot be converted to 'Sequence'"),
    (_generator(), "argument 'values': 'generator' object cannot be converted to 'Sequence'"),
    (3, "argument 'values': 'int' object cannot be converted to 'Sequence'"),
    (numpy.array([1.0, 2.0]),
     "argument 'values': 'ndarray' object cannot be converted to 'Sequence'"),
    ({1: 1.0}, "argument 'values': 'dict' object cannot be converted to 'Sequence'"),
])
def test_sequence_rule_refuses(bt, given, message):
    with pytest.raises(TypeError) as info:
        sample(bt, values=given)
    assert str(info.value) == message


def test_sequence_items_come_from_iteration(bt):
    # A negative length is the interpreter's ValueError inside len(): no hint, not an error.
    assert sample(bt, values=_Items([1.0], -1)).values == [1.0]

    class Broken(_Items):
        def __iter__(self):
            raise KeyError("iteration")

    with pytest.raises(KeyError):
        sample(bt, values=Broken([], 1))
    assert sample(bt, count=True).count == 1  # bool is an int with __index__
    assert sample(bt, ratio=True).ratio == 1.0


@pytest.mark.parametrize("given, stored", [
    (0.1, 0.10000000149011612),
    (1e39, math.inf),
    (-1e39, -math.inf),
    (3.4028235e38, 3.4028234663852886e38),  # just above the largest float: rounds down to it
    (3.4028235677973366e38, math.inf),  # the exact tie goes to even, an infinity
    (2, 2.0),
])
def test_float32_narrowing(bt, given, stored):
    assert bt.Point(given).x == stored


def test_nan_is_kept(bt):
    assert math.isnan(bt.Point(float("nan")).x)


# --- enumeration classes --------------------------------------------------------------------

def test_enum_members_and_comparison(bt):
    Color, Shade = bt.Color, bt.Shade
    assert Color.RED is Color.RED
    assert int(Color.UNKNOWN) == -1 and int(Color.GREEN) == 1
    assert Color.RED == Color.RED and not (Color.RED != Color.RED)
    assert Color.RED != Color.GREEN
    assert not (Color.RED == 0) and Color.RED != 0 and not (0 == Color.RED)
    assert not (Color.RED == Shade.DARK)  # same value, other class
    assert Color.RED in [Color.GREEN, Color.RED]
    assert bool(Color.RED) is True
    for op in ("<", "<=", ">", ">="):
        with pytest.raises(TypeError):
            eval(f"a {op} b", {"a": Color.RED, "b": Color.GREEN})
    with pytest.raises(TypeError):
        hash(Color.RED)
    with pytest.raises(TypeError):
        {Color.RED}


def test_enum_text_and_class_shape(bt):
    assert repr(bt.Color.GREEN) == "Color.GREEN" == str(bt.Color.GREEN) == f"{bt.Color.GREEN}"
    assert repr(bt.Shade.DARK).startswith("<corvane_sdk_bindings.Shade object at 0x")
    assert bt.Color.__module__ == "corvane_sdk_bindings"
    assert bt.Color.__doc__ is None
    assert [k for k in vars(bt.Color) if k.isupper()] == ["RED", "GREEN", "UNKNOWN"]
    with pytest.raises(TypeError):
        bt.Color()
    with pytest.raises(TypeError):
        bt.Color(1)
    with pytest.raises(TypeError):
        type("Sub", (bt.Color,), {})
    with pytest.raises(AttributeError):
        bt.Color.RED.name = "x"
    with pytest.raises(TypeError):
        [1, 2][bt.Color.GREEN]


def test_enum_getter_gives_a_new_equal_member(bt):
    got = sample(bt, color=bt.Color.GREEN).color
    assert got == bt.Color.GREEN and got is not bt.Color.GREEN


# --- value classes --------------------------------------------------------------------------

def test_value_class_shape(bt):
    assert bt.Point.__text_signature__ == "(x, y=0)"
    assert bt.Point.__doc__ == ""
    assert bt.Point.__module__ == "corvane_sdk_bindings"
    assert bt.Point.origin.__text_signature__ == "()"
    assert bt.FakeClient.ping.__text_signature__ == "($self, value, scale=None)"
    o = bt.Point.origin()
    assert (o.x, o.y) == (0.0, 0.0) and type(o) is bt.Point
    with pytest.raises(TypeError):
        type("Sub", (bt.Point,), {})
    p = bt.Point(1)
    with pytest.raises(AttributeError):
        p.z = 1
    assert not hasattr(p, "__dict__")
    q = bt.Point(1)
    assert p != q and p == p and len({p, q}) == 2


def test_writable_property(bt):
    p = bt.Point(1, 2)
    p.x = 3
    assert p.x == 3.0
    with pytest.raises(TypeError) as info:
        p.x = "a"
    assert str(info.value) == "argument 'value': must be real number, not str"
    assert p.x == 3.0
    with pytest.raises(AttributeError, match="^can't delete attribute$"):
        del p.x


def test_read_only_properties_and_copies(bt):
    p = bt.Point(1, 2)
    s = sample(bt, point=p, values=[1.0])
    p.x = 9  # the sample holds its own copy
    assert s.point.x == 1.0
    s.point.x = 5  # a read gives a new copy
    assert s.point.x == 1.0
    assert s.point is not s.point
    s.values.append(2.0)
    assert s.values == [1.0]
    with pytest.raises(AttributeError):
        s.count = 3


# Tuned is declared from its record's field list only: signature, defaults, properties and text
# form all come from that one declaration.
@pytest.fixture(scope="module")
def tuned(bt):
    return bt.tuned_type()


def test_declared_class_signature_and_defaults(tuned):
    assert tuned.__text_signature__ == (
        "(color_code, pace, level=-3, gain=0.5, rate=1.0, enabled=True, mode=..., limit=None, "
        "tag='t', floor=None)")
    assert tuned.__doc__ == ""
    t = tuned(7, None)
    assert (t.color_code, t.speed, t.level, t.gain, t.rate, t.enabled, t.mode, t.limit) == (
        7, 500, -3, 0.5, 1.0, True, "auto", None)
    assert repr(t) == ("Tuned(color_code=7, speed=500, level=-3, gain=0.5, rate=1, mode='auto', "
                       "limit=None, tag='t', floor=4)")
    assert str(tuned(1, pace=9, rate=2.5, limit=3, tag="x", floor=None)) == (
        "Tuned(color_code=1, speed=9, level=-3, gain=0.5, rate=2.5, mode='auto', limit=3, "
        "tag='x', floor=4)")
    assert tuned(1, 2, floor=-1).floor == -1


@pytest.mark.parametrize("call, error, message", [
    (lambda tuned: tuned(), TypeError,
     "Tuned.__new__() missing 2 required positional arguments: 'color_code' and 'pace'"),
    (lambda tuned: tuned(1, 2, secret="s"), TypeError,
     "Tuned.__new__() got an unexpected keyword argument 'secret'"),
    (lambda tuned: tuned(1, speed=2), TypeError,
     "Tuned.__new__() got an unexpected keyword argument 'speed'"),
    (lambda tuned: tuned(1, 2, mode=None), TypeError,
     "argument 'mode': 'NoneType' object cannot be converted to 'str'"),
    (lambda tuned: tuned(1, 70000), OverflowError,
     "out of range integral type conversion attempted"),
    (lambda tuned: tuned(1, 2, limit="x"), TypeError,
     "argument 'limit': 'str' object cannot be interpreted as an integer"),
])
def test_declared_class_argument_errors(tuned, call, error, message):
    with pytest.raises(error) as info:
        call(tuned)
    assert str(info.value) == message


def test_declared_class_properties(bt, tuned):
    t = tuned(1, 2)
    assert not hasattr(t, "secret") and not hasattr(t, "tag")
    t.level, t.limit = 8, 3
    assert (t.level, t.limit) == (8, 3)
    with pytest.raises(AttributeError, match="is not writable"):
        t.color_code = 0
    assert tuned(1, 2).color_code_enum() == bt.Color.GREEN
    assert tuned(7, 2).color_code_enum() is None
    assert tuned.color_code_enum.__text_signature__ == "($self)"


# --- C++ exceptions -------------------------------------------------------------------------

# Every kind of entry point the interpreter calls, each with one C++ exception armed through
# throw_next: the exception arrives as a Python one and the objects stay usable.
ENTRY_POINTS = {
    "method": lambda bt, client, point: client.ping(1),  # thrown inside the SDK call
    "method without arguments": lambda bt, client, point: client.startup_wait(),
    "client constructor": lambda bt, client, point: bt.FakeClient(),
    "value constructor": lambda bt, client, point: bt.Point(1),
    "repr slot": lambda bt, client, point: repr(point),
}


@pytest.mark.parametrize("kind, message", [
    ("bad_alloc", None),
    ("runtime", "thrown by the test module"),
    ("unknown", "a C++ exception of unknown type"),
])
@pytest.mark.parametrize("entry", list(ENTRY_POINTS))
def test_cpp_exceptions_become_python_exceptions(bt, entry, kind, message):
    client, point = bt.FakeClient(), bt.Point(1, 2)
    # Clients of earlier tests still caught in reference cycles (tracebacks) must not be
    # collected in between and change the count.
    gc.collect()
    clients = bt.live_clients()
    bt.throw_next(kind)
    with pytest.raises(BaseException) as info:  # noqa: B017 - the type is checked below
        ENTRY_POINTS[entry](bt, client, point)
    gc.collect()
    if message is None:
        assert type(info.value) is MemoryError
    else:
        assert type(info.value) is bt.panic_type() and str(info.value) == message
    assert bt.live_clients() == clients
    # The exception was thrown once; everything works as before.
    assert client.ping(4, 2) == 8 and client.startup_wait() is None
    assert repr(point) == "Point(1.000000, 2.000000)" and bt.Point(3).x == 3.0
    assert type(bt.FakeClient()) is bt.FakeClient


def test_cpp_exception_in_the_module_body_fails_the_import(python):
    python("""
        import os
        try:
            import _corvane_binding_test
        except BaseException as e:
            assert type(e).__name__ == "PanicException", repr(e)
            assert str(e) == "thrown by the test module"
        else:
            raise AssertionError("the import succeeded")
        del os.environ["CORVANE_BINDING_TEST_FAIL_BODY"]
        import _corvane_binding_test as t
        assert t.body_runs() == 2 and t.FakeClient().ping(1) == 1
        """, env={"CORVANE_BINDING_TEST_FAIL_BODY": "runtime"})
