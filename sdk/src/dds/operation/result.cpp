/*
 * Turns an operation's final result into the caller's answer. Result codes from a header are
 * clamped to the enum's range, and names for them feed the default error text. A body is returned
 * only when both the result code and the status say success. Any other status is mapped to an
 * RpcError variant.
 */
#include "sdk/src/dds/operation/result.hpp"

#include <limits>
#include <utility>

namespace corvane_sdk::dds::operation {

std::string_view debug_name(ApiOperationResultCode code) {
  switch (code) {
    case ApiOperationResultCode::Unknown:
      return "Unknown";
    case ApiOperationResultCode::Succeeded:
      return "Succeeded";
    case ApiOperationResultCode::Aborted:
      return "Aborted";
    case ApiOperationResultCode::Canceled:
      return "Canceled";
    case ApiOperationResultCode::Rejected:
      return "Rejected";
    case ApiOperationResultCode::Timeout:
      return "Timeout";
  }
  // Reached only when the code holds a value outside the enumerators, which no case matches.
  return "Unknown";
}

ApiOperationResultCode result_code_from(std::optional<int64_t> value) {
  // The bounds match the enumerators 0..5: for example 7, -1 or a missing value all give Unknown.
  if (!value || *value < 0 || *value > 5) return ApiOperationResultCode::Unknown;
  return static_cast<ApiOperationResultCode>(*value);
}

std::expected<std::string, CorvaneError> ApiOperationResult::into_body() && {
  // Both conditions are required: Succeeded with status 409 still becomes a StateConflict error,
  // and status 0 with Canceled becomes RequestFailed.
  if (result_code == ApiOperationResultCode::Succeeded && status == 0) return std::move(body);

  // With no message from the service, a Rejected result reads "operation finished with Rejected".
  std::string text = message.empty()
                         ? "operation finished with " + std::string(debug_name(result_code))
                         : std::move(message);
  // A status that does not fit the error's 32 bits must not wrap into some other meaning.
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // For example 5000000000 is beyond the range, so code becomes 2147483647 and lands in
  // RequestFailed; -1 fits and stays -1.
  const int32_t code = (status < kMin || status > kMax) ? kMax : static_cast<int32_t>(status);
  switch (code) {
    case 100:
      // Status 100 keeps neither the message nor a real duration: the Timeout carries a zero
      // Duration.
      return std::unexpected(RpcError{RpcError::Timeout{types::Duration{}}});
    case 400:
      return std::unexpected(RpcError{RpcError::BadRequest{std::move(text)}});
    case 409:
      return std::unexpected(RpcError{RpcError::StateConflict{std::move(text)}});
    case 429:
      return std::unexpected(RpcError{RpcError::TooFrequent{std::move(text)}});
    case 500:
      return std::unexpected(RpcError{RpcError::InternalServerError{std::move(text)}});
    case 501:
      return std::unexpected(RpcError{RpcError::ServerRefused{std::move(text)}});
    case 502:
      return std::unexpected(RpcError{RpcError::StateTransitionFailed{std::move(text)}});
    case 503:
      return std::unexpected(RpcError{RpcError::LowBattery{std::move(text)}});
    // Unlike an RPC reply, a final event with -1 is not an intermediate answer: it failed.
    default:
      // Every unlisted status, including -1 and the clamped maximum, keeps its number in
      // RequestFailed with the text.
      return std::unexpected(RpcError{RpcError::RequestFailed{code, std::move(text)}});
  }
}

}  // namespace corvane_sdk::dds::operation
