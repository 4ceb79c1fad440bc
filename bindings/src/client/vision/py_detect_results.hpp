// DetectResults: one detected object, as the vision client returns it in lists and as Python code
// may build it. Read-only; `position` and `rgb_mean` read back as new lists; the text form shows
// the tag, the confidence and the box only.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bindings/src/lib/py/args.hpp"
#include "bindings/src/lib/py/extract.hpp"
#include "bindings/src/lib/py/text_form.hpp"
#include "bindings/src/lib/py/value_class.hpp"
#include "sdk/src/client/vision/detect_results.hpp"

namespace corvane_sdk_bindings::client::vision {

// Value class over the SDK DetectResults record; new_ sets every field once, and the fields are
// read-only after that.
struct PyDetectResults : py::Value<PyDetectResults, corvane_sdk::client::vision::DetectResults> {
  using R = corvane_sdk::client::vision::DetectResults;
  static constexpr const char* name = "DetectResults";
  static constexpr const char* doc =
      "DetectResults(xmin, ymin, xmax, ymax, position, tag, conf, rgb_mean)\n--\n\n";
  // All eight parameters are required, and they can be given by position in this order or by
  // keyword.
  static constexpr auto kNew =
      py::signature("DetectResults.__new__()", py::required("xmin"), py::required("ymin"),
                    py::required("xmax"), py::required("ymax"), py::required("position"),
                    py::required("tag"), py::required("conf"), py::required("rgb_mean"));
  // The box corners are converted as int64, position as a list of float, tag as str, conf as float
  // and rgb_mean as a list of int32; a conversion error is raised and no object is made.
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v = py::parse<int64_t, int64_t, int64_t, int64_t, std::vector<float>, std::string, float,
                       std::vector<int32_t>>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    // The bindings refer into the parsed tuple, so the two lists and the string are moved into the
    // record.
    auto& [xmin, ymin, xmax, ymax, position, tag, conf, rgb_mean] = *v;
    return py::release_or_raise(wrap(
        {xmin, ymin, xmax, ymax, std::move(position), std::move(tag), conf, std::move(rgb_mean)}));
  }
  // There is one read-only property per record field, named as in the constructor.
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::xmin>("xmin"),
      py::readonly<&R::ymin>("ymin"),
      py::readonly<&R::xmax>("xmax"),
      py::readonly<&R::ymax>("ymax"),
      py::readonly<&R::position>("position"),
      py::readonly<&R::tag>("tag"),
      py::readonly<&R::conf>("conf"),
      py::readonly<&R::rgb_mean>("rgb_mean"),
      {},
  };
  // Position and rgb_mean are left out. For example, corners 1, 2, 30 and 40 give the bbox text
  // "(1, 2, 30, 40)".
  static std::string text(const R& r) {
    std::string bbox = "(" + std::to_string(r.xmin) + ", " + std::to_string(r.ymin) + ", " +
                       std::to_string(r.xmax) + ", " + std::to_string(r.ymax) + ")";
    return py::TextForm(name).field("tag", r.tag).field("conf", r.conf).raw("bbox", bbox).finish();
  }
};

}  // namespace corvane_sdk_bindings::client::vision
