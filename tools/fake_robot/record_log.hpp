// The fake service's record file: one JSON object per line, appended and flushed at once, so a
// test that got its reply can read the request's record straight away (requests are recorded
// before they are answered).
#pragma once

#include <cstdint>
#include <cstdio>
#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane_tools::fake_robot {

// Builds one record line; fields come out in the order they are added.
class RecordLine {
 public:
  RecordLine& text(std::string_view key, std::string_view value);
  RecordLine& integer(std::string_view key, int64_t value);
  RecordLine& null(std::string_view key);
  // The bytes as lower-case hexadecimal, two digits per byte, no separators.
  RecordLine& hex(std::string_view key, const std::vector<uint8_t>& bytes);
  std::string finish() &&;

 private:
  void key(std::string_view k);
  std::string out_ = "{";
};

class RecordLog {
 public:
  // Opens `path` for appending; an empty path gives a log that drops everything.
  static std::expected<RecordLog, std::string> open(const std::string& path);
  void append(const std::string& line);

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace corvane_tools::fake_robot
