/*
 * Formats a JsonError for display, adding its line and column only when the line is nonzero.
 */
#include "sdk/src/json/error.hpp"

namespace corvane_sdk::json {

std::string JsonError::display() const {
  if (line == 0) return message;
  std::string out = message;
  out += " at line ";
  out += std::to_string(line);
  out += " column ";
  out += std::to_string(column);
  return out;
}

}  // namespace corvane_sdk::json
