// The error of the JSON reader and writer: a message and, for reader errors, the 1-based line and
// column at which it was found (line 0 means no position).
#pragma once

#include <cstddef>
#include <string>

namespace corvane_sdk::json {

struct JsonError {
  std::string message;
  size_t line = 0;
  size_t column = 0;

  // The message, followed by " at line L column C" when the error has a position.
  std::string display() const;
};

}  // namespace corvane_sdk::json
