// JsonValue: the SDK's in-memory JSON value. Objects are maps sorted by key, so a value written
// as text always lists its keys in ascending byte order. Integers keep their exact value: int64
// for everything that fits, uint64 only above the int64 range; larger integers are read as
// doubles.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace corvane_sdk::json {

class JsonValue {
 public:
  using Array = std::vector<JsonValue>;
  using Object = std::map<std::string, JsonValue, std::less<>>;
  enum class Kind : uint8_t { Null, Bool, Int, UInt, Double, String, Array, Object };

  JsonValue() = default;
  JsonValue(std::nullptr_t) {}  // NOLINT: implicit by design, as for every constructor below
  JsonValue(bool v) : v_(v) {}
  template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
      JsonValue(I v) {
    if constexpr (std::is_signed_v<I>) {
      v_ = static_cast<int64_t>(v);
    } else if (static_cast<uint64_t>(v) <= static_cast<uint64_t>(INT64_MAX)) {
      v_ = static_cast<int64_t>(v);
    } else {
      v_ = static_cast<uint64_t>(v);
    }
  }
  JsonValue(double v) : v_(v) {}
  JsonValue(float v) : v_(static_cast<double>(v)) {}
  JsonValue(std::string v) : v_(std::move(v)) {}
  JsonValue(std::string_view v) : v_(std::string(v)) {}
  JsonValue(const char* v) : v_(std::string(v)) {}
  JsonValue(Array v) : v_(std::move(v)) {}
  JsonValue(Object v) : v_(std::move(v)) {}

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool is_null() const { return kind() == Kind::Null; }
  bool is_bool() const { return kind() == Kind::Bool; }
  bool is_integer() const { return kind() == Kind::Int || kind() == Kind::UInt; }
  bool is_number() const { return is_integer() || kind() == Kind::Double; }
  bool is_string() const { return kind() == Kind::String; }
  bool is_array() const { return kind() == Kind::Array; }
  bool is_object() const { return kind() == Kind::Object; }

  const bool* if_bool() const { return std::get_if<bool>(&v_); }
  // The integer when the value is one that fits the type (a double never converts).
  std::optional<int64_t> as_i64() const;
  std::optional<uint64_t> as_u64() const;
  // Any number, integers converted to the nearest double.
  std::optional<double> as_f64() const;
  const std::string* if_string() const { return std::get_if<std::string>(&v_); }
  std::string* if_string() { return std::get_if<std::string>(&v_); }
  const Array* if_array() const { return std::get_if<Array>(&v_); }
  Array* if_array() { return std::get_if<Array>(&v_); }
  const Object* if_object() const { return std::get_if<Object>(&v_); }
  Object* if_object() { return std::get_if<Object>(&v_); }

  // The member `key` of an object; nullptr when absent or when the value is not an object.
  const JsonValue* find(std::string_view key) const;

  // For visiting every kind at once; the alternatives are in the order of Kind.
  using Storage =
      std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, Array, Object>;
  const Storage& storage() const { return v_; }

  friend bool operator==(const JsonValue& a, const JsonValue& b) { return a.v_ == b.v_; }

 private:
  Storage v_;
};

}  // namespace corvane_sdk::json
