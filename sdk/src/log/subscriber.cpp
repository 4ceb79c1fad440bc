#include "sdk/src/log/subscriber.hpp"

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "sdk/src/log/line_format.hpp"
#include "sdk/src/log/test_hooks.hpp"
#include "sdk/src/log/thread_number.hpp"

namespace corvane_sdk::log {

namespace detail {
std::atomic<uint8_t> g_threshold{kOff};
}  // namespace detail

namespace {

struct Subscriber {
  Filter filter;
  FormatOptions options;
};

// Set once by `install` and never freed: log sites on other threads may hold it at any moment.
std::atomic<const Subscriber*> g_subscriber{nullptr};

std::atomic<const testing::Hooks*> g_hooks{nullptr};

// The emitting thread's spans, outermost first, and its reusable line buffer.
thread_local std::vector<SpanText> t_spans;
thread_local std::string t_line;
thread_local bool t_formatting = false;

const Subscriber* current() {
  return g_subscriber.load(std::memory_order_acquire);
}

std::optional<Timestamp> now(const testing::Hooks* hooks) {
  if (hooks != nullptr && hooks->clock != nullptr) {
    Timestamp ts{};
    if (!hooks->clock(ts.seconds, ts.nanos)) return std::nullopt;
    return ts;
  }
  timespec spec{};
  if (clock_gettime(CLOCK_REALTIME, &spec) != 0) return std::nullopt;
  return Timestamp{static_cast<int64_t>(spec.tv_sec), static_cast<uint32_t>(spec.tv_nsec)};
}

// One write(2) for the whole line in the normal case, so lines of different threads never mix.
// Interrupted or partial writes are finished rather than dropped; any other failure loses the line.
void write_stderr(std::string_view line) {
  while (!line.empty()) {
    ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    line.remove_prefix(static_cast<size_t>(n));
  }
}

void emit(const Subscriber& sub, Level level, std::string_view target, std::string_view message,
          std::span<const Field> fields) {
  const testing::Hooks* hooks = g_hooks.load(std::memory_order_acquire);
  uint64_t thread_number = current_thread_number();
  if (hooks != nullptr && hooks->thread_number != 0) thread_number = hooks->thread_number;

  // A sink that logs again would find the buffer in use: it gets a buffer of its own.
  std::string nested;
  std::string& line = t_formatting ? nested : t_line;
  const bool outer = !t_formatting;
  t_formatting = true;
  line.clear();
  append_line(line, sub.options.ansi, now(hooks), thread_number, t_spans, level, target, message,
              fields);
  if (hooks != nullptr && hooks->sink != nullptr) {
    hooks->sink(line);
  } else {
    write_stderr(line);
  }
  if (outer) t_formatting = false;
}

}  // namespace

bool install(Filter filter, FormatOptions options) {
  auto sub = std::make_unique<Subscriber>(Subscriber{std::move(filter), options});
  const Subscriber* expected = nullptr;
  if (!g_subscriber.compare_exchange_strong(expected, sub.get(), std::memory_order_acq_rel)) {
    return false;
  }
  // Published before the level check lets anything through, so that a site passing the check
  // finds the subscriber.
  detail::g_threshold.store(sub->filter.most_verbose(), std::memory_order_release);
  sub.release();  // lives until the process ends
  return true;
}

bool installed() {
  return current() != nullptr;
}

// The filter keeps its directives longest target first, so a lookup stops at the first match; for
// the handful of directives a user writes that is cheaper than a shared, locked cache.
bool enabled(Level level, std::string_view target) {
  if (!level_enabled(level)) return false;
  const Subscriber* sub = current();
  return sub != nullptr && sub->filter.allows(level, target);
}

void event(Level level, std::string_view target, std::string_view message,
           std::initializer_list<Field> fields) {
  if (!level_enabled(level)) return;
  const Subscriber* sub = current();
  if (sub == nullptr || !sub->filter.allows(level, target)) return;
  emit(*sub, level, target, message, std::span<const Field>(fields.begin(), fields.size()));
}

SpanGuard::SpanGuard(Level level, std::string_view target, const char* name)
    : SpanGuard(level, target, name, {}) {}

SpanGuard::SpanGuard(Level level, std::string_view target, const char* name,
                     std::initializer_list<Field> fields) {
  if (!enabled(level, target)) return;
  SpanText& span = t_spans.emplace_back();
  span.name = name != nullptr ? name : "";
  append_fields(span.fields, std::span<const Field>(fields.begin(), fields.size()),
                current()->options.ansi);
  entered_ = true;
}

SpanGuard::~SpanGuard() {
  if (entered_ && !t_spans.empty()) t_spans.pop_back();
}

namespace testing {
namespace {
// Replaced hooks and removed subscribers are kept, never freed, in case a thread still reads them;
// holding them here keeps them reachable for leak checkers.
std::vector<const void*>& retired() {
  static auto* list = new std::vector<const void*>;
  return *list;
}
}  // namespace

void set_hooks(const Hooks& hooks) {
  retired().push_back(g_hooks.exchange(new Hooks(hooks), std::memory_order_acq_rel));
}

void uninstall() {
  detail::g_threshold.store(detail::kOff, std::memory_order_release);
  retired().push_back(g_subscriber.exchange(nullptr, std::memory_order_acq_rel));
}

}  // namespace testing

}  // namespace corvane_sdk::log
