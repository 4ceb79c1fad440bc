// _corvane_binding_test: a test-only extension module built from the binding layer and the module
// frame, so that the Python tests can exercise them apart from any client area. It holds a
// tiny enumeration (Color, Shade), two value classes (Point, writable; Sample, one parameter of
// every kind) and a fake client class (FakeClient) that follows the client constructor convention
// and thread binding and runs its work through wait_for_future. Its classes report the module
// name of the real module, exactly as the real classes do.
//
// Test switches and probes:
//   CORVANE_BINDING_TEST_FAIL_BODY  when set and non-empty at import, the module body fails; with
//                      a kind of throw_next as its value, the body throws that C++ exception
//   throw_next(kind)   arms one C++ exception, thrown by the next of: the fake SDK client's
//                      construction and its ping, FakeClient.startup_wait(), the constructor and
//                      the text form of Point. Kinds: "bad_alloc", "runtime" (a std::runtime_error
//                      "thrown by the test module"), "unknown" (not a std::exception)
//   body_runs()        how often the module body has run in this process
//   runtime_created()  whether the process-wide runtime exists (in this binary)
//   live_clients()     how many fake SDK clients are alive
//   json_sample(name)  json_value_to_py of a fixed JsonValue ("mixed", "float", "empty")
//   panic_type()       the panic exception type
//   tuned_type()       Tuned, a value class declared from its record's field list with one field
//                      per kind of override (kept out of the module's names)
#include "bindings/src/lib/py/python.hpp"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <expected>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "bindings/src/lib/client_class.hpp"
#include "bindings/src/lib/json_to_py.hpp"
#include "bindings/src/lib/py/args.hpp"
#include "bindings/src/lib/py/enum_class.hpp"
#include "bindings/src/lib/py/extract.hpp"
#include "bindings/src/lib/py/methods.hpp"
#include "bindings/src/lib/py/module_entry.hpp"
#include "bindings/src/lib/py/panic.hpp"
#include "bindings/src/lib/py/value_class.hpp"
#include "bindings/src/lib/py/value_fields.hpp"
#include "bindings/src/lib/sdk_error.hpp"
#include "bindings/src/lib/tracing.hpp"
#include "sdk/src/json/record.hpp"
#include "sdk/src/json/value.hpp"
#include "sdk/src/log/log.hpp"
#include "sdk/src/runtime/runtime.hpp"

namespace corvane_sdk_bindings::testing {
namespace {

using corvane_sdk::CorvaneError;
using corvane_sdk::types::Duration;

// --- armed C++ exceptions -------------------------------------------------------------------

std::string g_armed_throw;  // guarded by the interpreter lock

void throw_as(std::string_view kind) {
  if (kind == "bad_alloc") throw std::bad_alloc();
  if (kind == "runtime") throw std::runtime_error("thrown by the test module");
  if (kind == "unknown") throw 7;
}

void throw_if_armed() {
  throw_as(std::exchange(g_armed_throw, std::string()));
}

// --- enumerations ---------------------------------------------------------------------------

struct PyColor : py::Enum<PyColor> {
  static constexpr const char* name = "Color";
  static constexpr bool has_repr = true;
  static constexpr py::EnumMember members[] = {{"RED", 0}, {"GREEN", 1}, {"UNKNOWN", -1}};
};

struct PyShade : py::Enum<PyShade> {
  static constexpr const char* name = "Shade";
  static constexpr bool has_repr = false;
  static constexpr py::EnumMember members[] = {{"DARK", 0}, {"LIGHT", 1}};
};

// --- value classes --------------------------------------------------------------------------

struct PointRecord {
  float x = 0;
  float y = 0;
};

struct PyPoint : py::Value<PyPoint, PointRecord> {
  static constexpr const char* name = "Point";
  static constexpr const char* doc = "Point(x, y=0)\n--\n\n";
  static constexpr auto kNew =
      py::signature("Point.__new__()", py::required("x"), py::optional("y"));

  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    throw_if_armed();
    auto v = py::parse<float, std::optional<float>>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto [x, y] = *v;
    auto made = wrap(PointRecord{x, y.value_or(0.0f)});
    return made ? made->release() : py::raise(std::move(made.error()));
  }

