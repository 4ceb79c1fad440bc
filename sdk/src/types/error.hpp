// CorvaneError: the one error type of the SDK. Every fallible SDK operation returns
// std::expected<T, CorvaneError>. Its display text is what Python programs see as the message of
// CorvaneSdkError, so every template below is fixed wording; display() is the only place that
// knows it.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "sdk/src/json/error.hpp"
#include "sdk/src/types/duration.hpp"

namespace corvane_sdk::types::error {

using types::Duration;

// DDS failures; the kinds that carry a topic name the topic the publisher or subscriber was being
// made for.
struct DdsError {
  struct InitFailed {
    std::string message;
  };
  struct CreatePublisherFailed {
    std::string topic, message;
  };
  struct CreateSubscriberFailed {
    std::string topic, message;
  };
  struct PublishFailed {
    std::string message;
  };
  struct ReceiveFailed {
    std::string message;
  };
  struct NotInitialized {};
  std::variant<InitFailed, CreatePublisherFailed, CreateSubscriberFailed, PublishFailed,
               ReceiveFailed, NotInitialized>
      kind;
  std::string display() const;
};

// Failures of a request/reply call. InvalidStatus holds only a status code with no message, while
// RequestFailed holds a code together with its message.
struct RpcError {
  struct Timeout {
    // Kept as a Duration so that display() can print fractions of a second.
    Duration after;
  };
  struct BadRequest {
    std::string message;
  };
  struct InternalServerError {
    std::string message;
  };
  struct ServerRefused {
    std::string message;
  };
  struct StateConflict {
    std::string message;
  };
  struct TooFrequent {
    std::string message;
  };
  struct StateTransitionFailed {
    std::string message;
  };
  struct LowBattery {
    std::string message;
  };
  struct InvalidStatus {
    int32_t status;
  };
  struct RequestFailed {
    int32_t status;
    std::string message;
  };
  std::variant<Timeout, BadRequest, InternalServerError, ServerRefused, StateConflict, TooFrequent,
               StateTransitionFailed, LowBattery, InvalidStatus, RequestFailed>
      kind;
  std::string display() const;
};

struct CommandError {
  struct InvalidModeTransition {
    std::string from, to;
  };
  struct ParameterOutOfRange {
    std::string name;
    // The offending value and the bounds of its range, all printed through f32_plain.
    float value, min, max;
  };
  struct WrongMode {
    std::string command, current_mode;
  };
  struct JointIndexOutOfRange {
    // `max` is the highest valid index, not a count.
    uint64_t index, max;
  };
  struct NotSupported {
    std::string message;
  };
  std::variant<InvalidModeTransition, ParameterOutOfRange, WrongMode, JointIndexOutOfRange,
               NotSupported>
      kind;
  std::string display() const;
};

struct StateError {
  struct NoData {};
  struct Stale {
    // The age of the last update, in milliseconds.
    uint64_t millis;
  };
  struct InvalidData {
    std::string message;
  };
  struct FrameNotFound {
    std::string frame;
  };
  std::variant<NoData, Stale, InvalidData, FrameNotFound> kind;
  std::string display() const;
};

// [[nodiscard]] makes the compiler warn when a function returning CorvaneError by value has its
// result dropped.
class [[nodiscard]] CorvaneError {
 public:
  struct Dds {
    DdsError error;
  };
  struct Rpc {
    RpcError error;
  };
  struct Command {
    CommandError error;
  };
  struct State {
    StateError error;
  };
  struct Validation {
    std::string message;
  };
  // Whole milliseconds, unlike RpcError::Timeout, which keeps a Duration.
  struct Timeout {
    uint64_t millis;
  };
  struct Serialization {
    json::JsonError error;
  };
  struct Other {
    std::string message;
  };
  using Kind = std::variant<Dds, Rpc, Command, State, Validation, Timeout, Serialization, Other>;

  // The generic overload below excludes Kind itself, so a whole Kind always comes through here.
  CorvaneError(Kind kind) : kind_(std::move(kind)) {}  // NOLINT: implicit by design
  // Any one kind converts implicitly: `return CorvaneError::Other{"..."};`.
  template <class K>
  requires(std::is_constructible_v<Kind, K&&> && !std::is_same_v<std::decay_t<K>, Kind>)
      CorvaneError(K&& kind)
      : kind_(std::forward<K>(kind)) {}  // NOLINT: implicit by design
  // A nested error converts implicitly into its wrapper kind, so a DdsError becomes Dds and a
  // StateError becomes State without the wrapper being spelled out.
  CorvaneError(DdsError e) : kind_(Dds{std::move(e)}) {}
  CorvaneError(RpcError e) : kind_(Rpc{std::move(e)}) {}
  CorvaneError(CommandError e) : kind_(Command{std::move(e)}) {}
  CorvaneError(StateError e) : kind_(State{std::move(e)}) {}

  // This is a reference into the error itself, valid while the error lives unchanged; visit it to
  // branch on every kind.
  const Kind& kind() const { return kind_; }
  std::string display() const;

  // The nested RPC or DDS error, when the error is of that kind.
  const RpcError* rpc() const;
  // Both accessors return null for any other kind.
  const DdsError* dds() const;

 private:
  // Set only when a whole CorvaneError is constructed or assigned.
  Kind kind_;
};

}  // namespace corvane_sdk::types::error

namespace corvane_sdk {
using types::error::CommandError;
using types::error::CorvaneError;
using types::error::DdsError;
using types::error::RpcError;
using types::error::StateError;
}  // namespace corvane_sdk
