// DetectResults: one detected object, as the vision client returns it in lists and as Python code
// may build it. Read-only; `position` and `rgb_mean` read back as new lists; the text form shows
// the tag, the confidence and the box only.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <string>

#include "bindings/src/lib/py/text_form.hpp"
#include "bindings/src/lib/py/value_fields.hpp"
#include "sdk/src/client/vision/detect_results.hpp"

namespace corvane_sdk_bindings::client::vision {

struct PyDetectResults : py::Value<PyDetectResults, corvane_sdk::client::vision::DetectResults> {
  using R = corvane_sdk::client::vision::DetectResults;
  static constexpr const char* name = "DetectResults";
  using fields = py::Fields<>;
  static std::string text(const R& r) {
    std::string bbox = "(" + std::to_string(r.xmin) + ", " + std::to_string(r.ymin) + ", " +
                       std::to_string(r.xmax) + ", " + std::to_string(r.ymax) + ")";
    return py::TextForm(name).field("tag", r.tag).field("conf", r.conf).raw("bbox", bbox).finish();
  }
};

}  // namespace corvane_sdk_bindings::client::vision
