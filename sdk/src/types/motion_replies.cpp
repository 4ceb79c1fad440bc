/*
 * Maps the reply's raw action codes to Action values, keeping their order and skipping codes
 * outside 0 to 15.
 */
#include "sdk/src/types/motion_replies.hpp"

namespace corvane_sdk::types {

std::vector<Action> GetStatusResponse::current_actions_enum() const {
  std::vector<Action> out;
  out.reserve(current_actions.size());
  for (int32_t code : current_actions) {
    if (auto action = action_from_code(code)) out.push_back(*action);
  }
  return out;
}

}  // namespace corvane_sdk::types