  static PyObject* repr(PyObject* self) {
    throw_if_armed();
    const PointRecord& r = record(self);
    return PyUnicode_FromString(
        ("Point(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ")").c_str());
  }

  static PyObject* origin(PyObject*, PyObject*) {
    auto made = wrap(PointRecord{});
    return made ? made->release() : py::raise(std::move(made.error()));
  }

  static inline PyGetSetDef getset[] = {
      py::writable<&PointRecord::x>("x"),
      py::writable<&PointRecord::y>("y"),
      {},
  };
  static inline PyMethodDef methods[] = {
      {"origin", &origin, METH_NOARGS | METH_STATIC, "origin()\n--\n\n"},
      {},
  };
};

struct SampleRecord {
  float ratio = 0;
  int32_t count = 0;
  uint16_t small = 0;
  bool flag = false;
  std::string label;
  int32_t color = 0;
  PointRecord point;
  std::vector<double> values;
  std::vector<std::string> pairs;  // each given (number, text) pair as "number:text"
};

struct PySample : py::Value<PySample, SampleRecord> {
  static constexpr const char* name = "Sample";
  static constexpr const char* doc =
      "Sample(ratio, count, small, flag, label, color, point, values=None, pairs=None)\n--\n\n";
  static constexpr auto kNew = py::signature(
      "Sample.__new__()", py::required("ratio"), py::required("count"), py::required("small"),
      py::required("flag"), py::required("label"), py::required("color"), py::required("point"),
      py::optional("values"), py::optional("pairs"));

  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v =
        py::parse<float, int32_t, uint16_t, bool, std::string, PyColor, PyPoint,
                  std::optional<std::vector<double>>,
                  std::optional<std::vector<std::tuple<uint8_t, std::string>>>>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto& [ratio, count, small, flag, label, color, point, values, pairs] = *v;
    std::vector<std::string> pair_texts;
    for (const auto& [number, text] : pairs.value_or(decltype(pairs)::value_type{})) {
      pair_texts.push_back(std::to_string(number) + ":" + text);
    }
    auto made = wrap(SampleRecord{ratio, count, small, flag, std::move(label), color, point,
                                  values.value_or(std::vector<double>{}), std::move(pair_texts)});
    return made ? made->release() : py::raise(std::move(made.error()));
  }

  static inline PyGetSetDef getset[] = {
      py::readonly<&SampleRecord::ratio>("ratio"),
      py::readonly<&SampleRecord::count>("count"),
      py::readonly<&SampleRecord::small>("small"),
      py::readonly<&SampleRecord::flag>("flag"),
      py::readonly<&SampleRecord::label>("label"),
      py::readonly<&SampleRecord::color, PyColor>("color"),
      py::readonly<&SampleRecord::point, PyPoint>("point"),
      py::readonly<&SampleRecord::values>("values"),
      py::readonly<&SampleRecord::pairs>("pairs"),
      {},
  };
};

// Declared from its field list; each field shows one override and the defaults one literal kind.
struct TunedRecord {
  int32_t code = 1;  // a Color code, kept raw
  uint16_t speed = 500;
  int32_t level = -3;
  float gain = 0.5f;
  double rate = 1.0;
  bool enabled = true;
  std::string mode = "auto";
  std::optional<int32_t> limit;
  std::string secret = "kept";
  std::string tag = "t";
  int32_t floor = 4;

