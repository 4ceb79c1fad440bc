// One event of a long-running operation, as the event pump hands it to the waiting caller.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "sdk/src/dds/operation/result.hpp"

namespace corvane_sdk::dds::operation {

struct ApiOperationEvent {
  // Progress report; carried along but skipped by the wait.
  struct Intermediate {
    std::string operation_id;
    int64_t api_id = 0;
    int64_t status = 0;
    std::string message;
    std::string body;
  };
  // The operation's outcome; the last event an operation gets.
  struct Final {
    ApiOperationResult result;
  };

  std::variant<Intermediate, Final> kind;

  bool is_final() const { return std::holds_alternative<Final>(kind); }
};

}  // namespace corvane_sdk::dds::operation
