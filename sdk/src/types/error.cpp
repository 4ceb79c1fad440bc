/*
 * Renders every error kind into its fixed message text. Each display() visits its variant with an
 * Overloaded set that holds one lambda per alternative. CorvaneError::display() adds a category
 * prefix and calls the nested error's display(), so a nested message reads, for example, "RPC
 * error: RPC request timed out after 5s". rpc() and dds() reach the nested error without a visit.
 */
#include "sdk/src/types/error.hpp"

#include "sdk/src/util/text_format.hpp"

namespace corvane_sdk::types::error {
namespace {

// Gathers the lambdas into one callable whose operator() overloads pick the alternative by its
// type.
template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
// This deduction guide lets Overloaded{...} be written without naming the lambda types.
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// Joins the parts in order; taking string_views lets literals and std::string fields mix in one
// list.
std::string cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto p : parts)
    out += p;
  return out;
}

}  // namespace

std::string DdsError::display() const {
  // std::visit needs every lambda to return the same type, which is why the alternatives without
  // fields build a std::string instead of returning a literal. An alternative added to the variant
  // without a matching lambda here fails to compile.
  return std::visit(
      Overloaded{
          [](const InitFailed& e) {
            return cat({"Failed to initialize DDS: ", e.message});
          },
          [](const CreatePublisherFailed& e) {
            return cat({"Failed to create publisher for topic '", e.topic, "': ", e.message});
          },
          [](const CreateSubscriberFailed& e) {
            return cat({"Failed to create subscriber for topic '", e.topic, "': ", e.message});
          },
          [](const PublishFailed& e) {
            return cat({"Failed to publish message: ", e.message});
          },
          [](const ReceiveFailed& e) {
            return cat({"Failed to receive message: ", e.message});
          },
          [](const NotInitialized&) { return std::string("DDS participant not initialized"); },
      },
      kind);
}

std::string RpcError::display() const {
  // Only the time-out goes through duration_debug, so a time-out of 1 s and 500,000,000 ns ends in
  // "after 1.5s".
  return std::visit(
      Overloaded{
          [](const Timeout& e) { return "RPC request timed out after " + duration_debug(e.after); },
          [](const BadRequest& e) {
            return cat({"Bad request: ", e.message});
          },
          [](const InternalServerError& e) {
            return cat({"Internal server error: ", e.message});
          },
          [](const ServerRefused& e) {
            return cat({"Server refused request: ", e.message});
          },
          [](const StateConflict& e) {
            return cat({"Request conflicts with current robot state: ", e.message});
          },
          [](const TooFrequent& e) {
            return cat({"Request rejected because it is too frequent: ", e.message});
          },
          [](const StateTransitionFailed& e) {
            return cat({"State transition failed: ", e.message});
          },
          [](const LowBattery& e) {
            return cat({"Motion request refused because the battery is low: ", e.message});
          },
          [](const InvalidStatus& e) {
            // This kind carries no message, only the code.
            return "Invalid RPC status code: " + std::to_string(e.status);
          },
          [](const RequestFailed& e) {
            return cat({"Request failed with status ", std::to_string(e.status), ": ", e.message});
          },
      },
      kind);
}

std::string CommandError::display() const {
  using util::debug_quoted;
  using util::f32_plain;
  return std::visit(
      Overloaded{
          [](const InvalidModeTransition& e) {
            return cat({"Invalid mode transition from ", debug_quoted(e.from), " to ",
                        debug_quoted(e.to)});
          },
          [](const ParameterOutOfRange& e) {
            return cat({"Command parameter out of range: ", e.name, " = ", f32_plain(e.value),
                        " (valid range: ", f32_plain(e.min), " to ", f32_plain(e.max), ")"});
          },
          [](const WrongMode& e) {
            return cat({"Robot not in correct mode for command '", e.command, "': current mode is ",
                        debug_quoted(e.current_mode)});
          },
          [](const JointIndexOutOfRange& e) {
            // `max` is printed as the highest valid index: index 30 with max 29 reads "Joint index
            // 30 out of range (valid: 0-29)".
            return cat({"Joint index ", std::to_string(e.index), " out of range (valid: 0-",
                        std::to_string(e.max), ")"});
          },
          [](const NotSupported& e) {
            return cat({"Command not supported: ", e.message});
          },
      },
      kind);
}

std::string StateError::display() const {
  return std::visit(
      Overloaded{
          [](const NoData&) { return std::string("No state data available"); },
          [](const Stale& e) {
            return cat({"State data is stale (last update: ", std::to_string(e.millis), "ms ago)"});
          },
          [](const InvalidData& e) {
            return cat({"Invalid state data: ", e.message});
          },
          [](const FrameNotFound& e) {
            return cat({"Frame '", e.frame, "' not found"});
          },
      },
      kind);
}

std::string CorvaneError::display() const {
  // Every kind but Other gets a category prefix; an Other message is returned as it stands.
  return std::visit(
      Overloaded{
          [](const Dds& e) { return "DDS error: " + e.error.display(); },
          [](const Rpc& e) { return "RPC error: " + e.error.display(); },
          [](const Command& e) { return "Command error: " + e.error.display(); },
          [](const State& e) { return "State error: " + e.error.display(); },
          [](const Validation& e) { return "Validation error: " + e.message; },
          [](const Timeout& e) {
            // This time-out counts whole milliseconds, unlike the Duration of the RPC time-out:
            // 2500 reads "Operation timed out after 2500ms".
            return "Operation timed out after " + std::to_string(e.millis) + "ms";
          },
          [](const Serialization& e) { return "Serialization error: " + e.error.display(); },
          [](const Other& e) { return e.message; },
      },
      kind_);
}

const RpcError* CorvaneError::rpc() const {
  // get_if yields null when another kind is held. Otherwise the pointer refers into kind_ and
  // stays valid while this error is neither destroyed nor reassigned.
  auto* r = std::get_if<Rpc>(&kind_);
  return r ? &r->error : nullptr;
}

const DdsError* CorvaneError::dds() const {
  auto* d = std::get_if<Dds>(&kind_);
  return d ? &d->error : nullptr;
}

}  // namespace corvane_sdk::types::error
