// The unbounded, single-sender single-receiver queue of one operation's events. The event pump
// sends; the caller's wait receives. Sending only appends under a short lock and wakes the
// receiver, so a slow (or absent) receiver never holds the pump up.
//
// Dropping the sender closes the channel: the receiver still gets every event queued before,
// then sees it closed. Dropping the receiver makes later sends fail, and the events are dropped.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

#include "sdk/src/dds/operation/event.hpp"
#include "sdk/src/runtime/waiter.hpp"

namespace corvane_sdk::dds::operation {

namespace detail {
struct ChannelState {
  std::mutex mutex;
  std::deque<ApiOperationEvent> queue;
  bool sender_alive = true;
  bool receiver_alive = true;
  // Woken by every send and by the closing of the channel; a runtime timer may wake it as well.
  runtime::Waiter waiter;
};
}  // namespace detail

class EventSender {
 public:
  EventSender(EventSender&&) noexcept = default;
  EventSender& operator=(EventSender&& o) noexcept {
    if (this != &o) {
      close();
      state_ = std::move(o.state_);
    }
    return *this;
  }
  ~EventSender() { close(); }

  // Queues `event` for the receiver; false (the event dropped) when the receiver is gone.
  bool send(ApiOperationEvent event) const;

 private:
  friend struct EventChannel;
  explicit EventSender(std::shared_ptr<detail::ChannelState> s) : state_(std::move(s)) {}
  void close() noexcept;
  std::shared_ptr<detail::ChannelState> state_;
};

class EventReceiver {
 public:
  EventReceiver(EventReceiver&&) noexcept = default;
  EventReceiver& operator=(EventReceiver&&) = delete;
  ~EventReceiver();

  // What a look at the channel found.
  struct Empty {};   // nothing queued, the sender may still send
  struct Closed {};  // nothing queued and nothing will come
  using Polled = std::variant<ApiOperationEvent, Empty, Closed>;

  // Takes the next queued event without waiting.
  Polled try_receive() const;

  // Sleeps until a send, the closing of the channel, or a timer armed on it wakes the receiver.
  // Wake-ups may be spurious: look again with try_receive.
  void wait() const { state_->waiter.wait(); }
  runtime::Waiter& waiter() const { return state_->waiter; }

 private:
  friend struct EventChannel;
  explicit EventReceiver(std::shared_ptr<detail::ChannelState> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::ChannelState> state_;
};

struct EventChannel {
  EventSender sender;
  EventReceiver receiver;

  static EventChannel create();
};

}  // namespace corvane_sdk::dds::operation
