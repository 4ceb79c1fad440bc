// Turning a final result into the caller's answer.
#include <gtest/gtest.h>

#include <string>

#include "sdk/src/dds/operation/result.hpp"

namespace corvane_sdk::dds::operation {
namespace {

using Code = ApiOperationResultCode;

// Builds a final result for operation "op" with api_id 1100 and returns "ok:" plus the body that
// into_body yields, or else the error's display text. The default body " b " has a space at each
// end, so a case can show that the body comes back untrimmed.
std::string outcome(Code code, int64_t status, std::string message, std::string body = " b ") {
  auto r =
      ApiOperationResult{"op", 1100, status, std::move(message), std::move(body), code}.into_body();
  return r ? "ok:" + *r : r.error().display();
}

// Each row fixes code, status and message. An empty message gives way to "operation finished with"
// and the code's name, as the Unknown, Aborted and status-400 rows show. Status 100 turns into a
// timeout of 0ns and drops the message.
TEST(IntoBody, StatusChoosesTheError) {
  struct Case {
    Code code;
    int64_t status;
    const char* message;
    const char* want;
  };
  const Case cases[] = {
      {Code::Succeeded, 0, "ignored", "ok: b "},  // the body as received
      {Code::Unknown, 0, "",
       "RPC error: Request failed with status 0: operation finished with Unknown"},
      {Code::Aborted, 0, "",
       "RPC error: Request failed with status 0: operation finished with Aborted"},
      {Code::Canceled, 0, "user stop", "RPC error: Request failed with status 0: user stop"},
      // Success needs both the code and status 0.
      {Code::Succeeded, 400, "", "RPC error: Bad request: operation finished with Succeeded"},
      {Code::Succeeded, 100, "not shown", "RPC error: RPC request timed out after 0ns"},
      {Code::Timeout, 409, "m", "RPC error: Request conflicts with current robot state: m"},
      {Code::Rejected, 429, "m", "RPC error: Request rejected because it is too frequent: m"},
      {Code::Aborted, 500, "m", "RPC error: Internal server error: m"},
      {Code::Aborted, 501, "m", "RPC error: Server refused request: m"},
      {Code::Aborted, 502, "m", "RPC error: State transition failed: m"},
      {Code::Aborted, 503, "m", "RPC error: Motion request refused because the battery is low: m"},
      // -1 is not skipped as in a reply: a final event with it failed.
      {Code::Succeeded, -1, "m", "RPC error: Request failed with status -1: m"},
      {Code::Aborted, 7, "m", "RPC error: Request failed with status 7: m"},
      // Statuses beyond 32 bits saturate rather than wrap (2^33 would wrap to 0, a success code).
      {Code::Aborted, int64_t{1} << 33, "m", "RPC error: Request failed with status 2147483647: m"},
      {Code::Aborted, -(int64_t{1} << 33), "m",
       "RPC error: Request failed with status 2147483647: m"},
      {Code::Aborted, -2147483648LL, "m", "RPC error: Request failed with status -2147483648: m"},
  };
  // debug_name labels a failing row with its code's name next to the status.
  for (const Case& c : cases) {
    EXPECT_EQ(outcome(c.code, c.status, c.message), c.want)
        << debug_name(c.code) << " " << c.status;
  }
}

// result_code_from takes the header's optional integer: 1 and 5 map to named codes, while 6, -1
// and a missing value all fall to Unknown.
TEST(IntoBody, ResultCodesFromHeaderValues) {
  EXPECT_EQ(result_code_from(1), Code::Succeeded);
  EXPECT_EQ(result_code_from(5), Code::Timeout);
  EXPECT_EQ(result_code_from(6), Code::Unknown);
  EXPECT_EQ(result_code_from(-1), Code::Unknown);
  EXPECT_EQ(result_code_from(256 + 1), Code::Unknown);  // no truncation to the byte
  EXPECT_EQ(result_code_from(std::nullopt), Code::Unknown);
}

}  // namespace
}  // namespace corvane_sdk::dds::operation
