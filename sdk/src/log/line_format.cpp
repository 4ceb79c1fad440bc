/*
 * Renders one log line as bytes: the dim timestamp, the level word in its colour, the thread
 * number, the span chain, the dim target, the message and the fields. Without ansi, each styled
 * piece is written as bare text, so both modes give the same characters apart from escape
 * sequences. The timestamp is split into whole days and seconds of the day. The days become a
 * civil date, and the result is printed as UTC with microseconds.
 */
#include "sdk/src/log/line_format.hpp"

#include <charconv>

#include "sdk/src/util/text_format.hpp"

namespace corvane_sdk::log {
namespace {

// Indexed by Level. INFO and WARN get a leading blank so that every level word is five characters
// wide and the columns after it line up.
constexpr std::string_view kLevelText[] = {"TRACE", "DEBUG", " INFO", " WARN", "ERROR"};

template <typename Int>
void append_int(std::string& out, Int value) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
}

// At least `width` digits, with leading zeros.
void append_padded(std::string& out, uint64_t value, int width) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  // Zeros go before the digits until the width is reached. Wider values print in full: 7 at width
  // 2 is "07", and 123 stays "123".
  for (int n = static_cast<int>(res.ptr - buf); n < width; ++n)
    out.push_back('0');
  out.append(buf, res.ptr);
}

void styled(std::string& out, bool ansi, std::string_view style, std::string_view text) {
  if (ansi) out += style;
  out += text;
  if (ansi) out += ansi::kReset;
}

// Proleptic Gregorian date of a day count since 1970-01-01 (eras of 400 years of 146097 days).
struct CivilDate {
  int64_t year;
  unsigned month;
  unsigned day;
};

CivilDate civil_from_days(int64_t days) {
  // Moving the epoch to 0000-03-01 makes the leap day the last day of each year. For days=0: era
  // 4, doe 135080, yoe 369, doy 306, mp 10, day 1, month 1, year 1970.
  days += 719468;  // days from 0000-03-01 to 1970-01-01
  // Subtracting 146096 first turns the truncating division into floor division for negative
  // counts, which keeps doe within [0, 146096].
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;                                    // [0, 146096]
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
  const int64_t mp = (5 * doy + 2) / 153;                                     // March = 0
  const unsigned day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
  const unsigned month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to a March-based year that began in the previous calendar year, so
  // they add one.
  const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

}  // namespace

void append_timestamp(std::string& out, Timestamp ts) {
  int64_t days = ts.seconds / 86400;
  // % truncates toward zero, so a negative second count leaves a negative remainder. Borrowing a
  // day brings secs back into [0, 86399]; -1 becomes day -1 at 86399, which is
  // 1969-12-31T23:59:59.
  int64_t secs = ts.seconds % 86400;
  if (secs < 0) {
    secs += 86400;
    days -= 1;
  }
  const CivilDate date = civil_from_days(days);
  if (date.year > 9999) {
    out.push_back('+');
    append_int(out, date.year);
  } else if (date.year < 0) {
    out.push_back('-');
    // Year -1 prints as "-0001"; the magnitude gets the same four-digit padding.
    append_padded(out, static_cast<uint64_t>(-date.year), 4);
  } else {
    append_padded(out, static_cast<uint64_t>(date.year), 4);
  }
  out.push_back('-');
  append_padded(out, date.month, 2);
  out.push_back('-');
  append_padded(out, date.day, 2);
  out.push_back('T');
  append_padded(out, static_cast<uint64_t>(secs / 3600), 2);
  out.push_back(':');
  append_padded(out, static_cast<uint64_t>(secs / 60 % 60), 2);
  out.push_back(':');
  append_padded(out, static_cast<uint64_t>(secs % 60), 2);
  out.push_back('.');
  // Divides by 1000 to get microseconds, and the modulo keeps exactly six digits; 123456789 ns is
  // written as 123456.
  append_padded(out, ts.nanos / 1000 % 1000000, 6);
  out.push_back('Z');
}

void append_fields(std::string& out, std::span<const Field> fields, bool ansi) {
  bool first = true;
  for (const Field& f : fields) {
    if (!first) out.push_back(' ');
    first = false;
    styled(out, ansi, ansi::kItalic, f.name);
    styled(out, ansi, ansi::kDim, "=");
    switch (f.kind) {
      case Field::Kind::Display:
        out += f.text;
        break;
      case Field::Kind::Text:
        util::append_debug_quoted(out, f.text);
        break;
      case Field::Kind::I64:
        append_int(out, f.i);
        break;
      case Field::Kind::U64:
        append_int(out, f.u);
        break;
    }
  }
}

void append_line(std::string& out, bool ansi, std::optional<Timestamp> ts, uint64_t thread_number,
                 std::span<const SpanText> spans, Level level, std::string_view target,
                 std::string_view message, std::span<const Field> fields) {
  if (ansi) out += ansi::kDim;
  if (ts) {
    append_timestamp(out, *ts);
  } else {
    out += "<unknown time>";
  }
  if (ansi) out += ansi::kReset;
  out.push_back(' ');

  const auto level_index = static_cast<size_t>(level);
  // Level's numeric value indexes both kLevelText and kLevelColour, so both depend on Level
  // running 0 to 4.
  styled(out, ansi, ansi::kLevelColour[level_index], kLevelText[level_index]);
  out.push_back(' ');

  out += "ThreadId(";
  append_padded(out, thread_number, 2);
  out += ") ";

  // Each span is written as name{fields}: and the braces are left out when the span has no fields;
  // the fields themselves are not bold.
  for (const SpanText& span : spans) {
    if (ansi) out += ansi::kBold;
    out += span.name;
    if (!span.fields.empty()) {
      out.push_back('{');
      if (ansi) out += ansi::kReset;
      out += span.fields;
      if (ansi) out += ansi::kBold;
      out.push_back('}');
    }
    if (ansi) out += ansi::kReset;
    styled(out, ansi, ansi::kDim, ":");
  }
  if (!spans.empty()) out.push_back(' ');

  if (ansi) out += ansi::kDim;
  out += target;
  out.push_back(':');
  if (ansi) out += ansi::kReset;
  out.push_back(' ');

  out += message;
  if (!fields.empty()) {
    // The blank goes only between a non-empty message and the fields, so an empty message does not
    // leave a leading gap.
    if (!message.empty()) out.push_back(' ');
    append_fields(out, fields, ansi);
  }
  out.push_back('\n');
}

}  // namespace corvane_sdk::log
