// The reply of a device query whose shape the SDK does not model (sensors, hands, robot model,
// cameras): the body as decoded JSON, whatever its shape, with the kind of query that produced it.
// The kind is set by the query, never read from the reply.
#pragma once

#include "sdk/src/json/value.hpp"
#include "sdk/src/types/motion_enums.hpp"

namespace corvane_sdk::types {

struct DeviceInfo {
  DeviceInfoKind kind = DeviceInfoKind::UNKNOWN;
  json::JsonValue body;
};

}  // namespace corvane_sdk::types