  static constexpr auto json_record() {
    namespace json = corvane_sdk::json;
    using R = TunedRecord;
    return json::record("TunedRecord", json::field("code", &R::code),
                        json::field("speed", &R::speed), json::field("level", &R::level),
                        json::field("gain", &R::gain), json::field("rate", &R::rate),
                        json::field("enabled", &R::enabled), json::field("mode", &R::mode),
                        json::field("limit", &R::limit), json::field("secret", &R::secret),
                        json::field("tag", &R::tag), json::field("floor", &R::floor));
  }
};

std::string limit_text(const std::optional<int32_t>& limit) {
  return limit ? std::to_string(*limit) : "None";
}

struct PyTuned : py::Value<PyTuned, TunedRecord> {
  using R = TunedRecord;
  static constexpr const char* name = "Tuned";
  static constexpr bool all_writable = true;
  static constexpr bool text_form = true;
  using fields =
      py::Fields<py::F<&R::code, py::Rename<"color_code">, py::ReadOnly, py::EnumView<PyColor>>,
                 py::F<&R::speed, py::ParamName<"pace">, py::Kind<std::optional<uint16_t>>>,
                 py::F<&R::level, py::Default<>>, py::F<&R::gain, py::Default<>>,
                 py::F<&R::rate, py::Default<>>, py::F<&R::enabled, py::Default<>, py::NoText>,
                 py::F<&R::mode, py::Default<"...">>,
                 py::F<&R::limit, py::Default<>, py::TextBy<&limit_text>>,
                 py::F<&R::secret, py::Hidden>, py::F<&R::tag, py::Default<>, py::NoProperty>,
                 py::F<&R::floor, py::Default<"None">>>;
};

// --- fake client ----------------------------------------------------------------------------

std::atomic<int> g_live_clients{0};

// Stands in for an SDK client: blocking calls that return std::expected.
class FakeSdkClient {
 public:
  explicit FakeSdkClient(std::optional<Duration> wait) : startup_wait_(wait) { ++g_live_clients; }
  ~FakeSdkClient() { --g_live_clients; }
  FakeSdkClient(const FakeSdkClient&) = delete;
  FakeSdkClient& operator=(const FakeSdkClient&) = delete;

  std::optional<Duration> startup_wait() const { return startup_wait_; }

  std::expected<int64_t, CorvaneError> ping(int32_t value, double scale) const {
    throw_if_armed();
    corvane_sdk::log::event(corvane_sdk::log::Level::Debug, "corvane_sdk::rpc", "fake exchange",
                            {corvane_sdk::log::Field::i64("value", value)});
    return static_cast<int64_t>(value * scale);
  }

  std::expected<int64_t, CorvaneError> fail(std::string message) const {
    return std::unexpected(CorvaneError(CorvaneError::Other{std::move(message)}));
  }

 private:
  std::optional<Duration> startup_wait_;
};

struct PyFakeClient : ClientClass<PyFakeClient, FakeSdkClient> {
  static constexpr const char* name = "FakeClient";
  static constexpr const char* full_name = "corvane_sdk_bindings::testing::fake::PyFakeClient";

  // A startup wait of exactly 7 s stands for an SDK client that cannot be built.
  static std::expected<std::shared_ptr<FakeSdkClient>, CorvaneError> create(
      std::optional<Duration> wait) {
    throw_if_armed();
    if (wait && *wait == Duration::from_secs(7)) {
      return std::unexpected(CorvaneError(CorvaneError::Validation{"fake construction failed"}));
    }
    return std::make_shared<FakeSdkClient>(wait);
  }

  static PyObject* startup_wait(PyObject* self, PyObject*) {
    throw_if_armed();
    auto client = handle(self);
    if (!client) return py::raise(std::move(client.error()));
    auto wait = (*client)->startup_wait();
    if (!wait) Py_RETURN_NONE;
    return Py_BuildValue("(KI)", static_cast<unsigned long long>(wait->secs), wait->nanos);
  }

  static constexpr auto kPing =
      py::signature("FakeClient.ping()", py::required("value"), py::optional("scale"));
  static PyObject* ping(PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                        PyObject* kwnames) {
    auto m = py::match(kPing, args, nargs, kwnames);
    if (!m) return py::raise(std::move(m.error()));
    auto client = handle(self);
    if (!client) return py::raise(std::move(client.error()));
    auto v = py::convert<int32_t, std::optional<double>>(kPing, *m);
    if (!v) return py::raise(std::move(v.error()));
    auto [value, scale] = *v;
    return call_sdk([c = *client, value, s = scale.value_or(1.0)] { return c->ping(value, s); },
                    [](int64_t out) { return py::to_python(out); });
  }

  static constexpr auto kFail = py::signature("FakeClient.fail()", py::required("message"));
  static PyObject* fail(PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                        PyObject* kwnames) {
    auto m = py::match(kFail, args, nargs, kwnames);
    if (!m) return py::raise(std::move(m.error()));
    auto client = handle(self);
    if (!client) return py::raise(std::move(client.error()));
    auto v = py::convert<std::string>(kFail, *m);
    if (!v) return py::raise(std::move(v.error()));
    return call_sdk([c = *client, msg = std::get<0>(*v)] { return c->fail(msg); },
                    [](int64_t out) { return py::to_python(out); });
  }

