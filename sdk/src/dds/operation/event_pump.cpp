#include "sdk/src/dds/operation/event_pump.hpp"

#include <atomic>
#include <chrono>
#include <thread>

#include "sdk/src/dds/operation/dispatch.hpp"
#include "sdk/src/dds/operation/test_hooks.hpp"
#include "sdk/src/runtime/sdk_thread.hpp"

namespace corvane_sdk::dds::operation {
namespace {

using namespace std::chrono_literals;

// How often the pump looks whether its registry is still alive. It is also about how long the
// pump, and with it the event reader, outlives the registry.
constexpr auto kIdlePause = 5ms;

std::atomic<int> g_running{0};
std::atomic<bool> g_fail_next_start{false};

// Every event sample is dispatched the moment it arrives, on the reader's listener thread: an
// event left waiting in the reader (which keeps only the last 64) could be pushed out by the
// events of other operations before anyone took it. A sample that does not decode and a sample
// that comes after the registry has gone are dropped without a log. Events are small, so each is
// decoded at once; the sink lives inside the reader, which therefore outlives it.
DdsReader::Sink dispatcher(const DdsReader& reader, std::string topic,
                           std::weak_ptr<OperationRegistry> weak) {
  return [&reader, topic = std::move(topic), weak = std::move(weak)](DdsReader::Sample&& sample) {
    DdsReader::Item item = reader.decode(std::move(sample));
    if (!item) return;
    // Held for this one sample. Should it be the last reference, the registry ends here, which
    // only closes channels: nothing that waits for this listener.
    if (std::shared_ptr<OperationRegistry> registry = weak.lock()) {
      dispatch_event(*registry, topic, *item);
    }
  };
}

// The pump thread owns the reader and keeps it (and so the dispatching) alive while anything
// holds the registry. The reader is destroyed here, never on the listener thread, because
// destroying it waits for a listener call in progress.
void run(const std::weak_ptr<OperationRegistry>& weak) {
  while (!weak.expired()) {
    std::this_thread::sleep_for(kIdlePause);
  }
}

}  // namespace

std::expected<void, CorvaneError> start_event_pump(std::unique_ptr<DdsReader> reader,
                                                   std::string topic,
                                                   std::weak_ptr<OperationRegistry> registry) {
  reader->deliver_to(dispatcher(*reader, std::move(topic), registry));
  auto failed = [](const std::string& why) {
    return std::unexpected(CorvaneError(CorvaneError::Other{"failed to spawn thread: " + why}));
  };
  if (g_fail_next_start.exchange(false)) {
    return failed("thread start refused: Resource temporarily unavailable");
  }
  g_running.fetch_add(1, std::memory_order_relaxed);
  auto pump =
      runtime::start_sdk_thread("corvane-event", [reader = std::move(reader), registry]() mutable {
        run(registry);
        reader.reset();  // the reader goes before the pump counts as ended
        g_running.fetch_sub(1, std::memory_order_relaxed);
      });
  if (!pump) {
    g_running.fetch_sub(1, std::memory_order_relaxed);
    return failed(pump.error());
  }
  pump->detach();
  return {};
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
