// The final outcome of a long-running operation and how it becomes the caller's answer: the body
// text on success, else the error that the status names.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/src/types/error.hpp"

namespace corvane_sdk::dds::operation {

// How the service says the operation ended. Services may send codes we do not know (or none):
// those read as Unknown.
enum class ApiOperationResultCode : uint8_t {
  Unknown = 0,
  Succeeded = 1,
  Aborted = 2,
  Canceled = 3,
  Rejected = 4,
  Timeout = 5,
};

// The member name ("Succeeded"), as error messages show it.
std::string_view debug_name(ApiOperationResultCode code);

// A header value as a result code: 0..5 give their member, anything else (absent included) gives
// Unknown.
ApiOperationResultCode result_code_from(std::optional<int64_t> value);

struct ApiOperationResult {
  std::string operation_id;  // the event's uuid
  int64_t api_id = 0;
  int64_t status = 0;
  std::string message;  // empty when the header had none
  std::string body;     // as received
  ApiOperationResultCode result_code = ApiOperationResultCode::Unknown;

  // The body when the operation succeeded with status 0; otherwise the error chosen by the status,
  // carrying the message (or "operation finished with <code>" when the service sent none).
  std::expected<std::string, CorvaneError> into_body() &&;
};

}  // namespace corvane_sdk::dds::operation
