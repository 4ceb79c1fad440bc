// The constructor argument `startup_wait_sec` of every client class, turned into the startup wait
// of its SDK client.
#pragma once

#include <optional>

#include "bindings/src/lib/py/py_err.hpp"
#include "sdk/src/types/duration.hpp"

namespace corvane_sdk_bindings {

// None gives none (the SDK client's default wait). NaN and the infinities are refused with
// ValueError "startup_wait_sec must be finite", negative values with "startup_wait_sec must be
// >= 0" (negative zero passes), and values of 2^64 s or more, which no duration holds, with
// "startup_wait_sec must be less than 2**64 seconds". Anything else becomes a duration taken to
// the nearest nanosecond, a tie going to the even count.
py::PyResult<std::optional<corvane_sdk::types::Duration>> startup_wait_from_seconds(
    std::optional<double> seconds);

}  // namespace corvane_sdk_bindings
