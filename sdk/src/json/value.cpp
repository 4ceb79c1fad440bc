/*
 * Reads numbers and members out of the variant. An integer comes back only as a type that holds
 * its exact value, and a double converts only through as_f64. find goes through if_object, so any
 * value that is not an object yields nullptr.
 */
#include "sdk/src/json/value.hpp"

namespace corvane_sdk::json {

std::optional<int64_t> JsonValue::as_i64() const {
  if (auto* i = std::get_if<int64_t>(&v_)) return *i;
  return std::nullopt;  // a uint64 is always above the int64 range
}

std::optional<uint64_t> JsonValue::as_u64() const {
  if (auto* i = std::get_if<int64_t>(&v_)) {
    // A negative int64 has no uint64 form, so -1 gives nullopt instead of wrapping to 2^64-1.
    if (*i >= 0) return static_cast<uint64_t>(*i);
    return std::nullopt;
  }
  if (auto* u = std::get_if<uint64_t>(&v_)) return *u;
  return std::nullopt;
}

std::optional<double> JsonValue::as_f64() const {
  if (auto* d = std::get_if<double>(&v_)) return *d;
  // Integers above 2^53 may round here, since a double cannot hold every integer that large.
  if (auto* i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
  if (auto* u = std::get_if<uint64_t>(&v_)) return static_cast<double>(*u);
  return std::nullopt;
}

const JsonValue* JsonValue::find(std::string_view key) const {
  auto* obj = if_object();
  if (!obj) return nullptr;
  auto it = obj->find(key);
  return it == obj->end() ? nullptr : &it->second;
}

}  // namespace corvane_sdk::json
