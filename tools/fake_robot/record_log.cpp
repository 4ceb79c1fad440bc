/*
 * Builds record lines as JSON objects by hand and appends them to a file. RecordLine starts out_
 * at "{", each field method writes its key and then its value, and finish closes the object with
 * "}\n". RecordLog::open gives a log, with or without a file, whose append writes each finished
 * line and flushes it.
 */
#include "tools/fake_robot/record_log.hpp"

#include <cerrno>
#include <cstring>

#include "sdk/src/json/writer.hpp"

namespace corvane_tools::fake_robot {

void RecordLine::key(std::string_view k) {
  // out_ starts as "{", so a size above 1 means a field is already written and the next one needs
  // a comma first.
  if (out_.size() > 1) out_.push_back(',');
  corvane_sdk::json::append_string(out_, k);
  out_.push_back(':');
}

RecordLine& RecordLine::text(std::string_view k, std::string_view value) {
  key(k);
  // Texts that are not valid UTF-8 cannot reach here: they fail to decode and are recorded as
  // hex only.
  corvane_sdk::json::append_string(out_, value);
  return *this;
}

RecordLine& RecordLine::integer(std::string_view k, int64_t value) {
  key(k);
  out_ += std::to_string(value);
  return *this;
}

RecordLine& RecordLine::null(std::string_view k) {
  key(k);
  out_ += "null";
  return *this;
}

RecordLine& RecordLine::hex(std::string_view k, const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  key(k);
  out_.reserve(out_.size() + bytes.size() * 2 + 2);
  out_.push_back('"');
  for (uint8_t b : bytes) {
    // High nibble first, so the byte 0xA7 comes out as "a7".
    out_.push_back(kDigits[b >> 4]);
    out_.push_back(kDigits[b & 0xF]);
  }
  out_.push_back('"');
  return *this;
}

// Rvalue-qualified, so the builder is used up: call it as std::move(line).finish().
std::string RecordLine::finish() && {
  out_ += "}\n";
  return std::move(out_);
}

std::expected<RecordLog, std::string> RecordLog::open(const std::string& path) {
  RecordLog log;
  // An empty path returns a log with no file, and append then drops every line.
  if (path.empty()) return log;
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (f == nullptr) return std::unexpected("cannot open " + path + ": " + std::strerror(errno));
  log.file_.reset(f);
  return log;
}

void RecordLog::append(const std::string& line) {
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_.get());
  std::fflush(file_.get());
}

}  // namespace corvane_tools::fake_robot
