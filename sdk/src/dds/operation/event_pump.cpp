#include "sdk/src/dds/operation/event_pump.hpp"

#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

#include "sdk/src/dds/operation/dispatch.hpp"
#include "sdk/src/dds/operation/test_hooks.hpp"

namespace corvane_sdk::dds::operation {
namespace {

using namespace std::chrono_literals;

// Polling pauses: a sample is followed by the next take at once (so a burst drains quickly), an
// empty reader is looked at again after 5 ms, a read error after 10 ms. The longest pause is
// also how long the pump outlives its registry.
constexpr auto kIdlePause = 5ms;
constexpr auto kErrorPause = 10ms;

std::atomic<int> g_running{0};
std::atomic<bool> g_fail_next_start{false};

void run(DdsReader& reader, const std::string& topic,
         const std::weak_ptr<OperationRegistry>& weak) {
  for (;;) {
    std::chrono::milliseconds pause{0};
    {
      // The strong reference lives for one turn only, never across a sleep.
      std::shared_ptr<OperationRegistry> registry = weak.lock();
      if (!registry) return;
      DdsReader::Taken taken = reader.take();
      switch (taken.kind) {
        case DdsReader::Taken::Kind::Item:
          // A sample that does not decode is a read error: dropped without a log.
          if (*taken.item) {
            dispatch_event(*registry, topic, **taken.item);
          } else {
            pause = kErrorPause;
          }
          break;
        case DdsReader::Taken::Kind::Empty:
          pause = kIdlePause;
          break;
        case DdsReader::Taken::Kind::Ended:
          pause = kErrorPause;
          break;
      }
    }
    if (pause.count() > 0) std::this_thread::sleep_for(pause);
  }
}

}  // namespace

std::expected<void, CorvaneError> start_event_pump(std::unique_ptr<DdsReader> reader,
                                                   std::string topic,
                                                   std::weak_ptr<OperationRegistry> registry) {
  g_running.fetch_add(1, std::memory_order_relaxed);
  try {
    if (g_fail_next_start.exchange(false)) {
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                              "thread start refused");
    }
    std::thread([reader = std::move(reader), topic = std::move(topic),
                 registry = std::move(registry)]() mutable {
      run(*reader, topic, registry);
      reader.reset();  // the reader goes before the pump counts as ended
      g_running.fetch_sub(1, std::memory_order_relaxed);
    }).detach();
    return {};
  } catch (const std::system_error& e) {
    g_running.fetch_sub(1, std::memory_order_relaxed);
    return std::unexpected(
        CorvaneError(CorvaneError::Other{std::string("failed to spawn thread: ") + e.what()}));
  }
}

namespace testing {

int running_event_pumps() {
  return g_running.load(std::memory_order_relaxed);
}

void fail_next_thread_start() {
  g_fail_next_start.store(true);
}

}  // namespace testing

}  // namespace corvane_sdk::dds::operation