  static inline PyMethodDef methods[] = {
      py::method_noargs<&startup_wait>("startup_wait", "startup_wait($self)\n--\n\n"),
      py::method<&ping>("ping", "ping($self, value, scale=None)\n--\n\n"),
      py::method<&fail>("fail", "fail($self, message)\n--\n\n"),
      {},
  };
};

// --- probes ---------------------------------------------------------------------------------

int g_body_runs = 0;

PyObject* body_runs(PyObject*, PyObject*) {
  return PyLong_FromLong(g_body_runs);
}

PyObject* runtime_created(PyObject*, PyObject*) {
  return PyBool_FromLong(corvane_sdk::runtime::Runtime::if_created() != nullptr);
}

PyObject* live_clients(PyObject*, PyObject*) {
  return PyLong_FromLong(g_live_clients.load());
}

PyObject* panic_type(PyObject*, PyObject*) {
  auto type = py::panic_exception_type();
  return type ? Py_NewRef(*type) : py::raise(std::move(type.error()));
}

PyObject* tuned_type(PyObject*, PyObject*) {
  auto type = PyTuned::type();
  return type ? Py_NewRef(*type) : py::raise(std::move(type.error()));
}

PyObject* throw_next(PyObject*, PyObject* arg) {
  g_armed_throw = py::utf8(arg);
  Py_RETURN_NONE;
}

PyObject* json_sample(PyObject*, PyObject* arg) {
  using corvane_sdk::json::JsonValue;
  std::string name = py::utf8(arg);
  JsonValue value;
  if (name == "mixed") {
    value = JsonValue::Object{{"b", JsonValue(1)},
                              {"a", JsonValue::Array{true, nullptr, 1.5, JsonValue(2)}}};
  } else if (name == "float") {
    value = 2.0;
  } else if (name == "empty") {
    value = JsonValue::Object{};
  } else if (name == "text") {
    value = JsonValue(std::string("quote \" back \\ nl \n é"));
  } else {
    return py::raise(py::value_error("unknown sample"));
  }
  auto out = json_value_to_py(value);
  return out ? out->release() : py::raise(std::move(out.error()));
}

PyMethodDef g_functions[] = {
    {"body_runs", &body_runs, METH_NOARGS, nullptr},
    {"runtime_created", &runtime_created, METH_NOARGS, nullptr},
    {"live_clients", &live_clients, METH_NOARGS, nullptr},
    {"panic_type", &panic_type, METH_NOARGS, nullptr},
    {"tuned_type", &tuned_type, METH_NOARGS, nullptr},
    {"json_sample", &json_sample, METH_O, nullptr},
    {"throw_next", &throw_next, METH_O, nullptr},
    {},
};

PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT,
    "_corvane_binding_test",
    "",
    0,
    g_functions,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

py::PyResult<void> module_body(PyObject* module) {
  ++g_body_runs;
  init_tracing_for_python();

  // Share the real module's exception type, so `except CorvaneSdkError` catches our errors.
  py::Ref real = py::Ref::steal(PyImport_ImportModule("corvane_sdk_bindings"));
  if (!real) return py::fetch_error();
  py::Ref error_type = py::Ref::steal(PyObject_GetAttrString(real.get(), "CorvaneSdkError"));
  if (!error_type) return py::fetch_error();
  adopt_sdk_error_type(error_type.get());

  if (auto r = py::add_class<PyColor>(module); !r) return r;
  if (const char* fail = std::getenv("CORVANE_BINDING_TEST_FAIL_BODY"); fail && *fail) {
    throw_as(fail);
    return std::unexpected(py::PyErr::make(PyExc_RuntimeError, "module body failure requested"));
  }
  if (auto r = py::add_class<PyShade>(module); !r) return r;
  if (auto r = py::add_class<PyPoint>(module); !r) return r;
  if (auto r = py::add_class<PySample>(module); !r) return r;
  return py::add_class<PyFakeClient>(module);
}

py::ModuleEntry g_entry{&g_definition, &module_body};

}  // namespace
}  // namespace corvane_sdk_bindings::testing

PyMODINIT_FUNC PyInit__corvane_binding_test() {
  return corvane_sdk_bindings::testing::g_entry.enter();
}
